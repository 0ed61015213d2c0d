// Typed reading of one object of a layout document, over the shared JSON reads. A field that is there but of
// the wrong kind is a fault, thrown as JsonFault with the place (the node path or timeline entry) and the
// field named; a field that is missing gives the fallback. The faults stay inside the loader, which turns
// them into one logged message.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include "../base/JsonReader.h"

#include <string>

namespace engine {
namespace ui {

class DocumentFields {
public:
    // `place` names the object in messages, such as: node "root/panel/btn_home".
    DocumentFields(const Json& object, std::string place);

    const std::string& place() const { return _place; }
    const Json& object() const { return _object; }
    bool has(const char* key) const { return _object.contains(key); }
    [[noreturn]] void fail(const char* key, const std::string& expected) const;
    // A fault when the field is missing.
    void require(const char* key, const std::string& expected) const;

    float number(const char* key, float fallback) const;
    int integer(const char* key, int fallback) const;
    bool boolean(const char* key, bool fallback) const;
    std::string string(const char* key, const std::string& fallback = "") const;
    Vec2 vec2(const char* key, const Vec2& fallback) const;
    // A pair, or one number for both.
    Vec2 pairOrNumber(const char* key, const Vec2& fallback) const;
    Size size(const char* key, const Size& fallback) const;
    uint8_t byte(const char* key, uint8_t fallback) const;
    Color3B color3(const char* key, const Color3B& fallback) const;
    // Three or four bytes; the alpha defaults to 255.
    Color4B color4(const char* key, const Color4B& fallback) const;
    // An object field; null when it is missing.
    const Json* objectField(const char* key) const;
    const Json* arrayField(const char* key) const;

private:
    const Json& _object;
    std::string _place;
};

} // namespace ui
} // namespace engine
