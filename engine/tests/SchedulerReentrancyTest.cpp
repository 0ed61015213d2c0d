// Callbacks that change the scheduler while it runs them.
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60;
} // namespace

TEST(SchedulerReentrancy, TimerUnschedulesItselfAndALaterOne) {
    // The two timers have different targets, so the first callback changes a target that the
    // running update has yet to reach.
    Scheduler scheduler;
    int a = 0, b = 0;
    std::vector<std::string> calls;
    // Both are due in the same update; the first removes itself and the second before the second runs.
    scheduler.schedule(
        [&](float) {
            calls.push_back("first");
            scheduler.unschedule("first", &a);
            scheduler.unschedule("second", &b);
        },
        &a, 0.1f, false, "first");
    scheduler.schedule([&](float) { calls.push_back("second"); }, &b, 0.1f, false, "second");
    // 30 frames are 0.5 s, enough for several firings of each timer had they stayed scheduled.
    for (int i = 0; i < 30; ++i)
        scheduler.update(kFrame);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_FALSE(scheduler.isScheduled("first", &a));
    EXPECT_FALSE(scheduler.isScheduled("second", &b));
}

TEST(SchedulerReentrancy, UnschedulingItselfStopsTheCatchUpOfALongFrame) {
    Scheduler scheduler;
    int target = 0;
    int fired = 0;
    scheduler.schedule(
        [&](float) {
            // An update of 0.1 s owes about ten firings at 0.01 s. The catch-up has to notice
            // after each one that the timer is gone, so the count stops at 2.
            if (++fired == 2)
                scheduler.unschedule("t", &target);
        },
        &target, 0.01f, false, "t");
    scheduler.update(0.1f);
    EXPECT_EQ(fired, 2);
}

TEST(SchedulerReentrancy, PausingTheTargetStopsTheCatchUp) {
    Scheduler scheduler;
    int target = 0;
    int fired = 0;
    scheduler.schedule(
        [&](float) {
            ++fired;
            scheduler.pauseTarget(&target);
        },
        &target, 0.01f, false, "t");
    scheduler.update(0.1f);
    EXPECT_EQ(fired, 1);
    scheduler.resumeTarget(&target);
    // No time is added here, so the second firing is paid wholly from the roughly 0.09 s left
    // over. The callback pauses the target again, which holds the count at 2.
    scheduler.update(0.0f);
    // The remainder was kept while paused.
    EXPECT_EQ(fired, 2);
}

TEST(SchedulerReentrancy, WhatIsScheduledDuringAnUpdateStartsInTheNext) {
    Scheduler scheduler;
    int a = 0, b = 0, c = 0;
    std::vector<std::string> calls;
    // Interval, repeat and delay of 0 make a timer that fires once, so "a" and "existing" do not
    // show up again in the second update.
    scheduler.schedule(
        [&](float) {
            calls.push_back("a");
            // One on the same target (its timers are being walked) and one on a target later in the order.
            scheduler.schedule([&](float) { calls.push_back("a2"); }, &a, 0, 0, 0, false, "a2");
            scheduler.schedule([&](float) { calls.push_back("b"); }, &b, 0, 0, 0, false, "b");
            scheduler.scheduleUpdate(&c, 0, false, [&](float) { calls.push_back("update"); });
        },
        &a, 0, 0, 0, false, "a");
    // Target b is reached after "a" has added a timer to it: the old timer must run in this update
    // and the new one must wait.
    scheduler.schedule([&](float) { calls.push_back("existing"); }, &b, 0, 0, 0, false, "existing");
    scheduler.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "existing"}));
    calls.clear();
    scheduler.update(kFrame);
    // The order among the three newcomers is not part of this check.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b", "update"}));
}

TEST(SchedulerReentrancy, LastFiringMayScheduleTheSameKeyAgain) {
    Scheduler scheduler;
    int target = 0;
    int fired = 0;
    // The function refers to itself by reference, so it must outlive every update that may run it.
    std::function<void(float)> chain = [&](float) {
        // Each timer fires once, and the same key is scheduled again during that last firing.
        // Cleaning up the finished timer must not take the new one with it. Three rounds of 0.1 s
        // take about 18 of the 60 frames.
        if (++fired < 3)
            scheduler.schedule(chain, &target, 0, 0, 0.1f, false, "chain");
    };
    scheduler.schedule(chain, &target, 0, 0, 0.1f, false, "chain");
    for (int i = 0; i < 60; ++i)
        scheduler.update(kFrame);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(scheduler.isScheduled("chain", &target));
}

TEST(SchedulerReentrancy, RemovingEverythingFromACallback) {
    Scheduler scheduler;
    int a = 0, b = 0;
    int later = 0;
    // Priority 0 runs before b's priority 1, so everything is removed before b's update callback
    // or its timer gets a turn.
    scheduler.scheduleUpdate(&a, 0, false, [&](float) { scheduler.unscheduleAll(); });
    scheduler.scheduleUpdate(&b, 1, false, [&](float) { ++later; });
    scheduler.schedule([&](float) { ++later; }, &b, 0, false, "t");
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    EXPECT_EQ(later, 0);
}

TEST(SchedulerReentrancy, CallbackReplacedWhileItRuns) {
    Scheduler scheduler;
    int target = 0;
    std::vector<std::string> calls;
    // The running lambda owns the string it reads after replacing itself.
    auto text = std::make_shared<std::string>("old");
    scheduler.schedule(
        [&, text](float) {
            // Replacing the callback must not destroy the lambda that is still running, because
            // the next line reads its captured text.
            scheduler.schedule([&](float) { calls.push_back("new"); }, &target, 0, false, "k");
            calls.push_back(*text);
        },
        &target, 0, false, "k");
    // Leaves the scheduled lambda as the only owner of the string, so destroying it too early
    // would free the text before it is read.
    text.reset();
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"old", "new"}));
}

TEST(SchedulerReentrancy, ObjectDestroyedByACallbackUnschedulesItself) {
    // An owner that unschedules its timers when it dies, as nodes do.
    struct Owner {
        Scheduler& scheduler;
        std::vector<std::string>& calls;
        Owner(Scheduler& s, std::vector<std::string>& c) : scheduler(s), calls(c) {
            scheduler.schedule([this](float) { this->calls.push_back("owner"); }, this, 0, false, "tick");
            scheduler.scheduleUpdate(this, 5, false,
                                     [this](float) { this->calls.push_back("owner update"); });
        }
        // Both callbacks capture this, so they must be unscheduled before the object is gone.
        ~Owner() { scheduler.unscheduleAllForTarget(this); }
    };
    Scheduler scheduler;
    std::vector<std::string> calls;
    int killer = 0;
    // Held by pointer so that the address used as target and captured by the callbacks stays the
    // same.
    auto owner = std::make_unique<Owner>(scheduler, calls);
    // Runs at priority 0, ahead of the owner's update at 5, so the owner dies in mid-update with
    // both its callbacks still due.
    scheduler.scheduleUpdate(&killer, 0, false, [&](float) { owner.reset(); });
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    EXPECT_TRUE(calls.empty());
}

TEST(SchedulerReentrancy, SchedulerReleasedByACallbackLivesToTheEndOfTheUpdate) {
    Scheduler* scheduler = new Scheduler();
    int target = 0;
    int after = 0;
    // Gives up the only reference the test holds. The update has to keep the scheduler alive until
    // the "after" timer has run, and the test does not touch the pointer once update() returns.
    scheduler->schedule([&](float) { scheduler->release(); }, &target, 0, false, "drop");
    scheduler->schedule([&](float) { ++after; }, &target, 0, false, "after");
    scheduler->update(kFrame);
    EXPECT_EQ(after, 1);
}

TEST(SchedulerReentrancy, TargetResumedDuringAnUpdateStartsInTheNext) {
    Scheduler scheduler;
    int a = 0, entering = 0, moved = 0;
    std::vector<std::string> calls;
    scheduler.scheduleUpdate(&a, 0, false, [&](float) {
        // A node entering the stage, and one taken off and put back (paused and resumed at once).
        scheduler.resumeTarget(&entering);
        scheduler.pauseTarget(&moved);
        scheduler.resumeTarget(&moved);
    });
    scheduler.schedule([&](float) { calls.push_back("entering"); }, &entering, 0, true, "t");
    scheduler.scheduleUpdate(&entering, 1, true, [&](float) { calls.push_back("entering update"); });
    scheduler.schedule([&](float) { calls.push_back("moved"); }, &moved, 0, false, "t");
    scheduler.update(kFrame);
    // "moved" was running when the update began and keeps its turn despite the pause and resume,
    // while "entering" was paused at that point and waits.
    EXPECT_EQ(calls, std::vector<std::string>{"moved"});
    calls.clear();
    scheduler.update(kFrame);
    // Update callbacks run before timers, so "entering update" comes first although it was added
    // after the "entering" timer.
    EXPECT_EQ(calls, (std::vector<std::string>{"entering update", "entering", "moved"}));
}
