/*
 * Reads typed fields from one JSON object and reports a bad one by its place in the document.
 * Readers with a fallback return it when the key is absent, and treat a present value of the wrong
 * shape as a fault, not as absent. Single values go to JsonReader, while pairs, sizes, bytes,
 * colours and nested values are checked here before conversion.
 */
#include "DocumentFields.h"

#include <cmath>
#include <cstdint>

namespace engine {
namespace ui {

namespace {
bool isFiniteNumber(const Json& value) {
    float number = 0;
    return floatNumber(value, number);
}

bool isByte(const Json& value) {
    // The type is tested first, so 5.0 or a string is refused before get runs. The range test
    // keeps 256 from wrapping to 0 in a later byte conversion.
    return value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() <= 255;
}
} // namespace

DocumentFields::DocumentFields(const Json& object, std::string place)
    : _object(object), _place(std::move(place)) {}

// The readers go straight on to convert the value after calling this, so they rely on it not
// returning.
void DocumentFields::fail(const char* key, const std::string& expected) const {
    JsonReader::fault(JsonReader::member(_place, key), "expected " + expected);
}

void DocumentFields::require(const char* key, const std::string& expected) const {
    if (!has(key))
        JsonReader::fault(JsonReader::member(_place, key), "missing, expected " + expected);
}

float DocumentFields::number(const char* key, float fallback) const {
    return JsonReader::number(_object, key, fallback, _place);
}

int DocumentFields::integer(const char* key, int fallback) const {
    return JsonReader::integer(_object, key, fallback, _place);
}

bool DocumentFields::boolean(const char* key, bool fallback) const {
    return JsonReader::boolean(_object, key, fallback, _place);
}

std::string DocumentFields::string(const char* key, const std::string& fallback) const {
    return JsonReader::text(_object, key, fallback, _place);
}

Vec2 DocumentFields::vec2(const char* key, const Vec2& fallback) const {
    if (!has(key))
        return fallback;
    const auto& value = _object.at(key);
    // Type and length are tested before the elements, so indexing never reaches past a shorter
    // array.
    if (!value.is_array() || value.size() != 2 || !isFiniteNumber(value[0]) || !isFiniteNumber(value[1]))
        fail(key, "an array of two numbers");
    return Vec2(value[0].get<float>(), value[1].get<float>());
}

Vec2 DocumentFields::pairOrNumber(const char* key, const Vec2& fallback) const {
    // A single 2 means 2 for both parts; an array falls through to vec2.
    if (has(key) && isFiniteNumber(_object.at(key))) {
        const float both = _object.at(key).get<float>();
        return Vec2(both, both);
    }
    // Caught here because the message from vec2 would not say that a single number is also
    // accepted.
    if (has(key) && !_object.at(key).is_array())
        fail(key, "a number or an array of two numbers");
    return vec2(key, fallback);
}

Size DocumentFields::size(const char* key, const Size& fallback) const {
    // The fallback passes through the same test, so a negative one faults even when the key is
    // absent.
    Vec2 pair = vec2(key, Vec2(fallback.width, fallback.height));
    if (pair.x < 0 || pair.y < 0)
        fail(key, "a width and a height of 0 or more");
    return Size(pair.x, pair.y);
}

uint8_t DocumentFields::byte(const char* key, uint8_t fallback) const {
    if (!has(key))
        return fallback;
    const auto& value = _object.at(key);
    if (!isByte(value))
        fail(key, "an integer from 0 to 255");
    return value.get<uint8_t>();
}

Color3B DocumentFields::color3(const char* key, const Color3B& fallback) const {
    if (!has(key))
        return fallback;
    const auto& value = _object.at(key);
    if (!value.is_array() || value.size() != 3 || !isByte(value[0]) || !isByte(value[1]) || !isByte(value[2]))
        fail(key, "an array of three integers from 0 to 255");
    return Color3B(value[0].get<uint8_t>(), value[1].get<uint8_t>(), value[2].get<uint8_t>());
}

Color4B DocumentFields::color4(const char* key, const Color4B& fallback) const {
    if (!has(key))
        return fallback;
    const auto& value = _object.at(key);
    const bool shaped = value.is_array() && (value.size() == 3 || value.size() == 4);
    // Starting from the shape keeps the loop from running on a value that is not an array of the
    // right length; it also stops at the first bad element.
    bool bytes = shaped;
    for (size_t i = 0; bytes && i < value.size(); ++i)
        bytes = isByte(value[i]);
    if (!bytes)
        fail(key, "an array of three or four integers from 0 to 255");
    // Three numbers mean an opaque colour: 10, 20, 30 gets an alpha of 255.
    return Color4B(value[0].get<uint8_t>(), value[1].get<uint8_t>(), value[2].get<uint8_t>(),
                   value.size() == 4 ? value[3].get<uint8_t>() : 255);
}

// Null means the key is absent, while a value of another type faults. The pointer leads into the
// held object, so it must not outlive it.
const Json* DocumentFields::objectField(const char* key) const {
    if (!has(key))
        return nullptr;
    const auto& value = _object.at(key);
    if (!value.is_object())
        fail(key, "an object");
    return &value;
}

const Json* DocumentFields::arrayField(const char* key) const {
    if (!has(key))
        return nullptr;
    // An empty array is returned as it is, so callers can tell it from an absent key.
    const auto& value = _object.at(key);
    if (!value.is_array())
        fail(key, "an array");
    return &value;
}

} // namespace ui
} // namespace engine
