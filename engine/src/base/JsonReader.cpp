/*
 * Parses JSON text and reads typed values out of it for the engine's loaders, with messages that
 * say where a problem lies. parse checks the raw text against the limits, then parses it, and
 * reports failure by a log line and false. The getters go through find, so a missing or null
 * member gives the fallback or an empty result, while one of the wrong type throws JsonFault by
 * way of fault().
 */
#include "JsonReader.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// 1-based line and column of a byte offset.
void lineAndColumn(const std::string& text, size_t offset, size_t& line, size_t& column) {
    line = 1;
    column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// Where the text goes beyond kMaxJsonDepth or kMaxJsonMembers, and how; npos when it stays inside both.
size_t beyondLimits(const std::string& text, std::string& what) {
    struct Level {
        bool object;
        size_t members;
    };
    // One entry for each bracket still open, the innermost last.
    std::vector<Level> levels;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string. Brackets and commas inside strings don't count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{') {
            // Members are counted by their commas, so the count starts at 1: an object with two
            // commas holds three members.
            levels.push_back({c == '{', 1});
            if (levels.size() > kMaxJsonDepth) {
                what = "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
                return i;
            }
        } else if ((c == ']' || c == '}') && !levels.empty()) {
            // Whether the bracket fits its opener isn't checked here; Json::parse reports a
            // mismatch.
            levels.pop_back();
        } else if (c == ',' && !levels.empty() && levels.back().object &&
                   ++levels.back().members > kMaxJsonMembers) {
            what = "has an object of more than " + std::to_string(kMaxJsonMembers) + " members";
            return i;
        }
    }
    return std::string::npos;
}

} // namespace

// The range is tested before the cast because converting a double outside int's range is
// undefined. 3.0 gives 3, while 3.5 and 3e9 fail and leave out unchanged.
bool wholeNumber(double value, int& out) {
    if (!std::isfinite(value) || std::floor(value) != value || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(value);
    return true;
}

bool floatNumber(const Json& value, float& out) {
    if (!value.is_number())
        return false;
    const double number = value.get<double>();
    // Compared as a double, before narrowing: 1e39 is finite there but lies beyond a float.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(number);
    return true;
}

bool JsonReader::parse(const std::string& text, Json& out) const {
    // Loaders may pass empty text for a file they couldn't find, hence the wording of the message.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        log("missing or empty");
        return false;
    }
    size_t line = 0, column = 0;
    std::string beyond;
    // Working on the raw text refuses a document beyond the limits before any value is built from
    // it.
    const size_t at = beyondLimits(text, beyond);
    if (at != std::string::npos) {
        lineAndColumn(text, at, line, column);
        log(beyond + " at line " + std::to_string(line) + ", column " + std::to_string(column));
        return false;
    }
    // parse_error derives from Json::exception, so its handler must come first; the other way
    // round, the line and column would be lost.
    try {
        // Assigned only after the whole text has parsed, so a failed parse leaves out as it was.
        out = Json::parse(text);
        return true;
    } catch (const Json::parse_error& error) {
        // The error's byte counts from 1 and points at the character that did not fit.
        lineAndColumn(text, error.byte > 0 ? error.byte - 1 : 0, line, column);
        log("not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
            error.what());
    } catch (const Json::exception& error) { // a number beyond a double
        log(std::string("not valid JSON: ") + error.what());
    } catch (const std::bad_alloc&) {
        log("not valid JSON: too large to hold");
    }
    return false;
}

void JsonReader::log(const std::string& message) const {
    // The message goes in as an argument, not as the format, because it can quote file content
    // with percent signs. The qualifier is needed since the member function hides engine::log.
    engine::log("%s \"%s\": %s", _loader, _fileName.c_str(), message.c_str());
}

void JsonReader::skip(const std::string& where, const std::string& what) const {
    log(where.empty() ? what : where + ": " + what);
}

// Never returns, and the getters rely on that: after a failed check they would otherwise go on to
// read a value of the wrong type.
void JsonReader::fault(const std::string& where, const std::string& what) {
    throw JsonFault{where.empty() ? what : where + ": " + what};
}

std::string JsonReader::member(const std::string& where, const char* key) {
    return where.empty() ? std::string("\"") + key + "\"" : where + " \"" + key + "\"";
}

const char* JsonReader::kind(const Json& value) {
    if (value.is_string())
        return "text";
    if (value.is_boolean())
        return "true or false";
    if (value.is_number())
        return "a number";
    if (value.is_array())
        return "a list";
    if (value.is_object())
        return "an object";
    return "null";
}

// Makes null equal to absent for the getters. The pointer leads into the given object and lasts
// only as long as that member does.
const Json* JsonReader::find(const Json& object, const char* key) {
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

const Json& JsonReader::object(const Json& value, const std::string& where) {
    if (!value.is_object())
        fault(where, std::string("expected an object, got ") + kind(value));
    return value;
}

const Json& JsonReader::list(const Json& object, const char* key, const std::string& where) {
    // Static because the method returns a reference, which must stay valid after the call when the
    // list is missing.
    static const Json empty = Json::array();
    const Json* value = find(object, key);
    if (!value)
        return empty;
    if (!value->is_array())
        fault(member(where, key), std::string("expected a list, got ") + kind(*value));
    return *value;
}

float JsonReader::number(const Json& object, const char* key, float fallback, const std::string& where) {
    const Json* value = find(object, key);
    if (!value)
        return fallback;
    float out = 0;
    // Tested apart from the range, so that text and an oversized number get different messages.
    if (!value->is_number())
        fault(member(where, key), std::string("expected a number, got ") + kind(*value));
    if (!floatNumber(*value, out))
        fault(member(where, key),
              "expected a number, got " + value->dump() + ", beyond the range of a float");
    return out;
}

int JsonReader::integer(const Json& object, const char* key, int fallback, const std::string& where) {
    const Json* value = find(object, key);
    if (!value)
        return fallback;
    if (!value->is_number())
        fault(member(where, key), std::string("expected a whole number, got ") + kind(*value));
    int whole = 0;
    // Going through a double lets 2.0 pass as 2, while 2.5 is a fault.
    if (!wholeNumber(value->get<double>(), whole))
        fault(member(where, key), "expected a whole number, got a number (" + value->dump() + ")");
    return whole;
}

bool JsonReader::boolean(const Json& object, const char* key, bool fallback, const std::string& where) {
    const Json* value = find(object, key);
    if (!value)
        return fallback;
    // Numbers aren't converted: 0 or 1 is a fault here.
    if (!value->is_boolean())
        fault(member(where, key), std::string("expected true or false, got ") + kind(*value));
    return value->get<bool>();
}

std::string JsonReader::text(const Json& object, const char* key, const std::string& fallback,
                             const std::string& where) {
    const Json* value = find(object, key);
    if (!value)
        return fallback;
    if (!value->is_string())
        fault(member(where, key), std::string("expected text, got ") + kind(*value));
    return value->get<std::string>();
}

// Without the member rgba keeps what the caller put there, so defaults are set before the call.
void JsonReader::color(const Json& object, const char* key, float* rgba, const std::string& where) {
    if (!find(object, key))
        return;
    std::string hex = text(object, key, "", where);
    // The cast is needed because isxdigit is undefined for negative char values, which bytes
    // outside ASCII can give. An empty string passes this test and fails on its length.
    bool digits = std::all_of(hex.begin(), hex.end(),
                              [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!digits || (hex.size() != 8 && hex.size() != 6))
        fault(member(where, key), "\"" + hex + "\" is not a colour (rrggbbaa in hex)");
    // Two digits make one channel, divided by 255. "ff8000" gives 1, about 0.502 and 0; its fourth
    // pair would start past the end, so alpha becomes 1.
    for (size_t i = 0; i < 4; ++i)
        rgba[i] = i * 2 < hex.size() ? std::strtol(hex.substr(i * 2, 2).c_str(), nullptr, 16) / 255.f : 1.f;
}

std::vector<float> JsonReader::numbers(const Json& object, const char* key, const std::string& where) {
    std::vector<float> out;
    const Json* value = find(object, key);
    if (!value)
        return out;
    if (!value->is_array())
        fault(member(where, key), std::string("expected a list, got ") + kind(*value));
    out.reserve(value->size());
    for (const Json& item : *value) {
        float number = 0;
        // A null inside the list is a fault, though a null in place of the whole list counts as
        // absent.
        if (!floatNumber(item, number))
            fault(member(where, key),
                  std::string("expected numbers, found ") + (item.is_number() ? item.dump() : kind(item)));
        out.push_back(number);
    }
    return out;
}

std::vector<int> JsonReader::integers(const Json& object, const char* key, const std::string& where) {
    std::vector<int> out;
    // Type and range faults come from numbers(); only the test for whole values is added here.
    for (float value : numbers(object, key, where)) {
        int whole = 0;
        if (!wholeNumber(value, whole))
            fault(member(where, key), "expected whole numbers");
        out.push_back(whole);
    }
    return out;
}

} // namespace engine
