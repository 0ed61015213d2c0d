/*
 * Formats printf-style messages and sends each finished line to stderr, if echo is on, and to
 * every registered capture. log and logWithTag build the text before taking the lock and then call
 * emitLogLine, which does the writing. One mutex guards the echo flag, the list of captures and
 * the lines they hold, so a thread may log while another creates, queries or destroys a capture.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex gLogMutex;
std::vector<LogCapture*> gCaptures;
bool gEcho = true;

// Measures with one vsnprintf and writes with a second. The first uses up the va_list it is given,
// hence the copy. Empty output or a format error (n <= 0) gives an empty string.
std::string formatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0)
        return {};
    std::string text(static_cast<size_t>(n), '\0');
    // The + 1 counts the terminator, which lands on the string's own.
    vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}
} // namespace

void emitLogLine(LogPriority priority, const char* tag, const std::string& text) {
    std::lock_guard<std::mutex> lock(gLogMutex);
    if (gEcho) {
        if (tag && *tag)
            fprintf(stderr, "[%s] %s\n", tag, text.c_str());
        else
            fprintf(stderr, "%s\n", text.c_str());
    }
    for (LogCapture* capture : gCaptures)
        capture->_lines.push_back({priority, tag ? tag : "", text});
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    emitLogLine(LogPriority::Info, "", text);
}

void logWithTag(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    emitLogLine(priority, tag, text);
}

void setLogEcho(bool echo) {
    std::lock_guard<std::mutex> lock(gLogMutex);
    gEcho = echo;
}

LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(gLogMutex);
    gCaptures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(gLogMutex);
    gCaptures.erase(std::remove(gCaptures.begin(), gCaptures.end(), this), gCaptures.end());
}

bool LogCapture::contains(const std::string& fragment) const {
    return count(fragment) > 0;
}

size_t LogCapture::count(const std::string& fragment) const {
    // Lines may come from another thread while a test reads.
    std::lock_guard<std::mutex> lock(gLogMutex);
    return static_cast<size_t>(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& line) {
        return line.text.find(fragment) != std::string::npos;
    }));
}

} // namespace engine
