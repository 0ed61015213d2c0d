// The engine log: printf-style lines, written to stderr and to any capture sink a test installs.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

// Writes one line at info priority with no tag.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes one line at the given priority under a tag (the Android log's shape).
void logWithTag(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

struct LogLine {
    LogPriority priority;
    std::string tag;
    std::string text;
};

// Collects every line logged while it lives; nests, innermost first is not special: all captures see all
// lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return _lines; }
    // Safe while other threads log; lines() is not.
    bool contains(const std::string& fragment) const;
    size_t count(const std::string& fragment) const;
    void clear() { _lines.clear(); }

private:
    friend void emitLogLine(LogPriority, const char*, const std::string&);
    std::vector<LogLine> _lines;
};

// Turns stderr echo off or on (benchmarks and quiet runs).
void setLogEcho(bool echo);

} // namespace engine

// Debug assertion: logs "<message> function:<f> line:<l>" and goes on.
#define ENGINE_ASSERT(cond, msg)                                                                             \
    do {                                                                                                     \
        if (!(cond))                                                                                         \
            ::engine::log("%s function:%s line:%d", (msg), __FUNCTION__, __LINE__);                          \
    } while (0)
