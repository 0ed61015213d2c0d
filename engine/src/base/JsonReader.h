// Typed reads from a JSON document, shared by the loaders of skeletons, layout documents and armatures. A
// value of the wrong type is a damaged file: the read throws JsonFault with the place in the document, and
// the loader's JsonReader turns it into one logged message, "<loader> "<file>": <place>: <what is wrong>".
// `where` names the place; a member of it is named `where "key"`.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json; // keeps the file's order of skins, entries and animations

// Nesting deeper than any exported document (a layout nests about two levels per node and real ones stay
// under twenty nodes deep); deeper text is refused before it is parsed, so nothing later recurses into it.
constexpr size_t kMaxJsonDepth = 256;
// More members in one object than any export has (those are tens, a skin or an animation some hundreds).
// The parser keeps the file's order by finding members with a linear search, so an object of 80,000 keys
// would take 20 s; larger objects are refused before they are parsed.
constexpr size_t kMaxJsonMembers = 10000;

struct JsonFault {
    std::string message;
};

class JsonReader {
public:
    // `loader` names the kind of file in messages ("skeleton", "armature", "layout").
    JsonReader(const char* loader, std::string fileName) : _loader(loader), _fileName(std::move(fileName)) {}

    const std::string& fileName() const { return _fileName; }

    // The parsed text; false, with the one message logged, when it is empty, not JSON, nests deeper than
    // kMaxJsonDepth, has an object of more than kMaxJsonMembers or holds a number beyond a double.
    bool parse(const std::string& text, Json& out) const;
    // Logs "<loader> "<file>": <message>".
    void log(const std::string& message) const;
    // Logs a part that is skipped or ignored; the read goes on.
    void skip(const std::string& where, const std::string& what) const;

    // Runs `body`; a fault (or memory running out) is logged once and gives the empty result.
    template <typename Body> auto guard(Body&& body) const -> decltype(body()) {
        try {
            return body();
        } catch (const JsonFault& fault) {
            log(fault.message);
        } catch (const std::exception& error) {
            log(std::string("cannot be read: ") + error.what());
        }
        return {};
    }

    [[noreturn]] static void fault(const std::string& where, const std::string& what);
    // `where "key"`, or `"key"` at the top.
    static std::string member(const std::string& where, const char* key);
    // "text", "a number", "a list", ...
    static const char* kind(const Json& value);

    // The member, or null when it is absent or JSON null.
    static const Json* find(const Json& object, const char* key);
    static const Json& object(const Json& value, const std::string& where);
    // The list member; an empty list when absent.
    static const Json& list(const Json& object, const char* key, const std::string& where);

    // Numbers must fit a float: beyond it they would turn into infinities and NaN in the pose.
    static float number(const Json& object, const char* key, float fallback, const std::string& where);
    // A whole number an int holds (written as 3 or 3.0).
    static int integer(const Json& object, const char* key, int fallback, const std::string& where);
    static bool boolean(const Json& object, const char* key, bool fallback, const std::string& where);
    static std::string text(const Json& object, const char* key, const std::string& fallback,
                            const std::string& where);
    // "rrggbbaa" or "rrggbb" in hex into four floats; left alone when absent.
    static void color(const Json& object, const char* key, float* rgba, const std::string& where);
    // Empty when absent.
    static std::vector<float> numbers(const Json& object, const char* key, const std::string& where);
    static std::vector<int> integers(const Json& object, const char* key, const std::string& where);

private:
    const char* _loader;
    std::string _fileName;
};

// True, with `out` set, when the value is a whole number that an int holds.
bool wholeNumber(double value, int& out);
// True, with `out` set, when the value is a finite number a float holds.
bool floatNumber(const Json& value, float& out);

} // namespace engine
