// The default backend: plays nothing and records everything, for tests and the headless runner. Sounds have
// no length here: music and effects keep playing until they are stopped.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <string>
#include <vector>

namespace engine {

class RecordingAudioBackend : public AudioBackend {
public:
    enum class MusicState { Stopped, Playing, Paused };
    enum class MusicCallKind { Play, Stop, Pause, Resume, Preload };

    struct MusicCall {
        MusicCallKind kind;
        SoundPath path; // Play and Preload only
        bool loop;      // Play only
    };

    struct EffectCall {
        unsigned id;
        SoundPath path;
        bool loop;
        float pitch;
        float pan;
        float gain;
        bool stopped;
        bool paused;
    };

    // The track last asked for (it stays after a stop, as the loaded track), with its loop flag.
    const std::string& currentTrack() const { return _track.name; }
    const std::string& currentTrackFullPath() const { return _track.fullPath; }
    bool isMusicLooping() const { return _musicLoop; }
    MusicState musicState() const { return _musicState; }
    bool isMusicPaused() const { return _musicState == MusicState::Paused; }
    float musicVolume() const { return _musicVolume; }
    float effectsVolume() const { return _effectsVolume; }

    const std::vector<MusicCall>& musicCalls() const { return _musicCalls; }
    // One entry per playEffect, in order, updated in place when the effect is stopped, paused or resumed.
    const std::vector<EffectCall>& effectCalls() const { return _effectCalls; }
    // Null when no effect has that id.
    const EffectCall* findEffect(unsigned id) const;
    const std::vector<SoundPath>& preloadedEffects() const { return _preloadedEffects; }
    const std::vector<SoundPath>& unloadedEffects() const { return _unloadedEffects; }

    // Forgets the recorded calls (effects included); the music state and the volumes stay, as they are what
    // is playing now.
    void clear();
    // The names of the effects played since the last clear, then clears.
    std::vector<std::string> takeEffectNames();

    void playMusic(const SoundPath& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return _musicState == MusicState::Playing; }
    void setMusicVolume(float volume) override { _musicVolume = volume; }
    void preloadMusic(const SoundPath& path) override;

    void playEffect(unsigned id, const SoundPath& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void setEffectsVolume(float volume) override { _effectsVolume = volume; }
    void preloadEffect(const SoundPath& path) override { _preloadedEffects.push_back(path); }
    void unloadEffect(const SoundPath& path) override { _unloadedEffects.push_back(path); }

private:
    EffectCall* effectById(unsigned id);

    SoundPath _track;
    bool _musicLoop = false;
    MusicState _musicState = MusicState::Stopped;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    std::vector<MusicCall> _musicCalls;
    std::vector<EffectCall> _effectCalls;
    std::vector<SoundPath> _preloadedEffects;
    std::vector<SoundPath> _unloadedEffects;
};

} // namespace engine
