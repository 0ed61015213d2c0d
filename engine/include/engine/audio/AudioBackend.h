// What actually makes (or records) the sound. AudioEngine does the bookkeeping (ids, volume clamping, path
// resolution) and calls one of these. Every sound is passed both as the caller named it and as the full path
// it resolved to (empty when no such file exists).
#pragma once

#include <string>

namespace engine {

struct SoundPath {
    std::string name;     // as the caller gave it
    std::string fullPath; // through FileUtils; empty when not found
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void playMusic(const SoundPath& path, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0; // 0..1
    virtual void preloadMusic(const SoundPath& path) = 0;

    // The id is AudioEngine's; unknown ids (already finished or never played) are ignored quietly.
    virtual void playEffect(unsigned id, const SoundPath& path, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void setEffectsVolume(float volume) = 0; // 0..1
    virtual void preloadEffect(const SoundPath& path) = 0;
    virtual void unloadEffect(const SoundPath& path) = 0;
};

} // namespace engine
