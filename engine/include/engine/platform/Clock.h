// The wall clock: gettimeofday by default, or a simulated clock that only moves when told to, so that
// anything measured in wall-clock seconds can be driven frame by frame.
#pragma once

#include <cstdint>
#include <ctime>
#include <mutex>

namespace engine {

class Clock {
public:
    static Clock* getInstance();

    // Wall time split like gettimeofday: whole seconds since the epoch and 0..999999 microseconds.
    void now(long& seconds, long& microseconds);
    double nowSeconds();
    // Broken-down local time of now().
    std::tm localTime();

    // Switches to a simulated clock standing at the given time (microseconds outside 0..999999 carry over).
    void useSimulated(long seconds, long microseconds);
    // Moves the simulated clock, rounded to the microsecond; negative values move it back.
    void advance(double seconds);
    void useReal();
    bool isSimulated();

private:
    Clock() = default;

    std::mutex _mutex;
    bool _simulated = false;
    int64_t _startMicros = 0; // since the epoch
    // Summed before rounding, so that many small steps (1/60 s) do not drift by a rounding error each.
    double _advancedSeconds = 0.0;
};

} // namespace engine
