/*
 * Drives a Scheduler with fixed time steps and checks on which frames its timers fire, how often,
 * and what elapsed time they pass on. TimerProbe does the recording: schedule() registers a
 * callback, run() counts a frame and then updates, and the callback notes the current frame. The
 * rest covers how target and key or selector identify a timer, how pausing works, and how bad
 * arguments are handled.
 */
#include "engine/base/Log.h"
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// Steps the scheduler and records, per frame, how often one keyed timer fired and with what elapsed time.
struct TimerProbe {
    Scheduler scheduler;
    int target = 0; // any address will do: targets need not be Refs
    // Holds one entry per firing, numbered from 1, so a frame in which the timer caught up appears
    // several times. The entries of elapsed run parallel to it when schedule() made the timer.
    std::vector<int> frameOfFiring;
    std::vector<float> elapsed;
    int frame = 0;

    void schedule(float interval, unsigned repeat, float delay, const std::string& key = "probe") {
        scheduler.schedule(
            [this](float e) {
                frameOfFiring.push_back(frame);
                elapsed.push_back(e);
            },
            &target, interval, repeat, delay, false, key);
    }
    void run(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the update, so the first update is frame 1. The count carries on over
            // later run() calls, which makes the expected frame numbers cumulative.
            ++frame;
            scheduler.update(dt);
        }
    }
    std::vector<int> firingsPerFrame() const {
        // Sized frame + 1 so that frame numbers serve as indexes; entry 0 stays 0.
        std::vector<int> perFrame(static_cast<size_t>(frame) + 1, 0);
        for (int f : frameOfFiring)
            ++perFrame[static_cast<size_t>(f)];
        return perFrame;
    }
};

struct RateCase {
    const char* name;
    float interval;
    float dt;
    int frames;
    int firings;
    int fewestPerFrame; // over the frames after the first firing
    int mostPerFrame;
};

} // namespace

TEST(SchedulerTimer, FiresOncePerWholeIntervalAndKeepsTheRemainder) {
    const RateCase cases[] = {
        // 50 firings of 2 points make the map's 100 points per second at 60 frames per second.
        {"0.02 s at 60 fps", 0.02f, kFrame, 60, 50, 0, 1},
        {"0.01 s at 60 fps", 0.01f, kFrame, 60, 100, 1, 2},
        {"0.25 s at 60 fps", 0.25f, kFrame, 60, 4, 0, 1},
        {"interval 0 fires every update", 0, kFrame, 60, 60, 1, 1},
        {"long frames catch up", 0.1f, 0.35f, 10, 35, 3, 4},
        // 0.02f is a little under 0.02: fifty of them fall short of 1 s without the epsilon.
        {"1 s reached by fifty 0.02 s frames", 1.0f, 0.02f, 50, 1, 0, 1},
    };
    // In the long-frame case, frame 1 brings 0.35 s: three firings with 0.05 s kept. Frame 2 then
    // has 0.4 s and fires four times, so ten frames give 3.5 s / 0.1 s = 35.
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        TimerProbe probe;
        probe.schedule(c.interval, Scheduler::REPEAT_FOREVER, 0);
        probe.run(c.frames, c.dt);
        // Must stop the test on a mismatch, because front() below needs at least one firing.
        ASSERT_EQ(static_cast<int>(probe.frameOfFiring.size()), c.firings);
        std::vector<int> perFrame = probe.firingsPerFrame();
        // Frames before the first firing are left out, since they would always count 0 and hide
        // the lower bound.
        for (int f = probe.frameOfFiring.front(); f <= c.frames; ++f) {
            EXPECT_GE(perFrame[static_cast<size_t>(f)], c.fewestPerFrame) << "frame " << f;
            EXPECT_LE(perFrame[static_cast<size_t>(f)], c.mostPerFrame) << "frame " << f;
        }
        // With an interval, each firing reports the interval itself, even when several happen in
        // one frame; with interval 0 it reports the frame time.
        float expectedElapsed = c.interval > 0 ? c.interval : c.dt;
        for (float e : probe.elapsed)
            EXPECT_FLOAT_EQ(e, expectedElapsed);
    }
}

TEST(SchedulerTimer, DelayAndRepeatDecideWhenAndHowOften) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames; // frames of the firings within 90 frames
    };
    // At 60 frames per second 0.25 s is 15 frames. A repeat of 2 means three firings, so without a
    // delay they fall on 15, 30 and 45; a delay of 0.5 s puts the first on 30 and the others 15
    // frames apart.
    const Case cases[] = {
        {"once after a delay", 0, 0, 0.5f, {30}},
        {"repeat counts firings after the first", 0.25f, 2, 0, {15, 30, 45}},
        {"the delay replaces the first interval", 0.25f, 2, 0.5f, {30, 45, 60}},
        {"interval 0 with repeats fires on consecutive updates", 0, 3, 0, {1, 2, 3, 4}},
        {"delayed interval 0 with repeats", 0, 2, 0.1f, {6, 7, 8}},
        {"1 s delay lands on the 60th frame", 0, 0, 1.0f, {60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimerProbe probe;
        probe.schedule(c.interval, c.repeat, c.delay);
        probe.run(90);
        EXPECT_EQ(probe.frameOfFiring, c.frames);
        // Every case has a finite repeat, and a timer removes itself after its last firing.
        EXPECT_FALSE(probe.scheduler.isScheduled("probe", &probe.target));
    }
}

TEST(SchedulerTimer, DelayedOnceCallbackReceivesTheFrameTime) {
    TimerProbe probe;
    probe.schedule(0, 0, 0.05f);
    probe.run(5, 0.02f);
    // Two frames of 0.02 s reach 0.04 and the third 0.06, past the delay of 0.05. The callback
    // then gets that frame's 0.02 s, not the time waited.
    ASSERT_EQ(probe.frameOfFiring, std::vector<int>{3});
    EXPECT_FLOAT_EQ(probe.elapsed[0], 0.02f);
}

TEST(SchedulerTimer, SchedulingAgainUpdatesTheOneTimer) {
    TimerProbe probe;
    LogCapture capture;
    // Ten calls with the same target and key leave one timer, so there is one firing every 15
    // frames and at most one line in the log.
    for (int i = 0; i < 10; ++i)
        probe.schedule(0.25f, Scheduler::REPEAT_FOREVER, 0);
    probe.run(60);
    EXPECT_EQ(probe.frameOfFiring, (std::vector<int>{15, 30, 45, 60}));
    EXPECT_LE(capture.lines().size(), 1u);

    // New settings apply to the same timer: half the rate from now on.
    probe.frameOfFiring.clear();
    probe.schedule(0.5f, Scheduler::REPEAT_FOREVER, 0);
    probe.run(60);
    // The second run covers frames 61 to 120, and 0.5 s is 30 frames, hence 90 and 120.
    EXPECT_EQ(probe.frameOfFiring, (std::vector<int>{90, 120}));
}

TEST(SchedulerTimer, SchedulingAgainReplacesTheCallback) {
    Scheduler scheduler;
    int target = 0;
    int first = 0, second = 0;
    scheduler.schedule([&](float) { ++first; }, &target, 0, false, "k");
    scheduler.schedule([&](float) { ++second; }, &target, 0, false, "k");
    scheduler.update(kFrame);
    // The replaced callback is dropped without a last call.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(SchedulerTimer, KeysAndTargetsIdentifyTimers) {
    Scheduler scheduler;
    int a = 0, b = 0;
    int fired[3] = {0, 0, 0};
    scheduler.schedule([&](float) { ++fired[0]; }, &a, 0, false, "same");
    scheduler.schedule([&](float) { ++fired[1]; }, &b, 0, false, "same");
    scheduler.schedule([&](float) { ++fired[2]; }, &a, 0, false, "other");
    scheduler.update(kFrame);
    // The same key on two targets, and two keys on one target, make three separate timers.
    EXPECT_EQ(fired[0] + fired[1] + fired[2], 3);

    scheduler.unschedule("same", &a);
    EXPECT_FALSE(scheduler.isScheduled("same", &a));
    EXPECT_TRUE(scheduler.isScheduled("same", &b));
    EXPECT_TRUE(scheduler.isScheduled("other", &a));
    scheduler.update(kFrame);
    EXPECT_EQ(fired[0], 1);
    EXPECT_EQ(fired[1], 2);
    EXPECT_EQ(fired[2], 2);

    scheduler.unscheduleAllForTarget(&a);
    EXPECT_FALSE(scheduler.isScheduled("other", &a));
    scheduler.unscheduleAll();
    EXPECT_FALSE(scheduler.isScheduled("same", &b));
    scheduler.update(kFrame);
    // Still 2 from the update before, as nothing is left to fire.
    EXPECT_EQ(fired[1], 2);
}

namespace {
// Derives from Ref because the selector form of schedule() takes a Ref as its target.
struct Ticker : Ref {
    int ticks = 0;
    int tocks = 0;
    float lastElapsed = 0;
    void tick(float elapsed) {
        ++ticks;
        lastElapsed = elapsed;
    }
    void tock(float) { ++tocks; }
};
} // namespace

TEST(SchedulerTimer, SelectorTimersAreIdentifiedByTargetAndSelector) {
    Scheduler scheduler;
    Ticker ticker;
    scheduler.schedule(schedule_selector(Ticker::tick), &ticker, 0.1f, false);
    // The repeated call must not add a second timer: 60 frames at six frames per firing give 10
    // ticks, not 20.
    scheduler.schedule(schedule_selector(Ticker::tick), &ticker, 0.1f, false);
    scheduler.schedule(schedule_selector(Ticker::tock), &ticker, 0, 2, 0, false);
    for (int i = 0; i < 60; ++i)
        scheduler.update(kFrame);
    EXPECT_EQ(ticker.ticks, 10);
    EXPECT_FLOAT_EQ(ticker.lastElapsed, 0.1f);
    // A repeat of 2 means three firings, after which the timer is gone.
    EXPECT_EQ(ticker.tocks, 3);
    EXPECT_TRUE(scheduler.isScheduled(schedule_selector(Ticker::tick), &ticker));
    EXPECT_FALSE(scheduler.isScheduled(schedule_selector(Ticker::tock), &ticker));

    scheduler.unschedule(schedule_selector(Ticker::tick), &ticker);
    EXPECT_FALSE(scheduler.isScheduled(schedule_selector(Ticker::tick), &ticker));
    for (int i = 0; i < 60; ++i)
        scheduler.update(kFrame);
    EXPECT_EQ(ticker.ticks, 10);
}

TEST(SchedulerTimer, PausedTargetsStandStill) {
    TimerProbe probe;
    // Calls the scheduler directly because the probe's own schedule() always passes false for the
    // paused flag.
    probe.scheduler.schedule([&](float) { probe.frameOfFiring.push_back(probe.frame); }, &probe.target, 0.5f,
                             Scheduler::REPEAT_FOREVER, 0, true, "probe");
    EXPECT_TRUE(probe.scheduler.isTargetPaused(&probe.target));
    probe.run(60);
    EXPECT_TRUE(probe.frameOfFiring.empty());

    probe.scheduler.resumeTarget(&probe.target);
    probe.run(30);
    // The 60 paused frames add nothing, so the 30 frames of 0.5 s start counting at 60.
    EXPECT_EQ(probe.frameOfFiring, std::vector<int>{90});

    // Half an interval before pausing plus half after makes one firing: paused time does not count.
    probe.run(15);
    probe.scheduler.pauseTarget(&probe.target);
    probe.run(100);
    probe.scheduler.resumeTarget(&probe.target);
    probe.run(15);
    // 15 frames run up to 105, 100 pass while paused up to 205, and the missing 15 end on 220.
    EXPECT_EQ(probe.frameOfFiring, (std::vector<int>{90, 220}));
}

TEST(SchedulerTimer, ATargetThatHasTimersKeepsItsPauseState) {
    Scheduler scheduler;
    int target = 0;
    int fired = 0;
    scheduler.schedule([&](float) { ++fired; }, &target, 0, true, "a");
    // The target was created paused by the first call, so the false given here does not wake it,
    // and neither timer fires.
    scheduler.schedule([&](float) { ++fired; }, &target, 0, false, "b");
    scheduler.update(kFrame);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(scheduler.isTargetPaused(&target));
}

TEST(SchedulerTimer, MissingPiecesAreLoggedAndSkipped) {
    Scheduler scheduler;
    int target = 0;
    LogCapture capture;
    // The four calls lack a callback, a target, a key, and both selector and target. Each logs one
    // message and adds nothing.
    scheduler.schedule(Scheduler::SchedulerFunc(), &target, 0, false, "k");
    scheduler.schedule([](float) {}, nullptr, 0, false, "k");
    scheduler.schedule([](float) {}, &target, 0, false, "");
    // The casts pick the selector overload, which plain nullptr arguments would not name clearly.
    scheduler.schedule(static_cast<SEL_SCHEDULE>(nullptr), static_cast<Ref*>(nullptr), 0, false);
    EXPECT_EQ(capture.count("nothing is scheduled"), 4u);
    EXPECT_FALSE(scheduler.isScheduled("k", &target));
    EXPECT_FALSE(scheduler.isScheduled("", &target));
    scheduler.update(kFrame);
}

TEST(SchedulerTimer, NegativeIntervalOrDelayCountsAsZero) {
    TimerProbe probe;
    LogCapture capture;
    probe.schedule(-1, 1, -1);
    probe.run(3);
    // With interval and delay taken as 0, a repeat of 1 gives two firings on consecutive frames, 1
    // and 2.
    EXPECT_EQ(probe.frameOfFiring, (std::vector<int>{1, 2}));
    // One message for the interval and one for the delay.
    EXPECT_EQ(capture.count("is negative"), 2u);
}
