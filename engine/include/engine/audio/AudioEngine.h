// The audio player: one music track and any number of effects with ids. Names resolve through FileUtils; a
// missing file is logged and still handed to the backend (with an empty full path), so the game's sound logic
// runs the same without the files. Volumes are clamped to 0..1. Engine thread only.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"

#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    // Starts with a RecordingAudioBackend.
    static AudioEngine* getInstance();

    // The new backend gets the current volumes; a null backend is refused (logged).
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // The active backend when it is the recorder, else null.
    RecordingAudioBackend* getRecorder();

    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }
    void preloadBackgroundMusic(const std::string& path);

    // Ids start at 1 and grow; 0 means nothing was played (empty path).
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned soundId);
    void stopAllEffects();
    void pauseEffect(unsigned soundId);
    void resumeEffect(unsigned soundId);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

private:
    AudioEngine();

    std::unique_ptr<AudioBackend> _backend;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    unsigned _lastEffectId = 0;
};

} // namespace engine
