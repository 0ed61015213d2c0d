/*
 * Serves the current time either from the system or from a simulated clock that moves only when
 * advance is called. The mutex guards the mode and the simulated time, and nowSeconds and
 * localTime both go through now, so they follow whichever clock is active.
 */
#include "engine/platform/Clock.h"

#include "engine/base/Log.h"

#include <cmath>
#include <sys/time.h>

namespace engine {

namespace {
constexpr int64_t kMicrosPerSecond = 1000000;

// Floor division, so that times before the epoch still have 0..999999 microseconds.
void split(int64_t micros, long& seconds, long& microseconds) {
    int64_t s = micros / kMicrosPerSecond;
    int64_t us = micros % kMicrosPerSecond;
    // C++ division rounds toward zero: -1 microsecond first gives 0 and -1, corrected here to
    // second -1 and 999999 microseconds.
    if (us < 0) {
        us += kMicrosPerSecond;
        --s;
    }
    seconds = static_cast<long>(s);
    microseconds = static_cast<long>(us);
}
} // namespace

Clock* Clock::getInstance() {
    static Clock instance;
    return &instance;
}

void Clock::now(long& seconds, long& microseconds) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_simulated) {
            // Rounds the running total, not each step. Sixty advances of 1/60 second make 1000000
            // microseconds, whereas rounding each to 16667 would make 1000020.
            split(_startMicros + std::llround(_advancedSeconds * kMicrosPerSecond), seconds, microseconds);
            return;
        }
    }
    timeval tv{};
    gettimeofday(&tv, nullptr);
    seconds = static_cast<long>(tv.tv_sec);
    microseconds = static_cast<long>(tv.tv_usec);
}

double Clock::nowSeconds() {
    long seconds = 0;
    long microseconds = 0;
    now(seconds, microseconds);
    return static_cast<double>(seconds) + static_cast<double>(microseconds) / kMicrosPerSecond;
}

std::tm Clock::localTime() {
    long seconds = 0;
    long microseconds = 0;
    now(seconds, microseconds);
    time_t t = static_cast<time_t>(seconds);
    std::tm result{};
    // Fills the caller's own struct, unlike localtime, whose result is shared between threads.
    localtime_r(&t, &result);
    return result;
}

void Clock::useSimulated(long seconds, long microseconds) {
    std::lock_guard<std::mutex> lock(_mutex);
    _simulated = true;
    _startMicros = static_cast<int64_t>(seconds) * kMicrosPerSecond + microseconds;
    // Each call starts a new simulation, dropping the time advanced in an earlier one.
    _advancedSeconds = 0.0;
}

// Negative steps within the limit are accepted and move the simulated time back.
void Clock::advance(double seconds) {
    // Far beyond any frame; keeps the microsecond count from overflowing.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e9) {
        log("Clock: advance(%g) ignored: out of range", seconds);
        return;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_simulated) {
        log("Clock: advance(%f) ignored: the real clock is in use", seconds);
        return;
    }
    _advancedSeconds += seconds;
}

void Clock::useReal() {
    std::lock_guard<std::mutex> lock(_mutex);
    _simulated = false;
}

bool Clock::isSimulated() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _simulated;
}

} // namespace engine
