/*
 * Drives the audio engine through its public calls and checks what reaches the backend behind it.
 * The engine resolves paths, numbers the effects, clamps the volumes and logs bad input, then
 * passes the call on; the recording backend keeps each call so that the tests can read it back.
 * The engine is one object for the whole process, so its effect ids and volumes carry over from
 * test to test, while the recorder and the folder of sounds are made anew for each.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "kit/Found.h"
#include "kit/TempFolder.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <stdlib.h>

using namespace engine;
namespace fs = std::filesystem;
using MusicState = RecordingAudioBackend::MusicState;
using MusicCallKind = RecordingAudioBackend::MusicCallKind;

namespace {
class AudioEngineTest : public testing::Test {
protected:
    // Builds a small resource folder and points the file lookup at it before any sound is played.
    // The reset comes first, so that roots and search paths from an earlier test cannot resolve a
    // name here.
    void SetUp() override {
        fs::create_directories(_dir + "/sounds/bg");
        fs::create_directories(_dir + "/sounds/ui");
        // The text is no real audio; the tests look at names and paths, so it is enough that the
        // files exist.
        std::ofstream(_dir + "/sounds/bg/home_select_map.mp3") << "mp3";
        std::ofstream(_dir + "/sounds/ui/button_play.mp3") << "mp3";
        FileUtils::getInstance()->reset();
        FileUtils::getInstance()->setResourceRoot(_dir);
        // Lets a test ask for "ui/button_play.mp3" and reach the file under sounds/ui, so that the
        // name asked for and the path found differ.
        FileUtils::getInstance()->addSearchPath("sounds/");
        audio->setBackend(std::make_unique<RecordingAudioBackend>());
        recorder = audio->getRecorder();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // recorder without checking it.
        ASSERT_NE(recorder, nullptr);
    }
    void TearDown() override { FileUtils::getInstance()->reset(); }

    AudioEngine* audio = AudioEngine::getInstance();
    // Not owned: the engine holds the backend. After another call to setBackend this pointer must
    // not be used, and the recorder has to be fetched from the engine again.
    RecordingAudioBackend* recorder = nullptr;
    // Must stay above _dir, whose initialiser reads it; members are initialised in the order of
    // their declaration.
    kit::TempFolder folder;
    std::string _dir = folder.path();
};

// Stands for any non-recording backend: it only keeps the volumes it was given.
struct SilentBackend : AudioBackend {
    // -1 lies outside the volume range of 0 to 1, so a test can tell a volume that was handed over
    // from one that was not.
    float music = -1, effects = -1;
    void playMusic(const SoundPath&, bool) override {}
    void stopMusic(bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float v) override { music = v; }
    void preloadMusic(const SoundPath&) override {}
    void playEffect(unsigned, const SoundPath&, bool, float, float, float) override {}
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseEffect(unsigned) override {}
    void resumeEffect(unsigned) override {}
    void setEffectsVolume(float v) override { effects = v; }
    void preloadEffect(const SoundPath&) override {}
    void unloadEffect(const SoundPath&) override {}
};
} // namespace

TEST_F(AudioEngineTest, MusicStateThroughPlayPauseResumeStop) {
    const std::string track = "sounds/bg/home_select_map.mp3";
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    struct Step {
        const char* what;
        std::function<void()> call;
        MusicState state;
    };
    // The rows build on each other: each starts in the state the row before left, so their order
    // is part of the test. Pausing or resuming stopped music changes nothing, and resuming after a
    // stop does not bring the track back.
    const Step steps[] = {
        {"pause while stopped", [&] { audio->pauseBackgroundMusic(); }, MusicState::Stopped},
        {"resume while stopped", [&] { audio->resumeBackgroundMusic(); }, MusicState::Stopped},
        {"play", [&] { audio->playBackgroundMusic(track, true); }, MusicState::Playing},
        {"resume while playing", [&] { audio->resumeBackgroundMusic(); }, MusicState::Playing},
        {"pause", [&] { audio->pauseBackgroundMusic(); }, MusicState::Paused},
        {"pause again", [&] { audio->pauseBackgroundMusic(); }, MusicState::Paused},
        {"resume", [&] { audio->resumeBackgroundMusic(); }, MusicState::Playing},
        {"stop", [&] { audio->stopBackgroundMusic(); }, MusicState::Stopped},
        {"resume after stop", [&] { audio->resumeBackgroundMusic(); }, MusicState::Stopped},
        {"pause, then stop",
         [&] {
             audio->playBackgroundMusic(track, true);
             audio->pauseBackgroundMusic();
             audio->stopBackgroundMusic(true);
         },
         MusicState::Stopped},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.call();
        EXPECT_EQ(recorder->musicState(), step.state);
        // Paused music does not count as playing.
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), step.state == MusicState::Playing);
    }
    // The stopped track is still the one last asked for.
    EXPECT_EQ(recorder->currentTrack(), track);
    EXPECT_EQ(recorder->currentTrackFullPath(), _dir + "/" + track);
    EXPECT_TRUE(recorder->isMusicLooping());
    // The comparison yields 0 or 1, so the sum counts the plays: one from the "play" row and one
    // from "pause, then stop". A resume that started the track afresh would raise it.
    size_t plays = 0;
    for (const auto& call : recorder->musicCalls())
        plays += call.kind == MusicCallKind::Play;
    EXPECT_EQ(plays, 2u);
}

TEST_F(AudioEngineTest, PlayingAgainRestartsAndTakesTheNewLoopFlag) {
    // The second call leaves out the loop flag and gets the default, false, which must replace the
    // true of the first. Both names lead to the same file, yet the record has two plays and no
    // stop between them.
    audio->playBackgroundMusic("sounds/bg/home_select_map.mp3", true);
    audio->playBackgroundMusic("bg/home_select_map.mp3"); // through the "sounds/" search path
    ASSERT_EQ(recorder->musicCalls().size(), 2u);
    EXPECT_EQ(recorder->musicCalls()[1].kind, MusicCallKind::Play);
    EXPECT_FALSE(recorder->isMusicLooping());
    EXPECT_EQ(recorder->currentTrack(), "bg/home_select_map.mp3");
    EXPECT_EQ(recorder->currentTrackFullPath(), _dir + "/sounds/bg/home_select_map.mp3");
}

TEST_F(AudioEngineTest, EffectIdsStartAtOneAndEachStopsOnlyItsOwn) {
    // The exact ids hold as long as nothing earlier in the process has played an effect, because
    // the counter belongs to the engine and does not start again for a test.
    unsigned a = audio->playEffect("sounds/ui/button_play.mp3");
    unsigned b = audio->playEffect("ui/button_play.mp3", true, 1.5f, -0.5f, 0.25f);
    unsigned c = audio->playEffect("sounds/ui/button_play.mp3", true);
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(c, 3u);

    audio->stopEffect(b);
    audio->pauseEffect(c);
    audio->stopEffect(0xFFFFFFFFu); // the game stops "nothing played" ids too; quietly ignored
    audio->stopEffect(99);
    const auto& calls = recorder->effectCalls();
    // Stopping and pausing change the entry of the effect and add none, and the two unknown ids
    // leave no trace, so there is still one entry per effect played.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[0].stopped);
    EXPECT_TRUE(calls[1].stopped);
    EXPECT_FALSE(calls[2].stopped);
    EXPECT_TRUE(calls[2].paused);
    EXPECT_FALSE(calls[0].loop);
    EXPECT_TRUE(calls[1].loop);
    EXPECT_EQ(calls[1].pitch, 1.5f);
    EXPECT_EQ(calls[1].pan, -0.5f);
    EXPECT_EQ(calls[1].gain, 0.25f);
    EXPECT_EQ(calls[1].path.name, "ui/button_play.mp3");
    EXPECT_EQ(calls[1].path.fullPath, _dir + "/sounds/ui/button_play.mp3");
    // The first effect was played with a path alone, so it shows the defaults: normal pitch,
    // centred, full gain.
    EXPECT_EQ(calls[0].pitch, 1.0f);
    EXPECT_EQ(calls[0].pan, 0.0f);
    EXPECT_EQ(calls[0].gain, 1.0f);

    audio->resumeEffect(c);
    EXPECT_FALSE(FOUND(recorder->findEffect(c))->paused);
    // This covers an effect still playing, one already stopped and one just resumed; all three
    // must end up stopped.
    audio->stopAllEffects();
    for (const auto& call : recorder->effectCalls())
        EXPECT_TRUE(call.stopped);

    // Ids keep growing after a clear of the record and across backends.
    recorder->clear();
    EXPECT_TRUE(recorder->effectCalls().empty());
    EXPECT_EQ(audio->playEffect("sounds/ui/button_play.mp3"), 4u);
    // The new backend replaces the one recorder points to, so the last check asks the engine for
    // its recorder.
    audio->setBackend(std::make_unique<RecordingAudioBackend>());
    EXPECT_EQ(audio->playEffect("sounds/ui/button_play.mp3"), 5u);
    EXPECT_EQ(FOUND(audio->getRecorder()->findEffect(5))->id, 5u);
}

// A sound that cannot be found is still passed to the backend, with the name asked for and an
// empty full path. The game's logic thus runs the same without the file: the music counts as
// playing and the effect gets a usable id.
TEST_F(AudioEngineTest, MissingSoundsAreLoggedAndStillRecorded) {
    LogCapture capture;
    audio->playBackgroundMusic("sounds/bg/missing_track.mp3", true);
    unsigned id = audio->playEffect("sounds/map/character select.mp3");
    EXPECT_TRUE(capture.contains("sounds/bg/missing_track.mp3"));
    EXPECT_TRUE(capture.contains("sounds/map/character select.mp3"));

    EXPECT_EQ(recorder->currentTrack(), "sounds/bg/missing_track.mp3");
    EXPECT_EQ(recorder->currentTrackFullPath(), "");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Ids are the engine's, counted over the process: other tests in it may have taken the first ones.
    EXPECT_NE(id, 0u);
    EXPECT_EQ(FOUND(recorder->findEffect(id))->path.name, "sounds/map/character select.mp3");
    EXPECT_EQ(FOUND(recorder->findEffect(id))->path.fullPath, "");
}

// Unlike a missing file, an empty path stops in the engine and does not reach the backend. The id
// 0 means that nothing was played, so a real effect must not get it, as the last call checks.
TEST_F(AudioEngineTest, EmptyPathsPlayNothing) {
    LogCapture capture;
    audio->playBackgroundMusic("");
    EXPECT_EQ(audio->playEffect(""), 0u);
    // One message comes from the music call and one from the effect call.
    EXPECT_EQ(capture.count("empty path"), 2u);
    EXPECT_TRUE(recorder->musicCalls().empty());
    EXPECT_TRUE(recorder->effectCalls().empty());
    const unsigned id = audio->playEffect("sounds/ui/button_play.mp3");
    EXPECT_NE(id, 0u);
    EXPECT_EQ(recorder->effectCalls().size(), 1u);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndNaNIsRefused) {
    struct Case {
        float given;
        float expected;
    };
    // Values outside 0..1 are moved to the nearer end, so -0.5 becomes 0 and 2 becomes 1. NaN has
    // no nearer end and leaves the volume as it was.
    const Case cases[] = {{0.3f, 0.3f}, {-0.5f, 0.0f}, {2.0f, 1.0f},
                          {0.0f, 0.0f}, {1.0f, 1.0f},  {std::nanf(""), 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // Starting from 1 gives the NaN row a known earlier value to keep, whatever the order of
        // the rows.
        audio->setBackgroundMusicVolume(1.0f);
        audio->setEffectsVolume(1.0f);
        audio->setBackgroundMusicVolume(c.given);
        audio->setEffectsVolume(c.given);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.expected);
        EXPECT_EQ(audio->getEffectsVolume(), c.expected);
        // The backend must receive the clamped value, not the one given.
        EXPECT_EQ(recorder->musicVolume(), c.expected);
        EXPECT_EQ(recorder->effectsVolume(), c.expected);
    }
}

TEST_F(AudioEngineTest, ANewBackendGetsTheVolumesAndOnlyTheRecorderIsReturnedAsSuch) {
    audio->setBackgroundMusicVolume(0.25f);
    audio->setEffectsVolume(0.0f);
    auto silent = std::make_unique<SilentBackend>();
    // Taken before the move, which leaves silent empty. It stays valid while the engine owns this
    // backend.
    SilentBackend* raw = silent.get();
    audio->setBackend(std::move(silent));
    // The volumes were set before this backend existed, so setBackend itself must have passed them
    // on.
    EXPECT_EQ(raw->music, 0.25f);
    EXPECT_EQ(raw->effects, 0.0f);
    EXPECT_EQ(audio->getRecorder(), nullptr);

    LogCapture capture;
    // A null backend is refused rather than installed, so raw still points to a living object
    // below.
    audio->setBackend(nullptr);
    EXPECT_TRUE(capture.contains("null backend"));
    audio->setEffectsVolume(0.5f);
    EXPECT_EQ(raw->effects, 0.5f); // the old backend is still in use
}

TEST_F(AudioEngineTest, PreloadAndUnloadAreRecorded) {
    audio->preloadBackgroundMusic("sounds/bg/home_select_map.mp3");
    audio->preloadEffect("ui/button_play.mp3");
    audio->unloadEffect("ui/button_play.mp3");
    ASSERT_EQ(recorder->musicCalls().size(), 1u);
    EXPECT_EQ(recorder->musicCalls()[0].kind, MusicCallKind::Preload);
    // Preloading enters the list of music calls but starts nothing.
    EXPECT_EQ(recorder->musicState(), MusicState::Stopped);
    ASSERT_EQ(recorder->preloadedEffects().size(), 1u);
    EXPECT_EQ(recorder->preloadedEffects()[0].fullPath, _dir + "/sounds/ui/button_play.mp3");
    // Unloading has a list of its own and does not take the entry out of the preloaded ones.
    ASSERT_EQ(recorder->unloadedEffects().size(), 1u);
    EXPECT_EQ(recorder->unloadedEffects()[0].name, "ui/button_play.mp3");
}
