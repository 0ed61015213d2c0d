// The top-level dictionary of a property list in its XML form, each key with the text of its value.
//
//   <plist version="1.0"><dict><key>angle</key><real>90</real> ... </dict></plist>
//
// <real>, <integer>, <string>, <date> and <data> keep their text; <true/> and <false/> read as "1" and "0".
// Nested dictionaries and arrays are skipped: nothing that reads a flat dictionary needs them.
#pragma once

#include <map>
#include <string>

namespace engine {

class PropertyList {
public:
    // Replaces the contents. False, with `error` saying why, when the text is not XML or its root is not a
    // <plist> holding a <dict>.
    bool parse(const std::string& xml, std::string& error);

    bool has(const std::string& key) const { return _values.count(key) != 0; }
    // The value read as a number; `fallback` when the key is absent. Text that is not a number is logged and
    // gives `fallback` too.
    float getFloat(const std::string& key, float fallback = 0) const;
    int getInt(const std::string& key, int fallback = 0) const;
    // Empty when the key is absent.
    std::string getString(const std::string& key) const;
    void set(const std::string& key, const std::string& value) { _values[key] = value; }

private:
    std::map<std::string, std::string> _values;
};

} // namespace engine
