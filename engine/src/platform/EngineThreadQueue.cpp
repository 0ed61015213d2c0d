/*
 * Functions handed to performInEngineThread wait in one shared deque until runPending takes them
 * out and calls them in the order they came, on the thread that calls runPending. One mutex guards
 * the deque in each method that touches it, but no function runs while it is held.
 */
#include "engine/platform/EngineThreadQueue.h"

#include "engine/base/Log.h"

#include <exception>

namespace engine {

EngineThreadQueue* EngineThreadQueue::getInstance() {
    static EngineThreadQueue instance;
    return &instance;
}

void EngineThreadQueue::performInEngineThread(std::function<void()> function) {
    if (!function) {
        log("EngineThreadQueue: empty function refused");
        return;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _pending.push_back(std::move(function));
}

void EngineThreadQueue::runPending() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The swap bounds the work: a function queued by one of this batch waits for the next
        // runPending.
        batch.swap(_pending);
    }
    // Run without the lock so that the functions can queue more.
    for (std::function<void()>& function : batch) {
        try {
            function();
        } catch (const std::exception& e) {
            log("EngineThreadQueue: a handed-over function threw: %s", e.what());
        } catch (...) {
            log("EngineThreadQueue: a handed-over function threw");
        }
    }
}

size_t EngineThreadQueue::pendingCount() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _pending.size();
}

void EngineThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _pending.clear();
}

} // namespace engine
