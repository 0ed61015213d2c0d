// The mixer backend behind the engine's audio calls, on SDL's dummy audio driver (which plays in real time
// into nothing): what plays, loops, pauses and stops is read from the mixer's own state.
#include "MixerAudioBackend.h"

#include "../screens/BuiltResources.h"

#include "engine/app/Harness.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A mono 16-bit PCM WAV of a 440 Hz tone.
void writeWav(const std::string& path, double seconds) {
    const uint32_t rate = 22050;
    // At 0.1 seconds this is 2205 samples, or 4410 bytes of sound.
    const uint32_t frames = static_cast<uint32_t>(rate * seconds);
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate));
    const uint32_t bytes = frames * 2;
    // The bytes go out in the host's own order, which is the order WAV needs on a little-endian
    // machine.
    auto u32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The size counts what follows these first 8 bytes: 4 for "WAVE", 24 for the format chunk, 8
    // for the data chunk's header, then the samples.
    u32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    // The first 1 marks uncompressed PCM, the second a single channel.
    u16(out, 1);
    u16(out, 1);
    u32(out, rate);
    // Bytes per second: 22050 samples of 2 bytes, with one channel.
    u32(out, rate * 2);
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before SDL opens its audio, since the driver is chosen then.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        harness = std::make_unique<engine::Harness>();
        root = harness->writablePath() + "/";
        engine::FileUtils::getInstance()->setResourceRoot(root);
        // The game's sounds are WAV files named ".mp3".
        writeWav(root + "short.mp3", 0.1);
        writeWav(root + "music.mp3", 0.3);
        std::ofstream(root + "broken.mp3") << "not a sound";
        std::unique_ptr<MixerAudioBackend> opened = MixerAudioBackend::open();
        ASSERT_NE(opened, nullptr);
        // Ownership moves to the audio engine on the next line; this plain pointer stays for
        // asking which channel an id plays on, and is good until TearDown replaces the backend.
        backend = opened.get();
        audio()->setBackend(std::move(opened));
    }
    void TearDown() override {
        // The engine gets another backend first, so it no longer uses the mixer when the harness
        // and SDL shut down.
        audio()->setBackend(std::make_unique<engine::RecordingAudioBackend>());
        harness.reset();
        SDL_Quit();
    }
    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
    static void wait(double seconds) { SDL_Delay(static_cast<Uint32>(seconds * 1000)); }

    std::unique_ptr<engine::Harness> harness;
    std::string root;
    MixerAudioBackend* backend = nullptr;
};

TEST_F(MixerAudio, AnEffectPlaysOnceOrLoopsUntilStopped) {
    const unsigned once = audio()->playEffect("short.mp3", false);
    const unsigned looped = audio()->playEffect("short.mp3", true);
    const int onceChannel = backend->channelOf(once);
    const int loopChannel = backend->channelOf(looped);
    ASSERT_GE(onceChannel, 0);
    ASSERT_GE(loopChannel, 0);
    EXPECT_NE(onceChannel, loopChannel);
    EXPECT_TRUE(Mix_Playing(onceChannel));
    EXPECT_TRUE(Mix_Playing(loopChannel));

    // Five times the sound's 0.1 seconds: the single play has ended, and the looped one can only
    // still be heard by starting again.
    wait(0.5);
    EXPECT_FALSE(Mix_Playing(onceChannel));
    // An id whose sound has ended maps to no channel, which keeps it from reaching a sound that
    // reuses the old one.
    EXPECT_EQ(backend->channelOf(once), -1);
    EXPECT_TRUE(Mix_Playing(loopChannel));

    audio()->pauseEffect(looped);
    EXPECT_TRUE(Mix_Paused(loopChannel));
    audio()->resumeEffect(looped);
    EXPECT_FALSE(Mix_Paused(loopChannel));

    // Stopping the finished effect's id leaves a later sound on its old channel alone.
    const unsigned later = audio()->playEffect("short.mp3", true);
    audio()->stopEffect(once);
    EXPECT_GE(backend->channelOf(later), 0);

    audio()->stopEffect(looped);
    EXPECT_FALSE(Mix_Playing(loopChannel));
    audio()->stopAllEffects();
    // Given -1, the mixer counts all playing channels; the later loop was still running until the
    // call above.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudio, TheMusicLoopsPausesAndStops) {
    audio()->playBackgroundMusic("music.mp3", true);
    EXPECT_TRUE(Mix_PlayingMusic());
    // The track lasts 0.3 seconds, so only the loop can keep it playing for a whole second.
    wait(1.0);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());

    audio()->pauseBackgroundMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    // The mixer itself still counts paused music as playing, so the engine's answer has to take
    // the pause into account.
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_FALSE(Mix_PausedMusic());

    audio()->stopBackgroundMusic(true);
    EXPECT_FALSE(Mix_PlayingMusic());

    // Without the loop the track ends by itself.
    audio()->playBackgroundMusic("music.mp3", false);
    EXPECT_TRUE(Mix_PlayingMusic());
    wait(1.0);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(MixerAudio, VolumesReachTheMixer) {
    audio()->setBackgroundMusicVolume(0.5f);
    // A volume of -1 only reads the current value. MIX_MAX_VOLUME is 128, so half is 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio()->setEffectsVolume(0.25f);
    const unsigned id = audio()->playEffect("short.mp3", true, 1.0f, 0.0f, 0.5f);
    const int channel = backend->channelOf(id);
    ASSERT_GE(channel, 0);
    // The general volume and the effect's own gain multiply: 0.25 * 0.5 * 128 = 16.
    EXPECT_EQ(Mix_Volume(channel, -1), 16);
    // The effect loops so that its channel is still in use here: a new general volume must reach
    // sounds already playing, giving 1.0 * 0.5 * 128 = 64.
    audio()->setEffectsVolume(1.0f);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
}

TEST_F(MixerAudio, SoundsThatAreMissingOrUndecodableAreLoggedAndSkipped) {
    engine::LogCapture log;
    const unsigned broken = audio()->playEffect("broken.mp3");
    // The call still returns an id, but one with no channel behind it.
    EXPECT_EQ(backend->channelOf(broken), -1);
    EXPECT_TRUE(log.contains("MixerAudioBackend: cannot decode \"broken.mp3\""));
    audio()->playBackgroundMusic("missing.mp3", true);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// Every sound the game ships, whatever its name says, is one the mixer decodes.
TEST_F(MixerAudio, EverySoundOfTheAssetSetDecodes) {
    const std::filesystem::path sounds = std::filesystem::path(builtResourcesPath()) / "sounds";
    int decoded = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sounds)) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().string());
        // Decoding needs the mixer's audio device open, which SetUp has done. The final 1 makes
        // the mixer close the file itself.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(entry.path().c_str(), "rb"), 1);
        EXPECT_NE(chunk, nullptr) << Mix_GetError();
        if (chunk) {
            EXPECT_GT(chunk->alen, 0u);
            Mix_FreeChunk(chunk);
            ++decoded;
        }
    }
    // An empty folder would otherwise pass without checking anything.
    EXPECT_GT(decoded, 0);
}

} // namespace
