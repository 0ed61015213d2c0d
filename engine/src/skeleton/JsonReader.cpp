/*
 * Turns members of parsed JSON objects into C++ values, checking the type before each conversion.
 * The typed getters share one path: find treats a missing member and a JSON null alike, so both
 * give the fallback, while a present value of the wrong type goes to fault, which throws and ends
 * the read. Whole numbers are read as floating point and pass through wholeNumber, which rejects
 * fractions and values an int cannot hold. The name lookups at the end are linear searches that
 * return -1 when nothing matches.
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
// Builds the place shown in a message: `bones` and the key `x` give bones "x", and an empty place
// leaves just the quoted key.
std::string member(const std::string& where, const char* key) {
    return where.empty() ? std::string("\"") + key + "\"" : where + " \"" + key + "\"";
}

} // namespace

// The range test has to come before the cast, because converting a double outside int's range is
// undefined behaviour. 3.0 gives 3; 3.5, NaN and infinities return false and leave `out`
// untouched.
bool wholeNumber(double value, int& out) {
    if (!std::isfinite(value) || std::floor(value) != value || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(value);
    return true;
}

void JsonReader::fault(const std::string& where, const std::string& what) const {
    throw JsonFault{where.empty() ? what : where + ": " + what};
}

void JsonReader::skip(const std::string& where, const std::string& what) const {
    log("skeleton \"%s\": %s: %s", _fileName.c_str(), where.c_str(), what.c_str());
}

// The pointer leads into the document itself, so it must not outlive the document. On a value that
// is not an object the lookup finds nothing and the result is null.
const Json* JsonReader::find(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

const Json& JsonReader::object(const Json& value, const std::string& where) const {
    if (!value.is_object())
        fault(where, std::string("expected an object, got ") + value.type_name());
    return value;
}

float JsonReader::number(const Json& object, const char* key, float fallback,
                         const std::string& where) const {
    const Json* value = find(object, key);
    if (!value)
        return fallback;
    if (!value->is_number())
        fault(member(where, key), std::string("expected a number, got ") + value->type_name());
    return value->get<float>();
}

int JsonReader::integer(const Json& object, const char* key, int fallback, const std::string& where) const {
    const Json* value = find(object, key);
    if (!value)
        return fallback;
    int whole = 0;
    // The type is tested first because get<double> on a string would throw the library's own
    // exception instead of JsonFault. A value written as 2.0 is accepted as 2.
    if (!value->is_number() || !wholeNumber(value->get<double>(), whole))
        fault(member(where, key), "expected a whole number");
    return whole;
}

bool JsonReader::boolean(const Json& object, const char* key, bool fallback, const std::string& where) const {
    const Json* value = find(object, key);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        fault(member(where, key), std::string("expected true or false, got ") + value->type_name());
    return value->get<bool>();
}

std::string JsonReader::text(const Json& object, const char* key, const std::string& fallback,
                             const std::string& where) const {
    const Json* value = find(object, key);
    if (!value)
        return fallback;
    if (!value->is_string())
        fault(member(where, key), std::string("expected a string, got ") + value->type_name());
    return value->get<std::string>();
}

void JsonReader::color(const Json& object, const char* key, float* rgba, const std::string& where) const {
    if (!find(object, key))
        return;
    std::string hex = text(object, key, "", where);
    // The cast matters because isxdigit is undefined for negative char values. all_of is true for
    // an empty string, so it is the length test that rejects that one.
    bool digits = std::all_of(hex.begin(), hex.end(),
                              [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!digits || (hex.size() != 8 && hex.size() != 6))
        fault(member(where, key), "\"" + hex + "\" is not a colour (rrggbbaa in hex)");
    // Two digits make one channel: "ff8000" gives 1, 128/255 and 0, and alpha becomes 1 because
    // its pair would start at position 6, past the end.
    for (size_t i = 0; i < 4; ++i)
        rgba[i] = i * 2 < hex.size() ? std::strtol(hex.substr(i * 2, 2).c_str(), nullptr, 16) / 255.f : 1.f;
}

std::vector<float> JsonReader::numbers(const Json& object, const char* key, const std::string& where) const {
    std::vector<float> out;
    const Json* value = find(object, key);
    if (!value)
        return out;
    if (!value->is_array())
        fault(member(where, key), std::string("expected an array, got ") + value->type_name());
    // A null inside the array is a fault, unlike a null member, which counts as absent.
    for (const Json& item : *value) {
        if (!item.is_number())
            fault(member(where, key), std::string("expected numbers, found ") + item.type_name());
        out.push_back(item.get<float>());
    }
    return out;
}

std::vector<int> JsonReader::integers(const Json& object, const char* key, const std::string& where) const {
    std::vector<int> out;
    // Elements arrive as floats, which hold whole numbers exactly up to 16777216.
    for (float value : numbers(object, key, where)) {
        int whole = 0;
        if (!wholeNumber(value, whole))
            fault(member(where, key), "expected whole numbers");
        out.push_back(whole);
    }
    return out;
}

int SkeletonNames::boneIndex(const std::string& name) const {
    auto it = std::find(bones.begin(), bones.end(), name);
    return it == bones.end() ? -1 : static_cast<int>(it - bones.begin());
}

int SkeletonNames::slotIndex(const std::string& name) const {
    auto it = std::find(slots.begin(), slots.end(), name);
    return it == slots.end() ? -1 : static_cast<int>(it - slots.begin());
}

} // namespace engine
