/*
 * Checks the queue that carries functions from other threads to the thread that calls
 * runPending(). performInEngineThread() only stores a function; runPending() runs, in order, those
 * stored before it began. The queue is one shared instance, so the fixture empties it around every
 * test.
 */
#include "engine/base/Log.h"
#include "engine/platform/EngineThreadQueue.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace engine;

namespace {
class PlatformEngineThreadQueue : public testing::Test {
protected:
    void SetUp() override { queue->clear(); }
    // Queued functions hold references to a test's local variables, so none may outlive the test
    // that queued them.
    void TearDown() override { queue->clear(); }
    EngineThreadQueue* queue = EngineThreadQueue::getInstance();
};
} // namespace

TEST_F(PlatformEngineThreadQueue, HandedOverFromAnotherThreadRunsOnTheNextRunInOrder) {
    std::vector<int> order;
    std::vector<std::thread::id> ranOn;
    std::thread producer([&] {
        for (int i = 0; i < 5; ++i)
            queue->performInEngineThread([&, i] {
                order.push_back(i);
                ranOn.push_back(std::this_thread::get_id());
            });
    });
    // After the join all five functions are queued, and the empty order shows that the producer
    // ran none of them itself.
    producer.join();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(queue->pendingCount(), 5u);

    queue->runPending();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    // The functions ran on the thread that called runPending(), not on the one that queued them.
    for (std::thread::id id : ranOn)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(queue->pendingCount(), 0u);
}

TEST_F(PlatformEngineThreadQueue, NeverRunsAtOnceEvenOnTheEngineThread) {
    bool ran = false;
    queue->performInEngineThread([&] { ran = true; });
    EXPECT_FALSE(ran);
    queue->runPending();
    EXPECT_TRUE(ran);
}

TEST_F(PlatformEngineThreadQueue, FunctionsQueuedWhileRunningWaitForTheNextCall) {
    std::vector<std::string> ran;
    queue->performInEngineThread([&] {
        ran.push_back("first");
        queue->performInEngineThread([&] {
            ran.push_back("queued by first");
            queue->performInEngineThread([&] { ran.push_back("queued by that"); });
        });
    });
    queue->performInEngineThread([&] { ran.push_back("second"); });

    // Only the two functions present at the start run. The one queued by "first" waits, so a
    // function that keeps queueing itself cannot hold up a frame for ever.
    queue->runPending();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue->pendingCount(), 1u);
    queue->runPending();
    EXPECT_EQ(ran.back(), "queued by first");
    queue->runPending();
    EXPECT_EQ(ran.back(), "queued by that");
    EXPECT_EQ(ran.size(), 4u);
}

TEST_F(PlatformEngineThreadQueue, ManyProducersKeepTheirOwnOrderAndLoseNothing) {
    constexpr int kProducers = 4;
    constexpr int kEach = 2000;
    std::vector<std::vector<int>> seen(kProducers); // touched only by the running (this) thread
    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&, p] {
            // p and i are captured by value, because the function runs later, when the loop has
            // moved on or ended.
            for (int i = 0; i < kEach; ++i)
                queue->performInEngineThread([&, p, i] { seen[p].push_back(i); });
            ++finished;
        });
    // A producer raises the counter only after its last hand-over, so the queue is emptied here
    // while it is still being filled.
    while (finished.load() < kProducers)
        queue->runPending(); // frames while the other threads hand work over
    for (std::thread& t : producers)
        t.join();
    // Takes what was queued after the last run in the loop; without it the final functions could
    // be missed.
    queue->runPending();

    for (int p = 0; p < kProducers; ++p) {
        ASSERT_EQ(seen[p].size(), static_cast<size_t>(kEach));
        // Order is promised within one producer only; how the producers mix is left open.
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(seen[p][i], i);
    }
}

TEST_F(PlatformEngineThreadQueue, AThrowingFunctionIsLoggedAndTheRestStillRun) {
    int ran = 0;
    queue->performInEngineThread([&] { ++ran; });
    // Placed between two counting functions, so a count of 2 proves that the run went on after the
    // exception.
    queue->performInEngineThread([] { throw std::runtime_error("broken handler"); });
    queue->performInEngineThread([&] { ++ran; });
    LogCapture capture;
    queue->runPending();
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(capture.contains("broken handler"));
}

TEST_F(PlatformEngineThreadQueue, ClearDropsWhatIsPendingAndEmptyFunctionsAreRefused) {
    int ran = 0;
    queue->performInEngineThread([&] { ++ran; });
    queue->clear();
    LogCapture capture;
    // Calling an empty std::function throws, so it is refused when queued rather than when run.
    queue->performInEngineThread(std::function<void()>());
    EXPECT_TRUE(capture.contains("empty function"));
    EXPECT_EQ(queue->pendingCount(), 0u);
    queue->runPending();
    EXPECT_EQ(ran, 0);
}
