/*
 * Provides Android's log call on top of the engine's own log, formatting the message first and
 * passing it on with a mapped priority.
 */
#include "engine/platform/AndroidLog.h"

#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {
engine::LogPriority toEnginePriority(int prio) {
    if (prio <= ANDROID_LOG_VERBOSE)
        return engine::LogPriority::Verbose;
    if (prio >= ANDROID_LOG_ERROR)
        return engine::LogPriority::Error;
    // Relies on the engine's priorities between Verbose and Error having the same numbers as
    // Android's.
    return static_cast<engine::LogPriority>(prio);
}
} // namespace

extern "C" int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
    std::string text;
    if (fmt) {
        va_list args;
        va_start(args, fmt);
        va_list copy;
        // Measuring uses up an argument list, so it works on a copy and the original remains for
        // the real formatting.
        va_copy(copy, args);
        int n = vsnprintf(nullptr, 0, fmt, copy);
        va_end(copy);
        if (n > 0) {
            text.resize(static_cast<size_t>(n));
            vsnprintf(text.data(), text.size() + 1, fmt, args);
        }
        va_end(args);
    }
    // Passed through "%s" so that percent signs in the finished text are not read as formats.
    engine::logWithTag(toEnginePriority(prio), tag ? tag : "", "%s", text.c_str());
    return static_cast<int>(text.size());
}
