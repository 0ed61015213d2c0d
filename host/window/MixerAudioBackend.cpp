/*
 * Plays the engine's music and effects through SDL2_mixer. Files are decoded on first use into two
 * caches keyed by full path, which own the sounds until they are released or the backend is
 * destroyed. An effect takes a free mixer channel, and its id and gain are stored under that
 * channel's index; later calls by id find the channel again through channelOf(). An effect's
 * loudness combines the shared effects volume with its own gain.
 */
#include "MixerAudioBackend.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace {
// The limit on effects sounding at once; when all channels are busy, playEffect() logs and drops
// the new one.
const int kChannels = 32;

// Scales 0..1 to the mixer's 0..128, so 0.5 gives 64. The clamp matters below zero too, where the
// mixer would only report its volume and not set it.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

// On failure the half-made backend is destroyed on return, and its destructor undoes just what was
// started.
std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            engine::log("MixerAudioBackend: no audio (%s)", SDL_GetError());
            return nullptr;
        }
        backend->_startedAudio = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log("MixerAudioBackend: cannot open the audio device (%s)", Mix_GetError());
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // Sized only once the device is open; the destructor takes an empty vector to mean there is no
    // device to close.
    backend->_channelIds.assign(kChannels, 0);
    backend->_channelGains.assign(kChannels, 1.0f);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (_channelIds.empty()) {
        if (_startedAudio)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Playback stops first, then the sounds are freed, then the device closes: the mixer must not
    // be reading a sound as it is freed, and freeing needs the mixer still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : _music)
        Mix_FreeMusic(entry.second);
    for (auto& entry : _chunks)
        Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    if (_startedAudio)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {
// The decoded sound of the path, loaded once; decoded by content: the readers look at the file's header,
// whatever its name says. Null (logged) when the file is missing or holds no sound.
template <typename Sound>
Sound* cached(std::map<std::string, Sound*>& cache, const engine::SoundPath& path,
              Sound* (*load)(SDL_RWops*, int), const char* what) {
    if (path.fullPath.empty())
        return nullptr;
    auto found = cache.find(path.fullPath);
    if (found != cache.end())
        return found->second;
    // The 1 makes the loader close the file itself, on failure as well. A failed load is not
    // cached, so the next request tries the file again.
    Sound* loaded = load(SDL_RWFromFile(path.fullPath.c_str(), "rb"), 1);
    if (!loaded) {
        engine::log("MixerAudioBackend: cannot decode %s\"%s\" (%s)", what, path.name.c_str(),
                    Mix_GetError());
        return nullptr;
    }
    cache[path.fullPath] = loaded;
    return loaded;
}
} // namespace

Mix_Chunk* MixerAudioBackend::chunk(const engine::SoundPath& path) {
    return cached(_chunks, path, &Mix_LoadWAV_RW, "");
}

Mix_Music* MixerAudioBackend::music(const engine::SoundPath& path) {
    return cached(_music, path, &Mix_LoadMUS_RW, "the music ");
}

void MixerAudioBackend::playMusic(const engine::SoundPath& path, bool loop) {
    Mix_Music* track = music(path);
    if (!track)
        return;
    // For music the number counts plays, so 1 is once; for Mix_PlayChannel it counts repeats, so
    // once is 0. In both, -1 loops without end.
    if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) {
        engine::log("MixerAudioBackend: cannot play the music \"%s\" (%s)", path.name.c_str(),
                    Mix_GetError());
        return;
    }
    _playingMusic = track;
}

// Without releaseData the track stays cached and remembered, so a later call with releaseData can
// still free it. Once freed, it is decoded again on the next play.
void MixerAudioBackend::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    if (!releaseData || !_playingMusic)
        return;
    for (auto it = _music.begin(); it != _music.end(); ++it)
        if (it->second == _playingMusic) {
            Mix_FreeMusic(it->second);
            _music.erase(it);
            break;
        }
    _playingMusic = nullptr;
}

void MixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

// The mixer still counts paused music as playing, hence the second test.
bool MixerAudioBackend::isMusicPlaying() const {
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void MixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

void MixerAudioBackend::preloadMusic(const engine::SoundPath& path) {
    music(path);
}

void MixerAudioBackend::playEffect(unsigned id, const engine::SoundPath& path, bool loop, float, float pan,
                                   float gain) {
    Mix_Chunk* sound = chunk(path);
    if (!sound)
        return;
    const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(_channelIds.size())) {
        engine::log("MixerAudioBackend: no free channel for \"%s\" (%s)", path.name.c_str(), Mix_GetError());
        return;
    }
    // Overwrites the id of the finished effect that had this channel, so the old id no longer
    // finds it.
    _channelIds[static_cast<size_t>(channel)] = id;
    _channelGains[static_cast<size_t>(channel)] = gain;
    applyVolume(channel);
    // Maps pan -1..1 to a right share of 0..1: pan 0.5 gives 0.75, so left 64 and right 191; pan 0
    // gives 128 on both sides.
    const float right = std::clamp((pan + 1.0f) / 2.0f, 0.0f, 1.0f);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * (1.0f - right))),
                   static_cast<Uint8>(std::lround(255 * right)));
}

// Ids stay in the table after their sound ends, so the channel must also be playing. A paused
// channel still counts as playing, which lets resumeEffect() find it. Id 0 marks an unused channel
// and never matches.
int MixerAudioBackend::channelOf(unsigned id) const {
    if (id == 0)
        return -1;
    for (size_t channel = 0; channel < _channelIds.size(); ++channel)
        if (_channelIds[channel] == id && Mix_Playing(static_cast<int>(channel)))
            return static_cast<int>(channel);
    return -1;
}

void MixerAudioBackend::stopEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0)
        Mix_HaltChannel(channel);
}

void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void MixerAudioBackend::pauseEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0)
        Mix_Pause(channel);
}

void MixerAudioBackend::resumeEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0)
        Mix_Resume(channel);
}

// The product is clamped, not its factors: effects volume 0.25 with gain 2 gives 0.5, which is 64
// for the mixer.
void MixerAudioBackend::applyVolume(int channel) {
    Mix_Volume(channel, mixerVolume(_effectsVolume * _channelGains[static_cast<size_t>(channel)]));
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    _effectsVolume = volume;
    for (size_t channel = 0; channel < _channelIds.size(); ++channel)
        applyVolume(static_cast<int>(channel));
}

void MixerAudioBackend::preloadEffect(const engine::SoundPath& path) {
    chunk(path);
}

void MixerAudioBackend::unloadEffect(const engine::SoundPath& path) {
    auto found = _chunks.find(path.fullPath);
    if (found == _chunks.end())
        return;
    // Channels using the chunk are halted before it is freed; several may share it, since the
    // cache hands out one chunk per path.
    for (size_t channel = 0; channel < _channelIds.size(); ++channel)
        if (Mix_GetChunk(static_cast<int>(channel)) == found->second)
            Mix_HaltChannel(static_cast<int>(channel));
    Mix_FreeChunk(found->second);
    _chunks.erase(found);
}
