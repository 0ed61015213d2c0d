// Timers and per-frame updates for targets. A target is any object's address (it need not be a Ref) and is
// never retained: whoever schedules for a target unschedules it before the target goes away.
//
// A timer is identified by its target and its key (or its selector). Scheduling an identified timer again
// updates it in place. A timer fires as many times as whole intervals have elapsed in one update and keeps
// the remainder, so its rate does not depend on the frame rate. Callbacks may schedule, unschedule and pause
// anything, themselves included, while the scheduler runs them.
#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler : public Ref {
public:
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffe;
    using SchedulerFunc = std::function<void(float)>;

    Scheduler();
    ~Scheduler() override;

    // `repeat` counts the firings after the first. The first firing comes after `delay`, or after one
    // interval when there is no delay; an interval of 0 fires on every update. A new target starts paused
    // when `paused` is set; a target that already has timers or an update keeps its state.
    void schedule(const SchedulerFunc& callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                  const std::string& key);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                  bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);
    void unschedule(const std::string& key, void* target);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    bool isScheduled(const std::string& key, void* target) const;
    bool isScheduled(SEL_SCHEDULE selector, Ref* target) const;

    // One update per target, called every frame with the frame's dt: lower priorities first, equal priorities
    // in the order they were scheduled. Scheduling again replaces the callback and the priority.
    void scheduleUpdate(void* target, int priority, bool paused, const std::function<void(float)>& update);
    void unscheduleUpdate(void* target);

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    // Pausing holds the target's timers (their time stands still) and its update.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Runs the per-frame updates, then the timers. Anything scheduled during the update first runs in the
    // next.
    void update(float dt);

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetRecord;

    TargetRecord* findRecord(const void* target) const;
    TargetRecord* findOrAddRecord(void* target, bool paused);
    // Drops a record that holds nothing any more.
    void dropRecordIfEmpty(TargetRecord* record);
    Timer* findTimer(const TargetRecord* record, SEL_SCHEDULE selector, const std::string& key) const;
    void addTimer(void* target, SEL_SCHEDULE selector, const SchedulerFunc& callback, const std::string& key,
                  float interval, unsigned repeat, float delay, bool paused);
    void removeTimer(const void* target, SEL_SCHEDULE selector, const std::string& key);
    void removeUpdate(TargetRecord* record);
    void runTimer(TargetRecord& record, Timer& timer, float dt);
    // Calls the timer once; false when it should not go on firing in this update.
    bool fire(TargetRecord& record, Timer& timer, float elapsed);

    // Records in the order their targets first appeared; timers run in that order.
    std::vector<std::shared_ptr<TargetRecord>> _records;
    std::unordered_map<const void*, TargetRecord*> _recordByTarget;
    // Sorted by priority, stable.
    std::vector<std::shared_ptr<UpdateEntry>> _updates;
    // Counts updates; what is scheduled during update N carries N and waits for N + 1.
    unsigned long _frame = 0;
};

} // namespace engine
