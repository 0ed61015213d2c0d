/*
 * Checks the clock in its simulated mode, where time moves only through advance(), and in its real
 * mode, where it follows the system time. The clock is one shared instance, so each test first
 * sets a start with useSimulated() and depends on nothing an earlier test left.
 */
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <sys/time.h>

using namespace engine;

namespace {
struct ClockReading {
    long seconds;
    long microseconds;
};

// Fetches both parts in one call, so they belong to the same moment.
ClockReading read() {
    ClockReading r{};
    Clock::getInstance()->now(r.seconds, r.microseconds);
    return r;
}
} // namespace

TEST(PlatformClock, WholeSecondsAfterAdvanceFromEitherEndOfASecond) {
    struct Case {
        long startMicros;
        double advance;
        long seconds;
        long microseconds;
    };
    // The carry is checked on both sides of a second: 999000 + 1000 microseconds is exactly
    // 1000000 and must read as the next second with 0 left.
    const Case cases[] = {
        {0, 0.999, 1000, 999000},      // x.000 + 0.999 stays in second x
        {999000, 0.999, 1001, 998000}, // x.999 + 0.999 crosses into x + 1
        {999000, 0.001, 1001, 0},
        {0, 1.0, 1001, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start 1000." << c.startMicros << " + " << c.advance);
        Clock::getInstance()->useSimulated(1000, c.startMicros);
        Clock::getInstance()->advance(c.advance);
        ClockReading r = read();
        EXPECT_EQ(r.seconds, c.seconds);
        EXPECT_EQ(r.microseconds, c.microseconds);
    }
}

TEST(PlatformClock, AnHourOfSixtiethFramesEndsExactlyOnTheHour) {
    Clock* clock = Clock::getInstance();
    clock->useSimulated(500, 0);
    // A frame is 16666.67 microseconds. Cutting each of the 216000 steps to whole microseconds
    // would lose about 0.144 s over the hour.
    for (int i = 0; i < 60 * 3600; ++i)
        clock->advance(1.0 / 60.0);
    ClockReading r = read();
    EXPECT_EQ(r.seconds, 500 + 3600);
    EXPECT_EQ(r.microseconds, 0);
    EXPECT_DOUBLE_EQ(clock->nowSeconds(), 4100.0);
}

TEST(PlatformClock, SimulatedStartCarriesMicrosecondsAndGoesBackPastASecond) {
    Clock* clock = Clock::getInstance();
    // 1500000 microseconds are one whole second, carried into the seconds, and 500000 left over.
    clock->useSimulated(10, 1500000);
    ClockReading r = read();
    EXPECT_EQ(r.seconds, 11);
    EXPECT_EQ(r.microseconds, 500000);

    clock->useSimulated(10, 0);
    // 10 - 0.25 = 9.75: going back borrows a second, so the microseconds never turn negative.
    clock->advance(-0.25);
    r = read();
    EXPECT_EQ(r.seconds, 9);
    EXPECT_EQ(r.microseconds, 750000);

    // A new start forgets what was advanced before.
    clock->advance(5);
    clock->useSimulated(20, 0);
    EXPECT_EQ(read().seconds, 20);
}

TEST(PlatformClock, BadAdvanceIsLoggedAndIgnored) {
    Clock* clock = Clock::getInstance();
    clock->useSimulated(100, 0);
    LogCapture capture;
    clock->advance(std::numeric_limits<double>::quiet_NaN());
    clock->advance(std::numeric_limits<double>::infinity());
    // Finite, but far beyond what a count of seconds can hold, so it is refused like the other
    // two.
    clock->advance(1e300);
    EXPECT_EQ(capture.count("Clock: advance"), 3u);
    ClockReading r = read();
    EXPECT_EQ(r.seconds, 100);
    EXPECT_EQ(r.microseconds, 0);
}

TEST(PlatformClock, RealClockFollowsGettimeofdayAndIgnoresAdvance) {
    Clock* clock = Clock::getInstance();
    clock->useSimulated(5, 0);
    EXPECT_TRUE(clock->isSimulated());
    clock->useReal();
    EXPECT_FALSE(clock->isSimulated());

    LogCapture capture;
    clock->advance(3600);
    EXPECT_TRUE(capture.contains("real clock"));

    timeval tv{};
    gettimeofday(&tv, nullptr);
    ClockReading r = read();
    // The two readings are taken one after the other and may fall in different seconds, hence the
    // tolerance.
    EXPECT_NEAR(static_cast<double>(r.seconds), static_cast<double>(tv.tv_sec), 2.0);
    EXPECT_GE(r.microseconds, 0);
    EXPECT_LT(r.microseconds, 1000000);
}

TEST(PlatformClock, LocalTimeIsOfTheSimulatedTime) {
    // Fixes the time zone, so the expected hour does not depend on the machine.
    setenv("TZ", "UTC", 1);
    tzset();
    Clock* clock = Clock::getInstance();
    // 2001-09-09 01:46:40 UTC
    clock->useSimulated(1000000000, 0);
    // Half a second more must not round the seconds up to 41.
    clock->advance(0.5);
    std::tm t = clock->localTime();
    EXPECT_EQ(t.tm_year + 1900, 2001);
    EXPECT_EQ(t.tm_mon + 1, 9);
    EXPECT_EQ(t.tm_mday, 9);
    EXPECT_EQ(t.tm_hour, 1);
    EXPECT_EQ(t.tm_min, 46);
    EXPECT_EQ(t.tm_sec, 40);
}
