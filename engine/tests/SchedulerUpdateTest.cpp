/*
 * Checks in which order a Scheduler runs update callbacks and timers, and what pausing and
 * unscheduling a target does to them. Tests register callbacks that append to a list, advance the
 * scheduler by hand with update, and compare the list with the expected sequence. A target is
 * known to the scheduler only by its address, which is why plain ints can stand as targets and why
 * scheduling twice on one address replaces the first update.
 */
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

struct CallLog {
    Scheduler scheduler;
    std::vector<std::string> calls;
    // Only the addresses count, the values are not read. An index passed to scheduleUpdate must be
    // 0 to 5.
    int targets[6] = {};

    void scheduleUpdate(int index, int priority, const std::string& name, bool paused = false) {
        // The callback holds its own copy of the name but points back to this log, so a CallLog
        // must stay where it is once something is scheduled.
        scheduler.scheduleUpdate(&targets[index], priority, paused,
                                 [this, name](float) { calls.push_back(name); });
    }
};

} // namespace

TEST(SchedulerUpdate, UpdatesRunByPriorityThenInOrderAndBeforeTimers) {
    CallLog log;
    // The timer is scheduled first and on a target that also has an update: it still runs after every update.
    log.scheduler.schedule([&](float) { log.calls.push_back("timer"); }, &log.targets[0], 0, false, "t");
    // Added as 10, 0, -5, 0 and run as -5, 0, 0, 10: lower numbers go first, and equal ones keep
    // the order they were added in.
    log.scheduleUpdate(0, 10, "p10");
    log.scheduleUpdate(1, 0, "p0 first");
    log.scheduleUpdate(2, -5, "p-5");
    log.scheduleUpdate(3, 0, "p0 second");
    log.scheduler.update(kFrame);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"p-5", "p0 first", "p0 second", "p10", "timer"}));
}

TEST(SchedulerUpdate, SchedulingAgainReplacesCallbackAndPriority) {
    CallLog log;
    log.scheduleUpdate(0, 0, "a");
    log.scheduleUpdate(1, 1, "b");
    // Moves target 0 from priority 0 to 2, behind "b" at 1. If the old entry survived, "a" would
    // lead the list.
    log.scheduleUpdate(0, 2, "a moved");
    log.scheduler.update(kFrame);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"b", "a moved"}));
}

TEST(SchedulerUpdate, ReceivesTheFrameTime) {
    Scheduler scheduler;
    int target = 0;
    std::vector<float> dts;
    scheduler.scheduleUpdate(&target, 0, false, [&](float dt) { dts.push_back(dt); });
    scheduler.update(0.5f);
    scheduler.update(0.25f);
    EXPECT_EQ(dts, (std::vector<float>{0.5f, 0.25f}));
}

TEST(SchedulerUpdate, PauseHoldsUpdatesAndTimersOfTheTarget) {
    CallLog log;
    log.scheduleUpdate(0, 0, "update");
    log.scheduler.schedule([&](float) { log.calls.push_back("timer"); }, &log.targets[0], 0, false, "t");
    log.scheduleUpdate(1, 0, "other");
    log.scheduler.pauseTarget(&log.targets[0]);
    log.scheduler.update(kFrame);
    EXPECT_EQ(log.calls, std::vector<std::string>{"other"});

    log.calls.clear();
    log.scheduler.resumeTarget(&log.targets[0]);
    log.scheduler.update(kFrame);
    // The resumed update is back in front of "other", so pausing does not cost a target its place
    // among equal priorities.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"update", "other", "timer"}));
}

TEST(SchedulerUpdate, UpdateScheduledPausedWaitsForResume) {
    CallLog log;
    log.scheduleUpdate(0, 0, "update", true);
    log.scheduler.update(kFrame);
    EXPECT_TRUE(log.calls.empty());
    log.scheduler.resumeTarget(&log.targets[0]);
    log.scheduler.update(kFrame);
    EXPECT_EQ(log.calls, std::vector<std::string>{"update"});
}

TEST(SchedulerUpdate, UnschedulingTheUpdateLeavesTheTimers) {
    CallLog log;
    log.scheduleUpdate(0, 0, "update");
    log.scheduler.schedule([&](float) { log.calls.push_back("timer"); }, &log.targets[0], 0, false, "t");
    log.scheduler.unscheduleUpdate(&log.targets[0]);
    log.scheduler.update(kFrame);
    EXPECT_EQ(log.calls, std::vector<std::string>{"timer"});

    log.calls.clear();
    // The timer "t" is still registered from above, so the next call has both an update and a
    // timer to remove.
    log.scheduleUpdate(0, 0, "update");
    log.scheduler.unscheduleAllForTarget(&log.targets[0]);
    log.scheduler.update(kFrame);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_FALSE(log.scheduler.isTargetPaused(&log.targets[0]));
}
