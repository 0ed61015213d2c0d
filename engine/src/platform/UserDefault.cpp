/*
 * Keeps settings under string keys, in memory and in a JSON file. load fills the map once, at
 * construction; the getters read the map alone, and each setter ends in set, which changes the map
 * and rewrites the file at once. A value keeps the type it was set with, and a getter of another
 * type converts it, falling back to the caller's default when a string does not parse. The setters
 * refuse reals that are not finite and text that is not UTF-8, and both the conversions and flush
 * rely on that.
 */
#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace engine {

namespace {
const char* const kFileName = "UserDefault.json";
UserDefault* gInstance = nullptr;

// dump throws on text that is not UTF-8, so a trial dump here answers the question and keeps flush
// from throwing later.
bool isValidUtf8(const std::string& text) {
    try {
        nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

int clampToInt(long long value) {
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// The limits are tested before the cast because converting a double outside the range of int is
// undefined. 2.9 gives 2, -2.9 gives -2 and 3e9 gives INT_MAX.
int truncateToInt(double value) {
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// The whole text has to be a decimal number: "12" passes, "12px" stops at the 'p' and fails, and a
// number too big for long long fails through errno.
bool parseInteger(const std::string& text, long long& out) {
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtoll reports overflow through errno but does not reset it on success, so an older error
    // would be taken for this call's.
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool parseReal(const std::string& text, double& out) {
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan" without setting errno, which is why isfinite is asked as
    // well.
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

void logUnconvertible(const std::string& key, const std::string& text, const char* kind) {
    log("UserDefault: \"%s\" holds \"%s\", which is not %s; using the default", key.c_str(), text.c_str(),
        kind);
}
} // namespace

UserDefault* UserDefault::getInstance() {
    // The path is fixed here, on first use. A writable path or application name set later does not
    // reach this store; only destroyInstance lets the next call build one with the new path.
    if (!gInstance)
        gInstance = new UserDefault(FileUtils::getInstance()->getWritablePath() + kFileName);
    return gInstance;
}

void UserDefault::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

UserDefault::UserDefault(std::string filePath) : _filePath(std::move(filePath)) {
    load();
}

void UserDefault::load() {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(_filePath))
        return; // a fresh install
    std::string content = files->getStringFromFile(_filePath);
    // With false as the last argument, bad JSON comes back as a discarded value instead of an
    // exception. That is not an object, so the next test catches it, along with valid JSON whose
    // top level is, say, an array.
    nlohmann::json document = nlohmann::json::parse(content, nullptr, false);
    if (!document.is_object()) {
        log("UserDefault: \"%s\" is damaged; starting with an empty store", _filePath.c_str());
        return;
    }
    size_t skipped = 0;
    for (auto it = document.begin(); it != document.end(); ++it) {
        const nlohmann::json& item = it.value();
        Value value;
        if (item.is_boolean()) {
            value.type = Value::Type::Bool;
            value.boolean = item.get<bool>();
        } else if (item.is_number_unsigned()) {
            // This case has to come before is_number_integer, which is true for unsigned numbers
            // too. 9223372036854775808, one above INT64_MAX, is held as INT64_MAX.
            value.type = Value::Type::Integer;
            uint64_t n = item.get<uint64_t>();
            value.integer = n > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(n);
        } else if (item.is_number_integer()) {
            value.type = Value::Type::Integer;
            value.integer = item.get<int64_t>();
        } else if (item.is_number_float()) {
            value.type = Value::Type::Real;
            value.real = item.get<double>();
        } else if (item.is_string()) {
            value.type = Value::Type::String;
            value.text = item.get<std::string>();
        } else {
            ++skipped;
            continue;
        }
        _values[it.key()] = std::move(value);
    }
    if (skipped > 0)
        log("UserDefault: \"%s\" has %zu entries that are not bool, number or string; skipped",
            _filePath.c_str(), skipped);
}

bool UserDefault::flush() {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        switch (value.type) {
        case Value::Type::Bool:
            document[key] = value.boolean;
            break;
        case Value::Type::Integer:
            document[key] = value.integer;
            break;
        case Value::Type::Real:
            document[key] = value.real;
            break;
        case Value::Type::String:
            document[key] = value.text;
            break;
        }
    }
    FileUtils* files = FileUtils::getInstance();
    size_t slash = _filePath.rfind('/');
    // The folder is created first, as it may not exist yet at the first write. A file directly in
    // "/" has its slash at 0 and needs none.
    if (slash != std::string::npos && slash > 0 && !files->createDirectory(_filePath.substr(0, slash)))
        return false;
    return files->writeStringToFile(document.dump(2) + "\n", _filePath);
}

void UserDefault::set(const std::string& key, Value value) {
    if (key.empty() || !isValidUtf8(key)) {
        log("UserDefault: key \"%s\" refused: empty or not UTF-8", key.c_str());
        return;
    }
    // A key already present is overwritten, whatever type it had. The new value stays in memory
    // even if flush fails.
    _values[key] = std::move(value);
    flush();
}

const UserDefault::Value* UserDefault::find(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* value = find(key);
    if (!value)
        return defaultValue;
    switch (value->type) {
    case Value::Type::Bool:
        return value->boolean;
    case Value::Type::Integer:
        return value->integer != 0;
    case Value::Type::Real:
        return value->real != 0.0;
    case Value::Type::String:
        // Only these four spellings convert; "TRUE" or "yes" gives the default and a log line.
        if (value->text == "true" || value->text == "1")
            return true;
        if (value->text == "false" || value->text == "0")
            return false;
        logUnconvertible(key, value->text, "a bool");
        return defaultValue;
    }
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* value = find(key);
    if (!value)
        return defaultValue;
    switch (value->type) {
    case Value::Type::Bool:
        return value->boolean ? 1 : 0;
    case Value::Type::Integer:
        // 5000000000 in the file comes back as INT_MAX, not as its low 32 bits.
        return clampToInt(value->integer);
    case Value::Type::Real:
        return truncateToInt(value->real);
    case Value::Type::String: {
        long long parsed = 0;
        if (parseInteger(value->text, parsed))
            return clampToInt(parsed);
        logUnconvertible(key, value->text, "an integer");
        return defaultValue;
    }
    }
    return defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    const Value* value = find(key);
    if (!value)
        return defaultValue;
    switch (value->type) {
    case Value::Type::Bool:
        return value->boolean ? 1.0 : 0.0;
    case Value::Type::Integer:
        return static_cast<double>(value->integer);
    case Value::Type::Real:
        return value->real;
    case Value::Type::String: {
        double parsed = 0.0;
        if (parseReal(value->text, parsed))
            return parsed;
        logUnconvertible(key, value->text, "a number");
        return defaultValue;
    }
    }
    return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    // The default is returned directly when the key is absent; otherwise the conversions of
    // getDoubleForKey apply and the result is narrowed.
    return find(key) ? static_cast<float>(getDoubleForKey(key, defaultValue)) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Value* value = find(key);
    if (!value)
        return defaultValue;
    switch (value->type) {
    case Value::Type::Bool:
        return value->boolean ? "true" : "false";
    case Value::Type::Integer:
        return std::to_string(value->integer);
    case Value::Type::Real:
        return nlohmann::json(value->real).dump(); // shortest round-trip text
    case Value::Type::String:
        return value->text;
    }
    return defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    Value v;
    v.type = Value::Type::Bool;
    v.boolean = value;
    set(key, std::move(v));
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    Value v;
    v.type = Value::Type::Integer;
    v.integer = value;
    set(key, std::move(v));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    setDoubleForKey(key, value);
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    // JSON has no infinity or NaN: the library would write null, which load skips, so the value
    // would be gone after a restart.
    if (!std::isfinite(value)) {
        log("UserDefault: \"%s\" not set: %f is not a finite number", key.c_str(), value);
        return;
    }
    Value v;
    v.type = Value::Type::Real;
    v.real = value;
    set(key, std::move(v));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    // set checks just the key, so the text has to be checked here.
    if (!isValidUtf8(value)) {
        log("UserDefault: \"%s\" not set: the text is not UTF-8", key.c_str());
        return;
    }
    Value v;
    v.type = Value::Type::String;
    v.text = value;
    set(key, std::move(v));
}

} // namespace engine
