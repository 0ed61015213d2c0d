// The key-value store, kept in "UserDefault.json" in the writable path (a JSON object of key: value).
// Every set writes the whole file through, atomically, so nothing is lost when the process dies; flush()
// writes again and is there for callers that expect it. A damaged file reads as empty (one logged message)
// and is replaced by the next write. Engine thread only.
//
// A key keeps the type it was last written with: bool, integer, real (float and double share it) or string.
// Reading with another getter converts:
//   - bool: from a number, != 0; from a string, "true"/"1" or "false"/"0".
//   - integer: from a bool, 0 or 1; from a real, truncated toward zero and clamped to the int range;
//     from a string, the whole string as a decimal integer.
//   - float, double: from a bool, 0 or 1; from an integer, its value; from a string, the whole string as
//     a number.
//   - string: "true"/"false", the decimal integer, or the shortest text that reads back as the same real.
// A string that does not convert gives the default, with a logged message. A missing key gives the default.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

class UserDefault {
public:
    // Created on first use over the file in the writable path of that moment.
    static UserDefault* getInstance();
    // Drops the instance without touching the file; the next getInstance() reads the file again, as after a
    // restart.
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    // Not-a-number and infinities are refused (logged): JSON cannot hold them.
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    // Text that is not valid UTF-8 is refused (logged): JSON cannot hold it.
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes the file now; false (logged) when it cannot be written.
    bool flush();

private:
    struct Value {
        enum class Type { Bool, Integer, Real, String } type = Type::Bool;
        bool boolean = false;
        int64_t integer = 0;
        double real = 0.0;
        std::string text;
    };

    explicit UserDefault(std::string filePath);
    void load();
    void set(const std::string& key, Value value);
    const Value* find(const std::string& key) const;

    std::string _filePath;
    std::map<std::string, Value> _values;
};

} // namespace engine
