/*
 * Calls callbacks every frame or at intervals, grouped by target. A target's record holds its
 * timers, its optional per-frame update and one pause flag for them all, and is dropped once no
 * timer or update remains. _records owns the records, _recordByTarget finds them and _updates
 * keeps the per-frame entries in priority order, so these must change together. update walks
 * copies, running per-frame callbacks first and then timers through runTimer and fire; removal
 * sets a flag besides erasing, which is how a walk in progress notices it.
 */
#include "engine/scheduler/Scheduler.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

#include <algorithm>

namespace engine {

namespace {
// Accumulated float frame times drift; 60 steps of 1/60 s must still reach 1 s.
constexpr double kTimeEpsilon = 1e-5;

// NaN fails the comparison too and so also becomes 0.
float nonNegative(float value, const char* what) {
    if (value >= 0)
        return value;
    log("Scheduler::schedule: %s %f is negative; 0 is used", what, value);
    return 0;
}
} // namespace

// Selector and key together identify a timer within its record. Callback timers have a null
// selector and a non-empty key, selector timers an empty key, so the two kinds never match each
// other.
struct Scheduler::Timer {
    SEL_SCHEDULE selector = nullptr;
    std::string key;
    // Shared so that a callback replaced while it runs stays alive until it returns.
    std::shared_ptr<SchedulerFunc> callback;
    // Zero means one firing per update.
    double interval = 0;
    double delay = 0;
    // Counts the firings after the first, so 2 gives three in all; REPEAT_FOREVER sets no limit.
    unsigned repeat = 0;
    // Time gathered towards the end of the delay, and after that towards the next firing.
    double elapsed = 0;
    unsigned fired = 0;
    bool waitingForDelay = false;
    // Number of the update during or after which the timer was added. update skips timers bearing
    // its own number, so one added by a callback starts counting in the next update.
    unsigned long frame = 0;
    bool removed = false;
};

// Shared by the target's record and _updates. A copy held by update can outlive both, which is why
// the removed flag must be read before the record pointer.
struct Scheduler::UpdateEntry {
    int priority = 0;
    std::shared_ptr<std::function<void(float)>> callback;
    TargetRecord* record = nullptr; // valid while the entry is not removed
    bool removed = false;
};

// Owned by _records, while the map and the update entry hold plain pointers to it. Those are valid
// only until dropRecordIfEmpty or unscheduleAll lets the record go.
struct Scheduler::TargetRecord {
    void* target = nullptr;
    bool paused = false;
    std::vector<std::shared_ptr<Timer>> timers;
    std::shared_ptr<UpdateEntry> update;
    bool removed = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

// ---- timers

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback || !target || key.empty()) {
        log("Scheduler::schedule: %s is missing; nothing is scheduled",
            !callback ? "the callback" : (!target ? "the target" : "the key"));
        return;
    }
    addTimer(target, nullptr, callback, key, interval, repeat, delay, paused);
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (!selector || !target) {
        log("Scheduler::schedule: %s is missing; nothing is scheduled",
            !selector ? "the selector" : "the target");
        return;
    }
    // The wrapper captures a plain pointer and takes no reference, so the target must be
    // unscheduled before it is destroyed.
    addTimer(
        target, selector, [target, selector](float dt) { (target->*selector)(dt); }, std::string(), interval,
        repeat, delay, paused);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
    schedule(selector, target, interval, REPEAT_FOREVER, 0, paused);
}

// Adds a timer, or changes the settings of the one with the same selector and key. Negative times
// have become 0 before anything is stored.
void Scheduler::addTimer(void* target, SEL_SCHEDULE selector, const SchedulerFunc& callback,
                         const std::string& key, float interval, unsigned repeat, float delay, bool paused) {
    interval = nonNegative(interval, "interval");
    delay = nonNegative(delay, "delay");
    TargetRecord* record = findOrAddRecord(target, paused);
    if (Timer* timer = findTimer(record, selector, key)) {
        // Already scheduled: the same timer takes the new settings and keeps its time.
        timer->callback = std::make_shared<SchedulerFunc>(callback);
        timer->interval = interval;
        timer->repeat = repeat;
        timer->delay = delay;
        // A timer that has fired does not go back to waiting, so a new delay matters only before
        // the first firing.
        if (timer->fired == 0)
            timer->waitingForDelay = delay > 0;
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->selector = selector;
    timer->key = key;
    timer->callback = std::make_shared<SchedulerFunc>(callback);
    timer->interval = interval;
    timer->delay = delay;
    timer->repeat = repeat;
    timer->waitingForDelay = delay > 0;
    timer->frame = _frame;
    record->timers.push_back(std::move(timer));
}

// An empty key is ignored because it marks selector timers, which are removed through the other
// overload.
void Scheduler::unschedule(const std::string& key, void* target) {
    if (!key.empty())
        removeTimer(target, nullptr, key);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    if (selector)
        removeTimer(target, selector, std::string());
}

void Scheduler::removeTimer(const void* target, SEL_SCHEDULE selector, const std::string& key) {
    TargetRecord* record = findRecord(target);
    if (!record)
        return;
    auto& timers = record->timers;
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if ((*it)->selector == selector && (*it)->key == key) {
            (*it)->removed = true;
            timers.erase(it);
            // This may destroy the record and with it the list being walked, so the loop has to
            // end here.
            dropRecordIfEmpty(record);
            return;
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    TargetRecord* record = findRecord(target);
    return record && !key.empty() && findTimer(record, nullptr, key);
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, Ref* target) const {
    TargetRecord* record = findRecord(target);
    return record && selector && findTimer(record, selector, std::string());
}

// At most one timer can match, because addTimer searches here before it adds one.
Scheduler::Timer* Scheduler::findTimer(const TargetRecord* record, SEL_SCHEDULE selector,
                                       const std::string& key) const {
    for (const auto& timer : record->timers)
        if (timer->selector == selector && timer->key == key)
            return timer.get();
    return nullptr;
}

// ---- per-frame updates

void Scheduler::scheduleUpdate(void* target, int priority, bool paused,
                               const std::function<void(float)>& update) {
    if (!target || !update) {
        log("Scheduler::scheduleUpdate: %s is missing; nothing is scheduled",
            !target ? "the target" : "the update");
        return;
    }
    TargetRecord* record = findOrAddRecord(target, paused);
    std::shared_ptr<UpdateEntry> entry = record->update;
    if (entry) {
        // A new function object is made instead of assigning into the old one, which may be
        // running at this moment.
        entry->callback = std::make_shared<std::function<void(float)>>(update);
        // With an unchanged priority the entry keeps its place among its equals; otherwise it is
        // taken out and inserted again below.
        if (entry->priority == priority)
            return;
        _updates.erase(std::find(_updates.begin(), _updates.end(), entry));
    } else {
        entry = std::make_shared<UpdateEntry>();
        entry->callback = std::make_shared<std::function<void(float)>>(update);
        entry->record = record;
        record->update = entry;
    }
    entry->priority = priority;
    // Lower priorities run first and equal ones in order of arrival: with 0, 0, 5 in the list, a
    // new 0 goes in just before the 5.
    auto at = std::upper_bound(_updates.begin(), _updates.end(), priority,
                               [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    _updates.insert(at, entry);
}

void Scheduler::unscheduleUpdate(void* target) {
    TargetRecord* record = findRecord(target);
    if (!record || !record->update)
        return;
    removeUpdate(record);
    dropRecordIfEmpty(record);
}

// Needs a record that has an update. The record's pointer is reset last because the search in
// _updates compares against it. The caller still has to drop the record if it is now empty.
void Scheduler::removeUpdate(TargetRecord* record) {
    record->update->removed = true;
    _updates.erase(std::find(_updates.begin(), _updates.end(), record->update));
    record->update.reset();
}

// ---- targets

void Scheduler::unscheduleAllForTarget(void* target) {
    TargetRecord* record = findRecord(target);
    if (!record)
        return;
    // An update in progress may hold these timers in its copy, so they are flagged before the list
    // forgets them.
    for (auto& timer : record->timers)
        timer->removed = true;
    record->timers.clear();
    if (record->update)
        removeUpdate(record);
    dropRecordIfEmpty(record);
}

// Flags everything before clearing the lists, so that when a callback calls this, the running
// update skips all that it had still to visit.
void Scheduler::unscheduleAll() {
    for (auto& record : _records) {
        for (auto& timer : record->timers)
            timer->removed = true;
        if (record->update)
            record->update->removed = true;
        record->removed = true;
    }
    _records.clear();
    _recordByTarget.clear();
    _updates.clear();
}

// Does nothing for a target with no record, and the request is not remembered. Timers of a paused
// target gather no time, since update does not run them.
void Scheduler::pauseTarget(void* target) {
    if (TargetRecord* record = findRecord(target))
        record->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    if (TargetRecord* record = findRecord(target))
        record->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
    TargetRecord* record = findRecord(target);
    return record && record->paused;
}

Scheduler::TargetRecord* Scheduler::findRecord(const void* target) const {
    auto it = _recordByTarget.find(target);
    return it == _recordByTarget.end() ? nullptr : it->second;
}

// The paused argument counts only for a new record. A target that already has one keeps its
// current state, whatever a later schedule call passes.
Scheduler::TargetRecord* Scheduler::findOrAddRecord(void* target, bool paused) {
    if (TargetRecord* record = findRecord(target))
        return record;
    auto record = std::make_shared<TargetRecord>();
    record->target = target;
    record->paused = paused;
    _records.push_back(record);
    _recordByTarget[target] = record.get();
    return record.get();
}

// Callers must not touch the record afterwards, as it may be gone. The map entry goes first
// because its key is read from the record, which erasing from _records can destroy. The pause
// state is lost with the record.
void Scheduler::dropRecordIfEmpty(TargetRecord* record) {
    if (!record->timers.empty() || record->update)
        return;
    record->removed = true;
    _recordByTarget.erase(record->target);
    _records.erase(
        std::find_if(_records.begin(), _records.end(),
                     [record](const std::shared_ptr<TargetRecord>& r) { return r.get() == record; }));
}

// ---- the frame

void Scheduler::update(float dt) {
    // A callback may release the last reference to the scheduler.
    const RefPtr<Scheduler> self(this);
    ++_frame;
    // Work on copies: callbacks change the lists. The copies keep removed entries alive, and removed entries
    // are skipped. A target that was paused when the update began stays out of it even if resumed meanwhile.
    std::vector<std::pair<std::shared_ptr<UpdateEntry>, bool>> updates;
    updates.reserve(_updates.size());
    for (const auto& entry : _updates)
        updates.emplace_back(entry, entry->record->paused);
    std::vector<std::pair<std::shared_ptr<TargetRecord>, bool>> records;
    records.reserve(_records.size());
    for (const auto& record : _records)
        records.emplace_back(record, record->paused);

    for (auto& [entry, pausedAtStart] : updates) {
        // The removed test has to come before the record is read, since a removed entry's record
        // pointer may no longer be valid. The pause flag is read again because an earlier callback
        // may have set it.
        if (pausedAtStart || entry->removed || entry->record->paused)
            continue;
        // Holds the function alive if the callback schedules its own update anew.
        std::shared_ptr<std::function<void(float)>> callback = entry->callback;
        (*callback)(dt);
    }

    for (auto& [record, pausedAtStart] : records) {
        if (pausedAtStart)
            continue;
        // Copied only when the target's turn comes, so timers added by earlier callbacks of this
        // update can be in it; the frame test below leaves them out.
        std::vector<std::shared_ptr<Timer>> timers = record->timers;
        for (auto& timer : timers) {
            // Removal or pausing concerns the whole target, so its remaining timers are skipped
            // too.
            if (record->removed || record->paused)
                break;
            if (!timer->removed && timer->frame != _frame)
                runTimer(*record, *timer, dt);
        }
    }
}

// Adds the frame time and fires as often as it covers. With delay 1, interval 0.5 and a dt of 2.1,
// the delay leaves 1.1 and fires once, then the loop fires at 0.6 and 0.1 left: three firings,
// with 0.1 kept for the next update.
void Scheduler::runTimer(TargetRecord& record, Timer& timer, float dt) {
    timer.elapsed += dt;
    if (timer.waitingForDelay) {
        if (timer.elapsed + kTimeEpsilon < timer.delay)
            return;
        timer.elapsed -= timer.delay;
        timer.waitingForDelay = false;
        // The callback is told the interval if there is one, otherwise the frame time.
        if (!fire(record, timer, timer.interval > 0 ? static_cast<float>(timer.interval) : dt))
            return;
        // An interval of 0 fires once per update, the delayed firing included.
        if (timer.interval <= 0) {
            timer.elapsed = 0;
            return;
        }
    } else if (timer.interval <= 0) {
        timer.elapsed = 0;
        fire(record, timer, dt);
        return;
    }
    // A callback may change the interval; re-read it on every round.
    while (timer.interval > 0 && timer.elapsed + kTimeEpsilon >= timer.interval) {
        // Subtracting instead of zeroing keeps the remainder, so late frames do not shift later
        // firings. This happens before the callback, so a pause during it leaves the uncounted
        // time to be used after resuming.
        timer.elapsed -= timer.interval;
        if (!fire(record, timer, static_cast<float>(timer.interval)))
            return;
    }
}

// Runs the callback once and tells runTimer whether it may go on. False means that the callback or
// the repeat limit removed the timer, or that the target was dropped or paused.
bool Scheduler::fire(TargetRecord& record, Timer& timer, float elapsed) {
    // With repeat 0 the count becomes 1, which exceeds 0, so the first firing is also the last.
    ++timer.fired;
    // The last firing removes the timer first, so that the callback can schedule the same key afresh.
    if (timer.repeat != REPEAT_FOREVER && timer.fired > timer.repeat)
        removeTimer(record.target, timer.selector, timer.key);
    // Timer and record can still be read after a removal because update holds shared copies of
    // both.
    std::shared_ptr<SchedulerFunc> callback = timer.callback;
    (*callback)(elapsed);
    return !timer.removed && !record.removed && !record.paused;
}

} // namespace engine
