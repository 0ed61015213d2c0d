// The windowed player's sound: the engine's audio calls played through SDL2_mixer. Files are decoded by what
// they hold, not by their names (the game's ".mp3" files are WAV). Effects keep the engine's ids; a finished
// effect's channel may be taken by a later one, so an id is only stopped while its own sound still plays.
// Pitch has no mixer counterpart and is ignored; pan and gain are applied per channel.
//
//   auto backend = MixerAudioBackend::open();   // null (logged) without an audio device
//   AudioEngine::getInstance()->setBackend(std::move(backend));
#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class MixerAudioBackend : public engine::AudioBackend {
public:
    // Opens the audio device (SDL's audio subsystem is started when it is not yet).
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;

    void playMusic(const engine::SoundPath& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    void preloadMusic(const engine::SoundPath& path) override;

    void playEffect(unsigned id, const engine::SoundPath& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const engine::SoundPath& path) override;
    void unloadEffect(const engine::SoundPath& path) override;

    // The mixer channel the effect plays on; -1 when it no longer plays.
    int channelOf(unsigned id) const;

private:
    MixerAudioBackend() = default;
    Mix_Chunk* chunk(const engine::SoundPath& path);
    Mix_Music* music(const engine::SoundPath& path);
    void applyVolume(int channel);

    bool _startedAudio = false;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::map<std::string, Mix_Music*> _music;
    Mix_Music* _playingMusic = nullptr;
    // Per channel: the effect id it plays for (0: none), and that effect's gain.
    std::vector<unsigned> _channelIds;
    std::vector<float> _channelGains;
    float _effectsVolume = 1.0f;
};
