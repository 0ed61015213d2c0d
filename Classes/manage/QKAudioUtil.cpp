/*
 * Holds the audio settings in memory, mirrors them to the store and passes requests on to the
 * player. The master, music and effect switches decide whether a play request reaches the player,
 * while the voice switch works through the engine volumes, so sounds can run on silently. The
 * remembered track name ties the music methods together: playBackGroundMusic compares against it
 * and switchAllAudio restarts from it. The open methods only set switches and save; they start no
 * sound.
 */
#include "manage/QKAudioUtil.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// These names identify settings already saved on a device; renaming one makes its saved value
// unreachable, and the default applies again.
const char* const kAllAudioKey = "AllAudio";
const char* const kVoiceAudioKey = "VoiceAudio";
const char* const kBgMusicKey = "BgMusic";
const char* const kEffectMusicKey = "EffectMusic";
const char* const kBgVolumeKey = "BgVolume";
const char* const kEffectVolumeKey = "EffectVolume";

// The store is outside input: a hand-edited or damaged value must not reach the player as is.
float loadVolume(engine::UserDefault* store, const char* key) {
    const float value = store->getFloatForKey(key, 1.0f);
    if (std::isfinite(value) && value >= 0.0f && value <= 1.0f)
        return value;
    // Finiteness is tested first because comparisons with NaN are false, so a clamp alone would
    // let it through. A stored 1.7 becomes 1.0 and -0.2 becomes 0, while NaN or an infinity
    // becomes 1.0.
    const float clamped = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f;
    engine::log("QKAudioUtil: stored \"%s\" %f is outside 0..1; using %f", key, value, clamped);
    return clamped;
}
} // namespace

QKAudioUtil* QKAudioUtil::getInstance() {
    static QKAudioUtil* instance = new QKAudioUtil();
    return instance;
}

// The player must be set before the body runs, since loading the settings ends by applying volumes
// to it.
QKAudioUtil::QKAudioUtil() : _audio(engine::AudioEngine::getInstance()) {
    loadAudioConfig();
}

void QKAudioUtil::loadAudioConfig() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    _allAudio = store->getBoolForKey(kAllAudioKey, true);
    _voiceAudio = store->getBoolForKey(kVoiceAudioKey, true);
    _bgMusic = store->getBoolForKey(kBgMusicKey, true);
    _effectMusic = store->getBoolForKey(kEffectMusicKey, true);
    _bgVolume = loadVolume(store, kBgVolumeKey);
    _effectVolume = loadVolume(store, kEffectVolumeKey);
    applyVolumes();
}

void QKAudioUtil::saveAudioConfig() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kAllAudioKey, _allAudio);
    store->setBoolForKey(kVoiceAudioKey, _voiceAudio);
    store->setBoolForKey(kBgMusicKey, _bgMusic);
    store->setBoolForKey(kEffectMusicKey, _effectMusic);
    store->setFloatForKey(kBgVolumeKey, _bgVolume);
    store->setFloatForKey(kEffectVolumeKey, _effectVolume);
    store->flush();
}

// Muting leaves _bgVolume alone, so music at 0.4 drops to 0 with the voice switch off and returns
// to 0.4 when it is on again.
void QKAudioUtil::applyVolumes() {
    if (_voiceAudio) {
        _audio->setBackgroundMusicVolume(_bgVolume);
        _audio->setEffectsVolume(1.0f);
    } else {
        _audio->setBackgroundMusicVolume(0.0f);
        _audio->setEffectsVolume(0.0f);
    }
}

void QKAudioUtil::playBackGroundMusic(const std::string& name) {
    // The comparison has to come before the name is overwritten. With "a" remembered, a call with
    // "b" counts as changed and restarts the music; a second call with "b" does not.
    const bool changed = name != _musicName;
    if (changed)
        _musicName = name;
    // The name is already stored at this point, so a track asked for while the master switch is
    // off can be started later by switchAllAudio.
    if (!musicAllowed())
        return;
    if (_musicName.empty()) {
        _audio->stopBackgroundMusic();
    } else if (changed) {
        _audio->stopBackgroundMusic();
        _audio->playBackgroundMusic(_musicName, true);
    }
}

void QKAudioUtil::stopBackGroundMusic() {
    _audio->stopBackgroundMusic();
}

void QKAudioUtil::pauseBackgroundMusic() {
    _audio->pauseBackgroundMusic();
}

void QKAudioUtil::resumeBackgroundMusic() {
    if (musicAllowed())
        _audio->resumeBackgroundMusic();
}

void QKAudioUtil::preloadBackgroundMusic(const std::string& path) {
    _audio->preloadBackgroundMusic(path);
}

unsigned int QKAudioUtil::playEffect(const std::string& path, bool loop) {
    if (!effectsAllowed())
        return kNoSoundId;
    return _audio->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

// Passing the id from the previous call makes the new sound replace the old one instead of
// overlapping it.
unsigned int QKAudioUtil::playEffectWithStop(const std::string& path, bool loop, unsigned int soundId) {
    if (!effectsAllowed())
        return kNoSoundId;
    _audio->stopEffect(soundId);
    return _audio->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

unsigned int QKAudioUtil::playRandomEffect(const std::vector<std::string>& paths) {
    // An empty list must leave here, because the remainder by zero below would be undefined.
    if (paths.empty()) {
        engine::log("QKAudioUtil::playRandomEffect: no sounds to choose from");
        return kNoSoundId;
    }
    // The remainder keeps the index within the list: with 3 paths, a draw of 7 picks index 1.
    const unsigned int index = static_cast<unsigned int>(lrand48()) % static_cast<unsigned int>(paths.size());
    engine::log("================>index:%d", static_cast<int>(index));
    return playEffect(paths[index], false);
}

void QKAudioUtil::preloadEffect(const std::string& path) {
    _audio->preloadEffect(path);
}

void QKAudioUtil::stopEffectBySoundId(unsigned int soundId) {
    _audio->stopEffect(soundId);
}

void QKAudioUtil::stopEffectByPath(const std::string&) {}

void QKAudioUtil::stopAllEffect() {
    _audio->stopAllEffects();
}

void QKAudioUtil::switchAllAudio() {
    _allAudio = !_allAudio;
    if (!_allAudio) {
        _audio->stopBackgroundMusic();
        _audio->stopAllEffects();
    } else if (!_musicName.empty()) {
        // The master switch resumes the remembered track whatever the music switch says.
        _audio->playBackgroundMusic(_musicName, true);
    }
    saveAudioConfig();
}

// The switches and the track name are untouched, so the next run starts with the same settings.
void QKAudioUtil::exitStopAndSaveConfig() {
    _audio->stopAllEffects();
    _audio->stopBackgroundMusic();
    saveAudioConfig();
}

// Both helpers save while the master switch still has its old value, so the last save is the one
// that records it as off.
void QKAudioUtil::closeAllAudio() {
    closeBgMusic();
    closeAllEffect();
    _allAudio = false;
    saveAudioConfig();
}

// Forgetting the name makes a later playBackGroundMusic with the same track count as a change, so
// it starts again once the switches allow it.
void QKAudioUtil::closeBgMusic() {
    _audio->stopBackgroundMusic();
    _musicName.clear();
    _bgMusic = false;
    saveAudioConfig();
}

void QKAudioUtil::closeAllEffect() {
    _audio->stopAllEffects();
    _effectMusic = false;
    saveAudioConfig();
}

void QKAudioUtil::openAllAudio() {
    _allAudio = true;
    openBgMusic();
    openAllEffect();
    saveAudioConfig();
}

void QKAudioUtil::openBgMusic() {
    _bgMusic = true;
    saveAudioConfig();
}

void QKAudioUtil::openAllEffect() {
    _effectMusic = true;
    saveAudioConfig();
}

void QKAudioUtil::switchAllAudioByVoice() {
    _voiceAudio = !_voiceAudio;
    applyVolumes();
    saveAudioConfig();
}

void QKAudioUtil::setBgMusicVolume(float volume) {
    if (!_voiceAudio)
        return;
    // NaN would pass through the clamp and be kept, so it is refused and the old volume stays.
    // Infinities are clamped to 0 or 1 like other values.
    if (std::isnan(volume)) {
        engine::log("QKAudioUtil::setBgMusicVolume: not a number; ignored");
        return;
    }
    _bgVolume = std::clamp(volume, 0.0f, 1.0f);
    _audio->setBackgroundMusicVolume(_bgVolume);
}

void QKAudioUtil::setEffectMusicVolume(float volume) {
    if (!_voiceAudio)
        return;
    // There is no level in between: 0.3 gives full effects, and 0, a negative value or NaN gives
    // silence.
    _voiceAudio = volume > 0.0f;
    _audio->setEffectsVolume(_voiceAudio ? 1.0f : 0.0f);
}
