/*
 * Calls __android_log_print and reads back what reached the engine's log through a LogCapture,
 * checking priority, tag and formatted text.
 */
#include "engine/base/Log.h"
#include "engine/platform/AndroidLog.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(PlatformAndroidLog, FormatsAndReachesTheEngineLogWithTagAndPriority) {
    struct Case {
        int prio;
        LogPriority expected;
    };
    // The two ends have no equal in the expected values: UNKNOWN arrives as Verbose and FATAL as
    // Error.
    const Case cases[] = {
        {ANDROID_LOG_UNKNOWN, LogPriority::Verbose}, {ANDROID_LOG_VERBOSE, LogPriority::Verbose},
        {ANDROID_LOG_DEBUG, LogPriority::Debug},     {ANDROID_LOG_INFO, LogPriority::Info},
        {ANDROID_LOG_WARN, LogPriority::Warn},       {ANDROID_LOG_ERROR, LogPriority::Error},
        {ANDROID_LOG_FATAL, LogPriority::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prio);
        // A new capture for each case, so exactly one line is expected every time.
        LogCapture capture;
        int n = __android_log_print(c.prio, "main", "%s %d onKeyPressed", "operator()", 6);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].priority, c.expected);
        EXPECT_EQ(capture.lines()[0].tag, "main");
        EXPECT_EQ(capture.lines()[0].text, "operator() 6 onKeyPressed");
        // The return value is the length of the formatted text: 10 + 1 + 1 + 1 + 12 = 25
        // characters.
        EXPECT_EQ(n, 25);
    }
}

TEST(PlatformAndroidLog, NullTagAndEmptyMessage) {
    LogCapture capture;
    // A null tag arrives as an empty string, and an empty message still makes a line.
    __android_log_print(ANDROID_LOG_ERROR, nullptr, "%s", "");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].tag, "");
    EXPECT_EQ(capture.lines()[0].text, "");
}
