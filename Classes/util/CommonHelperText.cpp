// CommonHelper's numbers, dates and text: the same as UtilSet's, plus splitEdges.
#include "util/CommonHelper.h"

// This forwarder and those below down to atos keep no state and check nothing, so a change in
// behaviour belongs in UtilSet, where it also reaches that class's direct callers.
bool CommonHelper::percentToDo(float percent) {
    return UtilSet::getInstance()->percentToDo(percent);
}

// The one forwarder whose name differs from its target: it calls UtilSet's random.
int CommonHelper::randomI(int min, int max) {
    return UtilSet::getInstance()->random(min, max);
}

float CommonHelper::randomF(float min, float max, float digits) {
    return UtilSet::getInstance()->randomF(min, max, digits);
}

std::string CommonHelper::getCurrentTimeFormat(const std::string& format) {
    return UtilSet::getInstance()->getCurrentTimeFormat(format);
}

CommonHelper::kDate CommonHelper::currentTimeDate() {
    return UtilSet::getInstance()->currentTimeDate();
}

int64_t CommonHelper::currentTimeMillis() {
    return UtilSet::getInstance()->currentTimeMillis();
}

std::string CommonHelper::currentTimeMillisString() {
    return UtilSet::getInstance()->currentTimeMillisString();
}

std::string CommonHelper::convertToDateFormat(const kDate& date, const std::string& format) {
    return UtilSet::getInstance()->convertToDateFormat(date, format);
}

CommonHelper::kDate CommonHelper::convertToDate(int64_t milliseconds, int hours) {
    return UtilSet::getInstance()->convertToDate(milliseconds, hours);
}

long CommonHelper::absDay(const kDate& date) {
    return UtilSet::getInstance()->absDay(date);
}

std::vector<std::string> CommonHelper::split(const std::string& text, const std::string& delimiter) {
    return UtilSet::getInstance()->split(text, delimiter);
}

std::string CommonHelper::atos(int64_t value) {
    return UtilSet::getInstance()->atos(value);
}

// Both edges are sets of characters, not whole strings. The search starts from the last character
// found in the left set, then takes the first one after it from the right set: "[a][b]" with "["
// and "]" finds 3 and 5, and the length 5 - 3 - 1 = 1 gives "b".
std::string CommonHelper::splitEdges(const std::string& text, const std::string& left,
                                     const std::string& right) {
    const size_t start = text.find_last_of(left);
    if (start == std::string::npos)
        return "";
    const size_t end = text.find_first_of(right, start + 1);
    if (end == std::string::npos)
        return "";
    // The length takes off the size of the right set, not one character: a set of several characters
    // shortens the piece, down to nothing.
    const long length = static_cast<long>(end) - static_cast<long>(start) - static_cast<long>(right.size());
    // The length is signed so that it can fall to zero or below and be caught here, where an
    // unsigned one would wrap to a huge count. Adjacent edges, as in "[]", also end here.
    if (length <= 0)
        return "";
    return text.substr(start + 1, static_cast<size_t>(length));
}
