// Typed reads from a skeleton JSON document. A value of the wrong type is a damaged file: the read throws
// JsonFault, which the loader turns into one logged message and a null result. `where` names the place in
// the document for messages.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json; // keeps the file's order of skins, entries and animations

struct JsonFault {
    std::string message;
};

class JsonReader {
public:
    JsonReader(const std::string& fileName, float scale) : _fileName(fileName), _scale(scale) {}

    const std::string& fileName() const { return _fileName; }
    float scale() const { return _scale; }

    [[noreturn]] void fault(const std::string& where, const std::string& what) const;
    // Logs a part that is skipped or ignored; the read goes on.
    void skip(const std::string& where, const std::string& what) const;

    // The member, or null when it is absent or JSON null.
    static const Json* find(const Json& object, const char* key);
    const Json& object(const Json& value, const std::string& where) const;

    float number(const Json& object, const char* key, float fallback, const std::string& where) const;
    int integer(const Json& object, const char* key, int fallback, const std::string& where) const;
    bool boolean(const Json& object, const char* key, bool fallback, const std::string& where) const;
    std::string text(const Json& object, const char* key, const std::string& fallback,
                     const std::string& where) const;
    // "rrggbbaa" or "rrggbb" in hex into four floats; left alone when absent.
    void color(const Json& object, const char* key, float* rgba, const std::string& where) const;
    // Empty when absent.
    std::vector<float> numbers(const Json& object, const char* key, const std::string& where) const;
    std::vector<int> integers(const Json& object, const char* key, const std::string& where) const;

private:
    std::string _fileName;
    float _scale;
};

// True, with `out` set, when the value is a whole number that an int holds.
bool wholeNumber(double value, int& out);

// Names of the bones and slots read so far, in skeleton order.
struct SkeletonNames {
    std::vector<std::string> bones;
    std::vector<std::string> slots;
    // The file's bone list position to ours (bones the file names but we skipped are -1).
    std::vector<int> boneOfFileIndex;

    int boneIndex(const std::string& name) const;
    int slotIndex(const std::string& name) const;
};

} // namespace engine
