// Hands functions from any thread to the engine thread. Nothing runs at the moment it is handed over, not
// even on the engine thread itself: the Director runs the queue at the start of each frame.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class EngineThreadQueue {
public:
    static EngineThreadQueue* getInstance();

    // Thread-safe; functions run in the order they were handed over. An empty function is refused (logged).
    void performInEngineThread(std::function<void()> function);
    // Runs, on the calling thread, everything queued before this call began. Functions queued while these run
    // wait for the next call. An exception from one function is logged and the others still run.
    void runPending();
    size_t pendingCount();
    // Drops everything not yet started.
    void clear();

private:
    EngineThreadQueue() = default;

    std::mutex _mutex;
    std::deque<std::function<void()>> _pending;
};

} // namespace engine
