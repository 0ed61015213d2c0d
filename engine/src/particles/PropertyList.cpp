/*
 * Reads the top-level dictionary of an XML property list into a map of strings and converts values
 * when they are asked for. parse replaces the earlier contents, and the getters then look keys up
 * in that map. Numbers are checked on access, so a malformed one surfaces as a log line and the
 * caller's fallback, not as a parse failure.
 */
#include "engine/particles/PropertyList.h"

#include "engine/base/Log.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

bool PropertyList::parse(const std::string& xml, std::string& error) {
    // Cleared before parsing, so a failed parse leaves the list empty instead of keeping old
    // values.
    _values.clear();
    pugi::xml_document document;
    // No entity or DOCTYPE expansion happens in pugixml, so an untrusted file cannot make it fetch anything.
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) {
        error =
            std::string("XML error at byte ") + std::to_string(result.offset) + ": " + result.description();
        return false;
    }
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "plist") != 0) {
        error = std::string("the root element is <") + root.name() + ">, not <plist>";
        return false;
    }
    const pugi::xml_node dict = root.child("dict");
    if (!dict) {
        error = "the <plist> holds no <dict>";
        return false;
    }
    // Pairs each key with the next element, passing over comments and text. Nested dictionaries
    // and arrays are skipped whole, and a repeated key keeps its last value.
    for (pugi::xml_node node = dict.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element || std::strcmp(node.name(), "key") != 0)
            continue;
        pugi::xml_node value = node.next_sibling();
        while (value && value.type() != pugi::node_element)
            value = value.next_sibling();
        if (!value)
            break;
        const char* kind = value.name();
        if (std::strcmp(kind, "true") == 0)
            _values[node.child_value()] = "1";
        else if (std::strcmp(kind, "false") == 0)
            _values[node.child_value()] = "0";
        else if (std::strcmp(kind, "dict") != 0 && std::strcmp(kind, "array") != 0 &&
                 std::strcmp(kind, "key") != 0)
            _values[node.child_value()] = value.child_value();
        // A key directly followed by another key has no value. Staying on it lets the loop reach
        // the second one as a key in its own right.
        if (std::strcmp(kind, "key") != 0)
            node = value;
    }
    return true;
}

float PropertyList::getFloat(const std::string& key, float fallback) const {
    auto it = _values.find(key);
    if (it == _values.end())
        return fallback;
    const char* text = it->second.c_str();
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text, &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r'))
        ++end;
    // The whole text must be a finite number, apart from trailing whitespace: "12px" and "1e99"
    // both give the fallback.
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(value)) {
        log("PropertyList: the value of \"%s\" is not a number (\"%s\")", key.c_str(), text);
        return fallback;
    }
    return value;
}

// Goes through float, so fractions are cut toward zero (2.9 gives 2) and whole numbers above
// 16777216 may be rounded.
int PropertyList::getInt(const std::string& key, int fallback) const {
    const float value = getFloat(key, static_cast<float>(fallback));
    // Clamped first: converting an out-of-range float to int is undefined.
    if (value >= 2147483520.0f)
        return 2147483520;
    if (value <= -2147483520.0f)
        return -2147483520;
    return static_cast<int>(value);
}

std::string PropertyList::getString(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::string() : it->second;
}

} // namespace engine
