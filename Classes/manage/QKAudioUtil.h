// The one gate between the game and the audio player: four switches and two volumes kept in the key-value
// store, the name of the current music track, and music and effects played only when the switches allow.
//
// Store keys: "AllAudio", "VoiceAudio", "BgMusic", "EffectMusic" (booleans, default true), "BgVolume",
// "EffectVolume" (floats, default 1.0). Engine thread only.
#pragma once

#include <string>
#include <vector>

namespace engine {
class AudioEngine;
}

class QKAudioUtil {
public:
    // What playEffect answers when the switches keep the effect silent.
    static constexpr unsigned int kNoSoundId = 0xFFFFFFFFu;

    // Made on first use, with the saved settings loaded; never destroyed.
    static QKAudioUtil* getInstance();

    // Reads the six settings and applies the volumes: with the voice switch off both engine volumes are 0,
    // otherwise the music volume is the saved one and the effects volume 1.0.
    void loadAudioConfig();
    // Writes the six settings and flushes the store.
    void saveAudioConfig();

    // Remembers the name whatever the switches say. With the master and music switches on: an empty name
    // stops the music, a new name stops it and plays the new track looped, the same name again leaves it
    // playing.
    void playBackGroundMusic(const std::string& name);
    // Remembers the name without playing or stopping anything.
    void setBgMusicName(const std::string& name) { _musicName = name; }
    const std::string& getBgMusicName() const { return _musicName; }
    // Stops the music; the name stays.
    void stopBackGroundMusic();
    void pauseBackgroundMusic();
    // Resumes only with the master and music switches on.
    void resumeBackgroundMusic();
    void preloadBackgroundMusic(const std::string& path);

    // The player's sound id, or kNoSoundId when the master or effect switch is off.
    unsigned int playEffect(const std::string& path, bool loop = false);
    // With the switches on, stops effect `soundId` first; otherwise as playEffect.
    unsigned int playEffectWithStop(const std::string& path, bool loop, unsigned int soundId);
    // One of the paths at random (lrand48), not looped; kNoSoundId for an empty list.
    unsigned int playRandomEffect(const std::vector<std::string>& paths);
    void preloadEffect(const std::string& path);
    void stopEffectBySoundId(unsigned int soundId);
    // Effects are known by id only, so there is nothing to stop by path.
    void stopEffectByPath(const std::string& path);
    void stopAllEffect();

    // Flips the master switch: off stops music and effects, on plays the remembered track looped (when the
    // music switch allows it and there is a track). Saved.
    void switchAllAudio();
    // Master and voice switches both on: the layout buttons may sound.
    bool getAudioState() const { return _allAudio && _voiceAudio; }

    // Stops everything and saves (the app going away).
    void exitStopAndSaveConfig();
    void closeAllAudio();
    // Stops the music, forgets the track, music switch off; saved.
    void closeBgMusic();
    void closeAllEffect();
    void openAllAudio();
    void openBgMusic();
    void openAllEffect();
    // Flips the voice switch and applies the volumes as loadAudioConfig does; saved.
    void switchAllAudioByVoice();
    // Only while the voice switch is on: clamped to 0..1, kept and applied (not saved).
    void setBgMusicVolume(float volume);
    // Only while the voice switch is on: a volume above 0 turns the voice on and effects to full, 0 silences
    // them. The saved effect volume is not touched.
    void setEffectMusicVolume(float volume);

private:
    QKAudioUtil();
    void applyVolumes();
    bool musicAllowed() const { return _allAudio && _bgMusic; }
    bool effectsAllowed() const { return _allAudio && _effectMusic; }

    bool _allAudio = true;
    bool _voiceAudio = true;
    bool _bgMusic = true;
    bool _effectMusic = true;
    std::string _musicName;
    float _bgVolume = 1.0f;
    float _effectVolume = 1.0f;
    engine::AudioEngine* _audio;
};
