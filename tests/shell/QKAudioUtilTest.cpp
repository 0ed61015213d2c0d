/*
 * Checks how the saved audio settings decide what is heard: which switch gates music and effects,
 * how volumes reach the backend, and which track is remembered while silent. Calls go to the
 * QKAudioUtil singleton, and a recording backend in the harness shows what was played, stopped or
 * set. Settings travel through UserDefault; destroying its instance forces the next read to come
 * from the file, which stands for an app restart. The audio object keeps its own copy of the
 * settings, so values written straight to the store count only after loadAudioConfig or when they
 * precede the first use of the singleton.
 */
#include "manage/QKAudioUtil.h"
#include "engine/tests/kit/Found.h"

#include "engine/app/Harness.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include <vector>

using engine::RecordingAudioBackend;
using engine::UserDefault;
using MusicCallKind = RecordingAudioBackend::MusicCallKind;
using MusicState = RecordingAudioBackend::MusicState;

namespace {
const char* const kHomeTrack = "sounds/bg/home_select_map.mp3";
const char* const kSpaTrack = "sounds/bg/hair_spa_hair_dye_tiara_make.mp3";
const char* const kClick = "sounds/ui/button_common.mp3";

// Each test is its own process, so the singleton is made here, after the harness has set up a fresh store.
class QKAudioUtilTest : public testing::Test {
protected:
    // The first call in a test creates the singleton, which then reads the stored settings. A test
    // that prepares the store must do so before calling this, or call loadAudioConfig afterwards.
    QKAudioUtil* audio() { return QKAudioUtil::getInstance(); }
    RecordingAudioBackend* recorder() { return harness.audio(); }
    // Fetched anew every time because tests destroy the instance; a kept pointer would dangle.
    UserDefault* store() { return UserDefault::getInstance(); }

    // Counts play requests since the recorder was last cleared. Tests compare it before and after
    // a call, since the playing state alone cannot tell a restart from a track that simply kept
    // going.
    size_t musicPlays() const {
        size_t plays = 0;
        for (const auto& call : harness.audio()->musicCalls())
            plays += call.kind == MusicCallKind::Play;
        return plays;
    }

    engine::Harness harness;
};

// Nothing is stored yet, so this pins the defaults: every switch on and both volumes at 1.
TEST_F(QKAudioUtilTest, FreshInstallPlaysMusicAndEffectsAtFullVolume) {
    audio()->playBackGroundMusic(kHomeTrack);
    EXPECT_EQ(recorder()->currentTrack(), kHomeTrack);
    EXPECT_EQ(recorder()->musicState(), MusicState::Playing);
    EXPECT_TRUE(recorder()->isMusicLooping());
    EXPECT_FLOAT_EQ(recorder()->musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(recorder()->effectsVolume(), 1.0f);

    const unsigned int id = audio()->playEffect(kClick);
    ASSERT_NE(id, QKAudioUtil::kNoSoundId);
    const auto* effect = recorder()->findEffect(id);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->path.name, kClick);
    EXPECT_FALSE(effect->loop);
    EXPECT_FLOAT_EQ(effect->pitch, 1.0f);
    EXPECT_FLOAT_EQ(effect->pan, 0.0f);
    // The gain of the single effect, separate from the effects channel volume checked above.
    EXPECT_FLOAT_EQ(effect->gain, 1.0f);
    EXPECT_TRUE(audio()->getAudioState());
}

// Runs all four combinations through the three ways of starting an effect, so none of them can
// bypass the switches.
TEST_F(QKAudioUtilTest, EffectsPlayOnlyWithTheMasterAndEffectSwitchesOn) {
    struct Row {
        bool allAudio;
        bool effectMusic;
        bool plays;
    };
    const Row rows[] = {
        {true, true, true},
        {true, false, false},
        {false, true, false},
        {false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "AllAudio " << row.allAudio << ", EffectMusic " << row.effectMusic);
        store()->setBoolForKey("AllAudio", row.allAudio);
        store()->setBoolForKey("EffectMusic", row.effectMusic);
        // The switches were changed behind the audio object's back; without reloading it would
        // keep using those of the previous row.
        audio()->loadAudioConfig();
        // Starts each row with no recorded effects, so the count of 3 belongs to this row alone.
        recorder()->clear();

        const unsigned int plain = audio()->playEffect(kClick, true);
        const unsigned int random = audio()->playRandomEffect({kClick});
        const unsigned int withStop = audio()->playEffectWithStop(kClick, false, 1);
        if (row.plays) {
            EXPECT_NE(plain, QKAudioUtil::kNoSoundId);
            EXPECT_NE(random, QKAudioUtil::kNoSoundId);
            EXPECT_NE(withStop, QKAudioUtil::kNoSoundId);
            EXPECT_EQ(recorder()->effectCalls().size(), 3u);
        } else {
            // Written as a number to pin the value of kNoSoundId as well; the named constant would
            // follow any change.
            EXPECT_EQ(plain, 0xFFFFFFFFu);
            EXPECT_EQ(random, 0xFFFFFFFFu);
            EXPECT_EQ(withStop, 0xFFFFFFFFu);
            EXPECT_TRUE(recorder()->effectCalls().empty());
        }
    }
}

TEST_F(QKAudioUtilTest, SettingsSurviveARestartOfTheStore) {
    audio()->switchAllAudio();
    EXPECT_FALSE(audio()->getAudioState());

    // As after a restart: the store is read again from its file.
    UserDefault::destroyInstance();
    // Each default is the opposite of the expected value, so a key that was never saved fails the
    // check instead of passing by its default.
    EXPECT_FALSE(store()->getBoolForKey("AllAudio", true));
    EXPECT_TRUE(store()->getBoolForKey("VoiceAudio", false));
    EXPECT_TRUE(store()->getBoolForKey("BgMusic", false));
    EXPECT_TRUE(store()->getBoolForKey("EffectMusic", false));
    EXPECT_FLOAT_EQ(store()->getFloatForKey("BgVolume", 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("EffectVolume", 0.0f), 1.0f);

    // The launch handler loads the settings again before any sound plays.
    store()->setBoolForKey("AllAudio", true);
    // The master switch is on again and only the voice is off, so the silence checked below comes
    // from the voice alone.
    store()->setBoolForKey("VoiceAudio", false);
    store()->setFloatForKey("BgVolume", 0.25f);
    UserDefault::destroyInstance();
    audio()->loadAudioConfig();
    EXPECT_FALSE(audio()->getAudioState());
    // Silenced through the volume: the stored 0.25 is not overwritten and comes back once the
    // voice is on.
    EXPECT_FLOAT_EQ(recorder()->musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(recorder()->effectsVolume(), 0.0f);

    // Turns the voice on again and applies the stored volumes, 0.25 for music and the untouched 1
    // for effects.
    audio()->switchAllAudioByVoice();
    EXPECT_TRUE(audio()->getAudioState());
    EXPECT_FLOAT_EQ(recorder()->musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(recorder()->effectsVolume(), 1.0f);
}

TEST_F(QKAudioUtilTest, SavedSettingsOfAnEarlierRunApplyOnFirstUse) {
    // Written before the first call to audio(), so the singleton must pick the values up while it
    // is being created, with no loadAudioConfig.
    store()->setBoolForKey("VoiceAudio", false);
    store()->setFloatForKey("BgVolume", 0.5f);
    UserDefault::destroyInstance();

    // Voice off silences both channels through the volumes; the music switch still lets the track run.
    audio()->playBackGroundMusic(kHomeTrack);
    EXPECT_EQ(recorder()->musicState(), MusicState::Playing);
    EXPECT_FLOAT_EQ(recorder()->musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(recorder()->effectsVolume(), 0.0f);
    EXPECT_FALSE(audio()->getAudioState());
}

// Volumes run from 0 to 1: a stored 7 is applied as 1, with a log line naming the key, and -3 as
// 0.
TEST_F(QKAudioUtilTest, StoredVolumesOutsideTheRangeAreClamped) {
    store()->setFloatForKey("BgVolume", 7.0f);
    audio()->loadAudioConfig();
    EXPECT_FLOAT_EQ(recorder()->musicVolume(), 1.0f);
    EXPECT_TRUE(harness.logs().contains("\"BgVolume\""));

    store()->setFloatForKey("BgVolume", -3.0f);
    audio()->loadAudioConfig();
    EXPECT_FLOAT_EQ(recorder()->musicVolume(), 0.0f);
}

TEST_F(QKAudioUtilTest, TheRememberedTrackRestartsWhenTheMusicIsSwitchedBackOn) {
    audio()->playBackGroundMusic(kHomeTrack);
    // Looped, so it would go on without end unless the master switch stops it.
    const unsigned int looped = audio()->playEffect(kClick, true);

    audio()->switchAllAudio();
    EXPECT_EQ(recorder()->musicState(), MusicState::Stopped);
    EXPECT_TRUE(FOUND(recorder()->findEffect(looped))->stopped);
    EXPECT_FALSE(store()->getBoolForKey("AllAudio", true));

    // A scene switch while silent: the new track is only remembered.
    const size_t playsBefore = musicPlays();
    // The empty name ends the old track and the next call names a new one; with the master switch
    // off neither may start anything.
    audio()->playBackGroundMusic("");
    audio()->playBackGroundMusic(kSpaTrack);
    EXPECT_EQ(musicPlays(), playsBefore);
    EXPECT_EQ(recorder()->musicState(), MusicState::Stopped);
    EXPECT_EQ(audio()->getBgMusicName(), kSpaTrack);

    audio()->switchAllAudio();
    // Exactly one play, of the track requested last: the home track must not come back first.
    EXPECT_EQ(musicPlays(), playsBefore + 1);
    EXPECT_EQ(recorder()->currentTrack(), kSpaTrack);
    EXPECT_EQ(recorder()->musicState(), MusicState::Playing);
    EXPECT_TRUE(recorder()->isMusicLooping());
    EXPECT_TRUE(store()->getBoolForKey("AllAudio", false));
}

TEST_F(QKAudioUtilTest, MusicRequestsRestartOnlyANewTrack) {
    struct Row {
        const char* request;
        bool newPlay;
        MusicState state;
    };
    // The rows run in order on one audio object, and each relies on the track the row before left
    // remembered. The fourth repeats the first and plays again only because the empty name in
    // between cleared the memory.
    const Row rows[] = {
        {kHomeTrack, true, MusicState::Playing},
        {kHomeTrack, false, MusicState::Playing}, // the same track keeps playing
        {"", false, MusicState::Stopped},
        {kHomeTrack, true, MusicState::Playing}, // from the beginning after the empty name
        {kSpaTrack, true, MusicState::Playing},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request);
        const size_t before = musicPlays();
        audio()->playBackGroundMusic(row.request);
        EXPECT_EQ(musicPlays(), before + (row.newPlay ? 1 : 0));
        EXPECT_EQ(recorder()->musicState(), row.state);
        if (row.newPlay) {
            // The play must be the newest music call, so the last record carries the requested
            // path and the loop flag.
            EXPECT_EQ(recorder()->musicCalls().back().path.name, row.request);
            EXPECT_TRUE(recorder()->musicCalls().back().loop);
        }
    }
}

// The music switch keeps requests silent, but the master switch turned on resumes the remembered track
// without looking at it.
TEST_F(QKAudioUtilTest, AStoredMusicSwitchOffSilencesRequestsButNotTheMasterSwitch) {
    store()->setBoolForKey("BgMusic", false);
    audio()->loadAudioConfig();
    audio()->playBackGroundMusic(kHomeTrack);
    // Resuming obeys the music switch just as a request does, so still nothing has played.
    audio()->resumeBackgroundMusic();
    EXPECT_EQ(musicPlays(), 0u);
    EXPECT_EQ(audio()->getBgMusicName(), kHomeTrack);

    // The first call turns the master switch off, the second on again; only the second starts the
    // remembered track.
    audio()->switchAllAudio();
    EXPECT_EQ(musicPlays(), 0u);
    audio()->switchAllAudio();
    EXPECT_EQ(musicPlays(), 1u);
    EXPECT_EQ(recorder()->currentTrack(), kHomeTrack);
    EXPECT_EQ(recorder()->musicState(), MusicState::Playing);
    EXPECT_TRUE(recorder()->isMusicLooping());
    EXPECT_TRUE(store()->getBoolForKey("AllAudio", false));
    // The music switch itself is left off in the store, although the music is now running.
    EXPECT_FALSE(store()->getBoolForKey("BgMusic", true));
    // Effects follow their own switch.
    EXPECT_NE(audio()->playEffect(kClick), QKAudioUtil::kNoSoundId);
}

TEST_F(QKAudioUtilTest, SetBgMusicNameOnlyRemembers) {
    audio()->playBackGroundMusic(kHomeTrack);
    audio()->setBgMusicName("");
    EXPECT_EQ(recorder()->musicState(), MusicState::Playing);
    // The track asked for next therefore starts from the beginning, even when it is the one playing.
    audio()->playBackGroundMusic(kHomeTrack);
    // Setting the name cleared the memory without stopping the music, so the second request counts
    // as a new track and plays again.
    EXPECT_EQ(musicPlays(), 2u);
}

TEST_F(QKAudioUtilTest, RandomEffectPlaysTheDrawnPathAndLogsItsIndex) {
    const std::vector<std::string> voices = {"sounds/a.mp3", "sounds/b.mp3", "sounds/c.mp3"};
    // Seeds twice: the first draw predicts the number, the second seeding makes the audio object
    // draw the same one. This holds only while playRandomEffect takes its index from the first
    // lrand48 after the seeding.
    srand48(42);
    const long draw = lrand48();
    srand48(42);
    const unsigned int id = audio()->playRandomEffect(voices);
    // The draw modulo the number of paths, so the index stays within 0 to 2 for the three voices.
    const size_t index = static_cast<unsigned long>(draw) % voices.size();
    ASSERT_NE(id, QKAudioUtil::kNoSoundId);
    EXPECT_EQ(FOUND(recorder()->findEffect(id))->path.name, voices[index]);
    EXPECT_FALSE(FOUND(recorder()->findEffect(id))->loop);
    EXPECT_TRUE(harness.logs().contains("================>index:" + std::to_string(index)));

    // An empty list has no valid index, so it must be answered before any modulo by its size.
    EXPECT_EQ(audio()->playRandomEffect({}), QKAudioUtil::kNoSoundId);
    EXPECT_TRUE(harness.logs().contains("no sounds to choose from"));
}

TEST_F(QKAudioUtilTest, CloseAndOpenOperationsSaveAtOnce) {
    audio()->playBackGroundMusic(kHomeTrack);
    audio()->closeAllAudio();
    EXPECT_EQ(recorder()->musicState(), MusicState::Stopped);
    // Closing also forgets the track, whereas switchAllAudio keeps it for the next switching on.
    EXPECT_TRUE(audio()->getBgMusicName().empty());
    // Dropped without an explicit save, so the values read next are there only if closing wrote
    // them to the file itself.
    UserDefault::destroyInstance();
    EXPECT_FALSE(store()->getBoolForKey("AllAudio", true));
    EXPECT_FALSE(store()->getBoolForKey("BgMusic", true));
    EXPECT_FALSE(store()->getBoolForKey("EffectMusic", true));

    // Turns the same three switches back on and saves them; the effect at the end shows that the
    // running object follows too, without a reload.
    audio()->openAllAudio();
    UserDefault::destroyInstance();
    EXPECT_TRUE(store()->getBoolForKey("AllAudio", false));
    EXPECT_TRUE(store()->getBoolForKey("BgMusic", false));
    EXPECT_TRUE(store()->getBoolForKey("EffectMusic", false));
    EXPECT_NE(audio()->playEffect(kClick), QKAudioUtil::kNoSoundId);
}

TEST_F(QKAudioUtilTest, VolumeSettersActOnlyWhileTheVoiceIsOn) {
    // Values above 1 are cut to 1 before they reach the backend.
    audio()->setBgMusicVolume(1.7f);
    EXPECT_FLOAT_EQ(recorder()->musicVolume(), 1.0f);
    audio()->setBgMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(recorder()->musicVolume(), 0.3f);

    // An effects volume of 0 also turns the voice off, which is why the audio state reads false
    // right after. The music channel is not touched by this and stays at 0.3.
    audio()->setEffectMusicVolume(0.0f);
    EXPECT_FLOAT_EQ(recorder()->effectsVolume(), 0.0f);
    EXPECT_FALSE(audio()->getAudioState());
    // With the voice now off neither setter changes anything.
    audio()->setBgMusicVolume(0.9f);
    audio()->setEffectMusicVolume(1.0f);
    // Still the values from before the voice went off: the 0.9 and the 1 were ignored, so raising
    // the effects volume does not bring the voice back.
    EXPECT_FLOAT_EQ(recorder()->musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(recorder()->effectsVolume(), 0.0f);
}
} // namespace
