/*
 * Turns the JSON text of an armature document into ArmatureData. Control passes from the parser
 * into DocumentReader, which walks the armatures and, within each, the bones before the
 * animations, because animation keys are checked against the bones already accepted. A value of
 * the wrong type or a missing name throws and ends the whole read, while duplicates, unresolved
 * bones and keys out of order are logged and dropped one by one.
 */
#include "ArmatureReader.h"

#include "engine/base/Log.h"

#include "../base/JsonReader.h"

#include <cmath>
#include <set>

namespace engine::armature {

namespace {

using R = JsonReader;

// Exports play at 24 to 60 frames a second; far above that a step of the clock spans more frames than a
// float counts exactly.
constexpr float kMaxFrameRate = 1000;

std::string text(const Json& object, const char* key, const std::string& place) {
    return R::text(object, key, "", place);
}

// An absent name, a null and an empty string all end in the same fault, because text() falls back
// to the empty string.
std::string requiredName(const Json& object, const std::string& place) {
    std::string name = text(object, "name", place);
    if (name.empty())
        R::fault(place, "has no name");
    return name;
}

// x, y, rotation (degrees, counter-clockwise, turning both axes) and the scales.
void readPlacement(const Json& object, BaseData& out, const std::string& place) {
    out.x = R::number(object, "x", 0, place);
    out.y = R::number(object, "y", 0, place);
    // One angle fills both skews, which makes a plain rotation: 90 degrees gives about 1.571
    // radians in each.
    out.skewX = out.skewY = R::number(object, "rotation", 0, place) * static_cast<float>(M_PI) / 180;
    out.scaleX = R::number(object, "scaleX", 1, place);
    out.scaleY = R::number(object, "scaleY", 1, place);
}

BlendFunc readBlend(const Json& object, const std::string& place, const JsonReader& reader) {
    std::string name = text(object, "blend", place);
    if (name.empty() || name == "normal")
        return BlendFunc::ALPHA_PREMULTIPLIED;
    if (name == "additive")
        return {GL_ONE, GL_ONE};
    // Gives src * dst + dst * (1 - srcAlpha), so a fully transparent premultiplied pixel leaves
    // the destination as it was.
    if (name == "multiply")
        return {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
    // Gives src + dst * (1 - src): 0.5 over 0.5 comes to 0.75, and the sum stays within 1 for
    // inputs within 0 to 1.
    if (name == "screen")
        return {GL_ONE, GL_ONE_MINUS_SRC_COLOR};
    reader.skip(place, "unknown blend \"" + name + "\", drawn normally");
    return BlendFunc::ALPHA_PREMULTIPLIED;
}

// Walks one parsed document. It holds the JsonReader by reference, so that reader has to outlive
// it, and the folder that image names are joined to.
class DocumentReader {
public:
    explicit DocumentReader(const JsonReader& reader) : _reader(reader) {
        const std::string& path = reader.fileName();
        size_t slash = path.find_last_of('/');
        // The slash is kept for joining: "anim/hero.json" gives "anim/". A path without a slash
        // gives an empty folder, and image names then stay as written.
        _folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }

    std::vector<std::shared_ptr<ArmatureData>> read(const Json& document) {
        const Json& top = R::object(document, "the document");
        float frameRate = R::number(top, "frameRate", 60, "the document");
        if (!(frameRate > 0) || frameRate > kMaxFrameRate)
            R::fault("", "\"frameRate\" must be above 0 and at most " + std::to_string(int(kMaxFrameRate)));
        // list() reads an absent key as an empty list, so absence has to be tested here. A list
        // that is present but empty passes and yields no armatures.
        if (!R::find(top, "armatures"))
            R::fault("", "the document has no \"armatures\"");
        std::vector<std::shared_ptr<ArmatureData>> armatures;
        std::set<std::string> names;
        for (const Json& entry : R::list(top, "armatures", "the document")) {
            auto armature = std::make_shared<ArmatureData>();
            // The entry is read in full before its name is tested, so a fault inside a duplicate
            // still ends the whole read.
            readArmature(R::object(entry, "armature " + std::to_string(armatures.size())), *armature);
            armature->frameRate = frameRate;
            // The first armature of a name wins within one file, whereas between files
            // ArmatureDataManager lets the later one win.
            if (!names.insert(armature->name).second) {
                note("a second armature \"" + armature->name + "\" is skipped");
                continue;
            }
            armatures.push_back(armature);
        }
        return armatures;
    }

private:
    void note(const std::string& message) const { _reader.log(message); }

    void readArmature(const Json& object, ArmatureData& out) {
        out.name = requiredName(object, "an armature");
        const std::string place = "armature \"" + out.name + "\"";
        std::set<std::string> bones;
        for (const Json& entry : R::list(object, "bones", place)) {
            BoneData bone;
            readBone(R::object(entry, place + " bone"), bone, place);
            if (bones.count(bone.name)) {
                note(place + ": a second bone \"" + bone.name + "\" is skipped");
                continue;
            }
            // A parent has to be accepted before its children, which keeps parents ahead of
            // children in out.bones and rules out cycles. A bone naming itself fails as well,
            // since its own name is inserted only further down. When a bone is skipped, its
            // descendants are therefore skipped with it.
            if (!bone.parentName.empty() && !bones.count(bone.parentName)) {
                note(place + ": bone \"" + bone.name + "\" names \"" + bone.parentName +
                     "\", which is not an earlier bone; skipped");
                continue;
            }
            bones.insert(bone.name);
            out.bones.push_back(std::move(bone));
        }
        for (const Json& entry : R::list(object, "animations", place)) {
            MovementData movement;
            // The bones set is complete by now, so a key list for a skipped bone is recognised as
            // naming no bone.
            readMovement(R::object(entry, place + " animation"), movement, bones, place);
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
        out.zOrder = R::integer(object, "z", 0, place);
        out.blendFunc = readBlend(object, place, _reader);
        for (const Json& entry : R::list(object, "displays", place)) {
            const std::string displayPlace = place + " display " + std::to_string(out.displays.size());
            const Json& display = R::object(entry, displayPlace);
            DisplayData data;
            std::string image = text(display, "image", displayPlace);
            // An empty image stays empty; joined to the folder it would turn into a path that
            // names only the folder.
            data.image = image.empty() ? image : _folder + image;
            readPlacement(display, data.placement, displayPlace);
            out.displays.push_back(std::move(data));
        }
        // Without a "display" member the first display is chosen, or -1, meaning none, when the
        // bone has no displays.
        out.displayIndex = R::integer(object, "display", out.displays.empty() ? -1 : 0, place);
        // With 2 displays the accepted range is -1 to 1. The cast keeps the comparison signed;
        // against an unsigned size, -1 would count as a huge number and be turned down.
        if (out.displayIndex < -1 || out.displayIndex >= static_cast<int>(out.displays.size())) {
            note(place + ": display " + std::to_string(out.displayIndex) + " does not exist; none is shown");
            out.displayIndex = -1;
        }
    }

    void readMovement(const Json& object, MovementData& out, const std::set<std::string>& bones,
                      const std::string& armaturePlace) {
        out.name = requiredName(object, armaturePlace + " animation");
        const std::string place = "animation \"" + out.name + "\"";
        out.loop = R::boolean(object, "loop", false, place);
        // A negative value becomes 0 without a message, unlike a negative duration below.
        out.durationTo = std::max(0, R::integer(object, "durationTo", 0, place));
        int lastFrame = 0;
        if (const Json* keyed = R::find(object, "bones")) {
            // The members of "bones" are keyed by bone name, each holding that bone's list of
            // keys.
            for (const auto& [boneName, keys] : R::object(*keyed, place + " \"bones\"").items()) {
                const std::string keysPlace = place + " bone \"" + boneName + "\"";
                // Tested before the bone is looked up, so even the keys of an unknown bone must be
                // a list.
                if (!keys.is_array())
                    R::fault(keysPlace, std::string("expected a list, got ") + R::kind(keys));
                if (!bones.count(boneName)) {
                    note(keysPlace + ": no such bone; its keys are skipped");
                    continue;
                }
                // The entry is created here, so a bone whose keys are all dropped still appears
                // with an empty list.
                std::vector<FrameData>& frames = out.bones[boneName];
                for (const Json& entry : keys) {
                    const std::string keyPlace = keysPlace + " key " + std::to_string(frames.size());
                    const Json& key = R::object(entry, keyPlace);
                    FrameData frame;
                    frame.frame = R::integer(key, "frame", 0, keyPlace);
                    readPlacement(key, frame, keyPlace);
                    frame.tween = R::boolean(key, "tween", true, keyPlace);
                    // An absent "display" and an explicit -1 both leave the index at -1; this flag
                    // tells them apart. A null counts as absent.
                    frame.hasDisplay = R::find(key, "display") != nullptr;
                    frame.displayIndex = R::integer(key, "display", -1, keyPlace);
                    // Frames must rise strictly, starting at 0 or later. After keys at 0 and 10, a
                    // key at 10 or at 5 is dropped, and the next one is again compared with 10.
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
        // When no duration is given, the highest accepted key of all the bones sets it: keys up to
        // 12 on one bone and 30 on another give 30. A duration that is given is kept even if it is
        // shorter than that.
        out.duration = R::integer(object, "duration", lastFrame, place);
        if (out.duration < 0) {
            note(place + ": a negative duration reads as 0");
            out.duration = 0;
        }
    }

    const JsonReader& _reader;
    std::string _folder;
};

} // namespace

std::vector<std::shared_ptr<ArmatureData>> readArmatureDocument(const std::string& text,
                                                                const std::string& path) {
    JsonReader reader("armature", path);
    Json document;
    if (!reader.parse(text, document))
        return {};
    // The parser handles its own errors, but the checks made during the walk throw JsonFault, so
    // the walk runs inside the guard.
    return reader.guard([&] { return DocumentReader(reader).read(document); });
}

} // namespace engine::armature
