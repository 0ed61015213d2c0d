/*
 * Passes the game's sound calls on to one exchangeable backend, which starts as a
 * RecordingAudioBackend so that there is one to call from the beginning. On the way it refuses
 * empty paths, resolves file names, limits volumes to 0 to 1 and hands out effect ids. Both
 * volumes are also stored here, so that a new backend can be set to the same levels.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
SoundPath resolve(const std::string& name) {
    // fullPathForFilename logs a missing file.
    return {name, FileUtils::getInstance()->fullPathForFilename(name)};
}

// Clamping can't repair a NaN, as its comparisons are all false, so it is refused and out keeps
// its value. Otherwise 1.7 becomes 1 and -0.2 becomes 0.
bool clampVolume(float volume, float& out, const char* what) {
    if (std::isnan(volume)) {
        log("AudioEngine: %s volume NaN ignored", what);
        return false;
    }
    out = std::clamp(volume, 0.0f, 1.0f);
    return true;
}
} // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

AudioEngine::AudioEngine() : _backend(std::make_unique<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Other methods call through _backend without a test, so it must not become null.
    if (!backend) {
        log("AudioEngine: null backend refused");
        return;
    }
    // The old backend is destroyed here, and only the volumes are handed to the new one. Effect
    // ids keep counting on from the last one.
    _backend = std::move(backend);
    _backend->setMusicVolume(_musicVolume);
    _backend->setEffectsVolume(_effectsVolume);
}

// Gives null once a backend of another type is set. The pointer belongs to the engine and ends
// with the next successful setBackend.
RecordingAudioBackend* AudioEngine::getRecorder() {
    return dynamic_cast<RecordingAudioBackend*>(_backend.get());
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (path.empty()) {
        log("AudioEngine: playBackgroundMusic with an empty path ignored");
        return;
    }
    _backend->playMusic(resolve(path), loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    _backend->stopMusic(releaseData);
}

void AudioEngine::pauseBackgroundMusic() {
    _backend->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    _backend->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() {
    return _backend->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped value is written straight into the member; after a NaN neither the member nor
    // the backend changes.
    if (clampVolume(volume, _musicVolume, "music"))
        _backend->setMusicVolume(_musicVolume);
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (path.empty()) {
        log("AudioEngine: preloadBackgroundMusic with an empty path ignored");
        return;
    }
    _backend->preloadMusic(resolve(path));
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (path.empty()) {
        log("AudioEngine: playEffect with an empty path ignored");
        return 0;
    }
    // 0 and 0xFFFFFFFF mean "no sound" to callers, so a wrapped counter skips both.
    if (++_lastEffectId == 0xFFFFFFFFu)
        _lastEffectId = 1;
    // The id is chosen before the backend is called and returned whatever comes of it, so a
    // nonzero id doesn't prove that a sound started.
    _backend->playEffect(_lastEffectId, resolve(path), loop, pitch, pan, gain);
    return _lastEffectId;
}

// Ids are passed on unchecked, 0 included, so a backend has to cope with ids it doesn't know.
void AudioEngine::stopEffect(unsigned soundId) {
    _backend->stopEffect(soundId);
}

void AudioEngine::stopAllEffects() {
    _backend->stopAllEffects();
}

void AudioEngine::pauseEffect(unsigned soundId) {
    _backend->pauseEffect(soundId);
}

void AudioEngine::resumeEffect(unsigned soundId) {
    _backend->resumeEffect(soundId);
}

void AudioEngine::setEffectsVolume(float volume) {
    if (clampVolume(volume, _effectsVolume, "effects"))
        _backend->setEffectsVolume(_effectsVolume);
}

void AudioEngine::preloadEffect(const std::string& path) {
    if (path.empty()) {
        log("AudioEngine: preloadEffect with an empty path ignored");
        return;
    }
    _backend->preloadEffect(resolve(path));
}

void AudioEngine::unloadEffect(const std::string& path) {
    if (path.empty()) {
        log("AudioEngine: unloadEffect with an empty path ignored");
        return;
    }
    // The name is resolved in the same way as for preloadEffect, so both describe a sound alike.
    _backend->unloadEffect(resolve(path));
}

} // namespace engine
