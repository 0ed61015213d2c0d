#include "ArmatureReader.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

namespace engine::armature {

namespace {

using Json = nlohmann::json;

// A damaged document: the place and what is wrong there.
struct Fault {
    std::string message;
};

const char* kindOf(const Json& value) {
    if (value.is_string())
        return "text";
    if (value.is_boolean())
        return "a boolean";
    if (value.is_number())
        return "a number";
    if (value.is_array())
        return "a list";
    if (value.is_object())
        return "an object";
    return "null";
}

[[noreturn]] void wrongType(const std::string& place, const char* expected, const Json& value) {
    throw Fault{place + ": expected " + expected + ", got " + kindOf(value)};
}

const Json* member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

float number(const Json& object, const char* key, float fallback, const std::string& place) {
    const Json* value = member(object, key);
    if (!value)
        return fallback;
    if (!value->is_number())
        wrongType(place + " \"" + key + "\"", "a number", *value);
    return value->get<float>();
}

int integer(const Json& object, const char* key, int fallback, const std::string& place) {
    const Json* value = member(object, key);
    if (!value)
        return fallback;
    if (!value->is_number_integer())
        wrongType(place + " \"" + key + "\"", "a whole number", *value);
    return value->get<int>();
}

bool boolean(const Json& object, const char* key, bool fallback, const std::string& place) {
    const Json* value = member(object, key);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        wrongType(place + " \"" + key + "\"", "true or false", *value);
    return value->get<bool>();
}

std::string text(const Json& object, const char* key, const std::string& place) {
    const Json* value = member(object, key);
    if (!value || value->is_null())
        return std::string();
    if (!value->is_string())
        wrongType(place + " \"" + key + "\"", "text", *value);
    return value->get<std::string>();
}

const Json& list(const Json& object, const char* key, const std::string& place) {
    static const Json empty = Json::array();
    const Json* value = member(object, key);
    if (!value)
        return empty;
    if (!value->is_array())
        wrongType(place + " \"" + key + "\"", "a list", *value);
    return *value;
}

const Json& objectAt(const Json& value, const std::string& place) {
    if (!value.is_object())
        wrongType(place, "an object", value);
    return value;
}

std::string requiredName(const Json& object, const std::string& place) {
    std::string name = text(object, "name", place);
    if (name.empty())
        throw Fault{place + ": has no name"};
    return name;
}

// x, y, rotation (degrees, counter-clockwise, turning both axes) and the scales.
void readPlacement(const Json& object, BaseData& out, const std::string& place) {
    out.x = number(object, "x", 0, place);
    out.y = number(object, "y", 0, place);
    out.skewX = out.skewY = number(object, "rotation", 0, place) * static_cast<float>(M_PI) / 180;
    out.scaleX = number(object, "scaleX", 1, place);
    out.scaleY = number(object, "scaleY", 1, place);
}

BlendFunc readBlend(const Json& object, const std::string& place, const std::string& fileName) {
    std::string name = text(object, "blend", place);
    if (name.empty() || name == "normal")
        return BlendFunc::ALPHA_PREMULTIPLIED;
    if (name == "additive")
        return {GL_ONE, GL_ONE};
    if (name == "multiply")
        return {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
    if (name == "screen")
        return {GL_ONE, GL_ONE_MINUS_SRC_COLOR};
    log("armature \"%s\": %s: unknown blend \"%s\", drawn normally", fileName.c_str(), place.c_str(),
        name.c_str());
    return BlendFunc::ALPHA_PREMULTIPLIED;
}

class DocumentReader {
public:
    explicit DocumentReader(const std::string& path) : _path(path) {
        size_t slash = path.find_last_of('/');
        _folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }

    std::vector<std::shared_ptr<ArmatureData>> read(const Json& document) {
        const Json& top = objectAt(document, "the document");
        float frameRate = number(top, "frameRate", 60, "the document");
        if (!(frameRate > 0))
            throw Fault{"\"frameRate\" must be above 0"};
        if (!member(top, "armatures"))
            throw Fault{"the document has no \"armatures\""};
        std::vector<std::shared_ptr<ArmatureData>> armatures;
        std::set<std::string> names;
        for (const Json& entry : list(top, "armatures", "the document")) {
            auto armature = std::make_shared<ArmatureData>();
            readArmature(objectAt(entry, "armature " + std::to_string(armatures.size())), *armature);
            armature->frameRate = frameRate;
            if (!names.insert(armature->name).second) {
                note("a second armature \"" + armature->name + "\" is skipped");
                continue;
            }
            armatures.push_back(armature);
        }
        return armatures;
    }

private:
    void note(const std::string& message) const {
        log("armature \"%s\": %s", _path.c_str(), message.c_str());
    }

    void readArmature(const Json& object, ArmatureData& out) {
        out.name = requiredName(object, "an armature");
        const std::string place = "armature \"" + out.name + "\"";
        std::set<std::string> bones;
        for (const Json& entry : list(object, "bones", place)) {
            BoneData bone;
            readBone(objectAt(entry, place + " bone"), bone, place);
            if (bones.count(bone.name)) {
                note(place + ": a second bone \"" + bone.name + "\" is skipped");
                continue;
            }
            if (!bone.parentName.empty() && !bones.count(bone.parentName)) {
                note(place + ": bone \"" + bone.name + "\" names \"" + bone.parentName +
                     "\", which is not an earlier bone; skipped");
                continue;
            }
            bones.insert(bone.name);
            out.bones.push_back(std::move(bone));
        }
        for (const Json& entry : list(object, "animations", place)) {
            MovementData movement;
            readMovement(objectAt(entry, place + " animation"), movement, bones, place);
            if (out.movements.count(movement.name)) {
                note(place + ": a second animation \"" + movement.name + "\" is skipped");
                continue;
            }
            out.movements.emplace(movement.name, std::move(movement));
        }
    }

    void readBone(const Json& object, BoneData& out, const std::string& armaturePlace) {
        out.name = requiredName(object, armaturePlace + " bone");
        const std::string place = "bone \"" + out.name + "\"";
        out.parentName = text(object, "parent", place);
        readPlacement(object, out, place);
        out.zOrder = integer(object, "z", 0, place);
        out.blendFunc = readBlend(object, place, _path);
        for (const Json& entry : list(object, "displays", place)) {
            const std::string displayPlace = place + " display " + std::to_string(out.displays.size());
            const Json& display = objectAt(entry, displayPlace);
            DisplayData data;
            std::string image = text(display, "image", displayPlace);
            data.image = image.empty() ? image : _folder + image;
            readPlacement(display, data.placement, displayPlace);
            out.displays.push_back(std::move(data));
        }
        out.displayIndex = integer(object, "display", out.displays.empty() ? -1 : 0, place);
        if (out.displayIndex < -1 || out.displayIndex >= static_cast<int>(out.displays.size())) {
            note(place + ": display " + std::to_string(out.displayIndex) + " does not exist; none is shown");
            out.displayIndex = -1;
        }
    }

    void readMovement(const Json& object, MovementData& out, const std::set<std::string>& bones,
                      const std::string& armaturePlace) {
        out.name = requiredName(object, armaturePlace + " animation");
        const std::string place = "animation \"" + out.name + "\"";
        out.loop = boolean(object, "loop", false, place);
        out.durationTo = std::max(0, integer(object, "durationTo", 0, place));
        int lastFrame = 0;
        if (const Json* keyed = member(object, "bones")) {
            for (const auto& [boneName, keys] : objectAt(*keyed, place + " \"bones\"").items()) {
                const std::string keysPlace = place + " bone \"" + boneName + "\"";
                if (!keys.is_array())
                    wrongType(keysPlace, "a list", keys);
                if (!bones.count(boneName)) {
                    note(keysPlace + ": no such bone; its keys are skipped");
                    continue;
                }
                std::vector<FrameData>& frames = out.bones[boneName];
                for (const Json& entry : keys) {
                    const std::string keyPlace = keysPlace + " key " + std::to_string(frames.size());
                    const Json& key = objectAt(entry, keyPlace);
                    FrameData frame;
                    frame.frame = integer(key, "frame", 0, keyPlace);
                    readPlacement(key, frame, keyPlace);
                    frame.tween = boolean(key, "tween", true, keyPlace);
                    frame.hasDisplay = member(key, "display") != nullptr;
                    frame.displayIndex = integer(key, "display", -1, keyPlace);
                    if (frame.frame < 0 || (!frames.empty() && frame.frame <= frames.back().frame)) {
                        note(keyPlace + ": frame " + std::to_string(frame.frame) +
                             " is not after the key before; skipped");
                        continue;
                    }
                    lastFrame = std::max(lastFrame, frame.frame);
                    frames.push_back(frame);
                }
            }
        }
        out.duration = integer(object, "duration", lastFrame, place);
        if (out.duration < 0) {
            note(place + ": a negative duration reads as 0");
            out.duration = 0;
        }
    }

    std::string _path;
    std::string _folder;
};

} // namespace

std::vector<std::shared_ptr<ArmatureData>> readArmatureDocument(const std::string& text,
                                                                const std::string& path) {
    if (text.empty()) {
        log("armature \"%s\": missing or empty", path.c_str());
        return {};
    }
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        log("armature \"%s\": not JSON", path.c_str());
        return {};
    }
    try {
        return DocumentReader(path).read(document);
    } catch (const Fault& fault) {
        log("armature \"%s\": %s", path.c_str(), fault.message.c_str());
    } catch (const Json::exception& error) {
        log("armature \"%s\": %s", path.c_str(), error.what());
    }
    return {};
}

} // namespace engine::armature
