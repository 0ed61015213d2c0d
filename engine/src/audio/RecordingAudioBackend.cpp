/*
 * Stands in for real sound output by recording what it is asked to do. Each effect played gets an
 * entry whose stopped and paused flags later calls change, while music calls are appended to a
 * list and also drive a state of playing, paused or stopped. No effect ends by itself here: its
 * entry counts as running until a stop call.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

// The result points into _effectCalls, so it shouldn't be kept across a playEffect or clear.
const RecordingAudioBackend::EffectCall* RecordingAudioBackend::findEffect(unsigned id) const {
    for (const EffectCall& call : _effectCalls)
        if (call.id == id)
            return &call;
    return nullptr;
}

// Reuses the const search; the cast only takes off the const added for that call.
RecordingAudioBackend::EffectCall* RecordingAudioBackend::effectById(unsigned id) {
    return const_cast<EffectCall*>(static_cast<const RecordingAudioBackend*>(this)->findEffect(id));
}

// Only the records go. The track, loop flag and music state stay, and stopping, pausing or
// resuming an effect recorded earlier then does nothing.
void RecordingAudioBackend::clear() {
    _musicCalls.clear();
    _effectCalls.clear();
    _preloadedEffects.clear();
    _unloadedEffects.clear();
}

// Names come in the order played, with repeats kept. The closing clear() also drops the music
// calls and preload records.
std::vector<std::string> RecordingAudioBackend::takeEffectNames() {
    std::vector<std::string> names;
    for (const EffectCall& call : _effectCalls)
        names.push_back(call.path.name);
    clear();
    return names;
}

void RecordingAudioBackend::playMusic(const SoundPath& path, bool loop) {
    _musicCalls.push_back({MusicCallKind::Play, path, loop});
    _track = path;
    _musicLoop = loop;
    _musicState = MusicState::Playing;
}

void RecordingAudioBackend::stopMusic(bool) {
    _musicCalls.push_back({MusicCallKind::Stop, {}, false});
    _musicState = MusicState::Stopped;
}

void RecordingAudioBackend::pauseMusic() {
    _musicCalls.push_back({MusicCallKind::Pause, {}, false});
    // The call is recorded even when it changes nothing. Pausing stopped music leaves it stopped,
    // so a later resume can't start it again.
    if (_musicState == MusicState::Playing)
        _musicState = MusicState::Paused;
}

void RecordingAudioBackend::resumeMusic() {
    _musicCalls.push_back({MusicCallKind::Resume, {}, false});
    if (_musicState == MusicState::Paused)
        _musicState = MusicState::Playing;
}

void RecordingAudioBackend::preloadMusic(const SoundPath& path) {
    _musicCalls.push_back({MusicCallKind::Preload, path, false});
}

void RecordingAudioBackend::playEffect(unsigned id, const SoundPath& path, bool loop, float pitch, float pan,
                                       float gain) {
    _effectCalls.push_back({id, path, loop, pitch, pan, gain, false, false});
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    if (EffectCall* call = effectById(id))
        call->stopped = true;
}

void RecordingAudioBackend::stopAllEffects() {
    for (EffectCall& call : _effectCalls)
        call.stopped = true;
}

void RecordingAudioBackend::pauseEffect(unsigned id) {
    EffectCall* call = effectById(id);
    // Once stopped, an effect keeps its paused flag as it was.
    if (call && !call->stopped)
        call->paused = true;
}

void RecordingAudioBackend::resumeEffect(unsigned id) {
    EffectCall* call = effectById(id);
    if (call && !call->stopped)
        call->paused = false;
}

} // namespace engine
