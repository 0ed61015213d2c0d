/*
 * Turns a skeleton's JSON text into an spSkeletonData. The public functions parse the text and run
 * a SkeletonReader under the guard of a SkeletonJsonReader. An entry that cannot be used is
 * reported through skip and reading goes on, while a broken structure is reported through fault.
 * What has been read waits in vectors of unique_ptr and moves into the raw arrays of the result
 * only at the end. _names grows in step with the bone and slot vectors, so an index from one is
 * good for the other.
 */
#include "engine/skeleton/SkeletonJson.h"

#include "engine/base/Log.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/SlotData.h"

#include "JsonAnimations.h"
#include "JsonAttachments.h"
#include "OwnedData.h"
#include "SkeletonFile.h"
#include "SkeletonNames.h"

#include <memory>
#include <new>

namespace engine {

namespace {

// Constraints move bones in ways this runtime does not play.
const char* const kUnplayedConstraints[] = {"ik", "transform", "path"};

// One row of the table that readBlend scans: the word found in the file and the mode it selects.
struct BlendName {
    const char* name;
    spBlendMode mode;
};
const BlendName kBlends[] = {{"normal", SP_BLEND_MODE_NORMAL},
                             {"additive", SP_BLEND_MODE_ADDITIVE},
                             {"multiply", SP_BLEND_MODE_MULTIPLY},
                             {"screen", SP_BLEND_MODE_SCREEN}};

// Moves ownership from the vector into a new raw array. The vector keeps its size but is left
// holding null pointers, so nothing is deleted twice. An empty vector still gives a non-null array
// of one element that is never set, so readers must go by the count of 0.
template <typename T> T** releaseAll(std::vector<std::unique_ptr<T>>& items) {
    T** array = new T*[items.empty() ? 1 : items.size()];
    for (size_t i = 0; i < items.size(); ++i)
        array[i] = items[i].release();
    return array;
}

// Serves one document: _names and the vectors are not reset, so a second read on the same object
// would take its bones for duplicates.
class SkeletonReader {
public:
    SkeletonReader(const SkeletonJsonReader& reader, const spAtlas* atlas) : _reader(reader), _atlas(atlas) {}

    spSkeletonData* read(const Json& root) {
        _reader.object(root, "the document");
        // Only a constraint section with something in it is reported; an empty one such as "ik":
        // [] passes silently.
        for (const char* constraint : kUnplayedConstraints)
            if (const Json* value = JsonReader::find(root, constraint))
                if (!value->empty())
                    _reader.skip(std::string("\"") + constraint + "\"",
                                 "constraints are not played, ignored");
        // The order matters. Slots look up their bones by name, skins look up slots, and
        // attachments and animations are given _names, which must by then hold both.
        readBones(root);
        readSlots(root);
        readSkins(root);
        readAnimations(root);

        // All reading is over by now, so an entry that stops the read earlier leaves the objects
        // with the vectors, which free them.
        auto data = std::make_unique<spSkeletonData>();
        data->bonesCount = static_cast<int>(_bones.size());
        data->bones = releaseAll(_bones);
        data->slotsCount = static_cast<int>(_slots.size());
        data->slots = releaseAll(_slots);
        data->skinsCount = static_cast<int>(_skins.size());
        data->skins = releaseAll(_skins);
        // The search runs over data itself, so skins and skinsCount must be set first. The result
        // is null when no skin has this name, and otherwise an alias of an entry in skins.
        data->defaultSkin = spSkeletonData_findSkin(data.get(), "default");
        data->animationsCount = static_cast<int>(_animations.size());
        data->animations = releaseAll(_animations);
        return data.release();
    }

private:
    void readBones(const Json& root) {
        const Json& bones = JsonReader::list(root, "bones", "");
        if (bones.empty())
            _reader.fault("\"bones\"", "the skeleton has no bones");
        for (size_t i = 0; i < bones.size(); ++i) {
            // Messages name the entry by position until its name is known, and by name after that.
            std::string where = "bones[" + std::to_string(i) + "]";
            const Json& map = _reader.object(bones[i], where);
            if (!JsonReader::find(map, "name"))
                _reader.fault(where, "a bone needs a \"name\"");
            std::string name = _reader.text(map, "name", "", where);
            where = "bone \"" + name + "\"";
            // One entry is pushed for each bone of the file before the bone can be skipped, which
            // keeps this list aligned with the file's positions. The -1 is replaced once the bone
            // is kept: root, a second root and arm give 0, -1, 1.
            _names.boneOfFileIndex.push_back(-1);
            if (_names.boneIndex(name) >= 0) {
                _reader.skip(where, "a second bone of this name, skipped");
                continue;
            }
            spBoneData* parent = nullptr;
            if (JsonReader::find(map, "parent")) {
                std::string parentName = _reader.text(map, "parent", "", where);
                // _names holds only the bones kept so far, so a parent must come earlier in the
                // file. This puts parents before children in _bones and rules out cycles. The
                // children of a skipped bone are skipped too, unless an earlier bone has the
                // parent's name.
                int parentIndex = _names.boneIndex(parentName);
                if (parentIndex < 0) {
                    _reader.skip(where, "parent \"" + parentName + "\" is not an earlier bone, bone skipped");
                    continue;
                }
                // The raw pointer stays good while _bones grows, because the vector moves its
                // unique_ptrs and not the bones they own.
                parent = _bones[parentIndex].get();
            }
            auto bone = std::unique_ptr<spBoneData>(spBoneData_create(name.c_str(), parent));
            // Only distances are multiplied by the scale; angles, factors and shear are not. At
            // scale 0.5 an x of 40 becomes 20, while a rotation of 90 stays 90.
            float scale = _reader.scale();
            bone->length = _reader.number(map, "length", 0, where) * scale;
            bone->x = _reader.number(map, "x", 0, where) * scale;
            bone->y = _reader.number(map, "y", 0, where) * scale;
            bone->rotation = _reader.number(map, "rotation", 0, where);
            bone->scaleX = _reader.number(map, "scaleX", 1, where);
            bone->scaleY = _reader.number(map, "scaleY", 1, where);
            bone->shearX = _reader.number(map, "shearX", 0, where);
            bone->shearY = _reader.number(map, "shearY", 0, where);
            bone->inheritRotation = _reader.boolean(map, "inheritRotation", true, where);
            bone->inheritScale = _reader.boolean(map, "inheritScale", true, where);
            // Read after the two inherit flags so that a known word here overrides them.
            if (JsonReader::find(map, "transform"))
                readTransformMode(_reader.text(map, "transform", "", where), where, bone.get());
            // Taken before the push, so it is the position the bone is about to get. addBone gives
            // the name the same number, as both grow by one for each kept bone.
            _names.boneOfFileIndex.back() = static_cast<int>(_bones.size());
            _names.addBone(name);
            _bones.push_back(std::move(bone));
        }
    }

    // The later export's single word for the two inherit flags.
    void readTransformMode(const std::string& mode, const std::string& where, spBoneData* bone) {
        // The two flags cannot express reflection, so the words that differ only in that end up
        // with the same flags.
        if (mode == "normal") {
            bone->inheritRotation = bone->inheritScale = 1;
        } else if (mode == "onlyTranslation") {
            bone->inheritRotation = bone->inheritScale = 0;
        } else if (mode == "noRotationOrReflection") {
            bone->inheritRotation = 0;
            bone->inheritScale = 1;
        } else if (mode == "noScale" || mode == "noScaleOrReflection") {
            bone->inheritRotation = 1;
            bone->inheritScale = 0;
        } else {
            _reader.skip(where, "unknown transform \"" + mode + "\", taken as normal");
        }
    }

    void readSlots(const Json& root) {
        const Json& slots = JsonReader::list(root, "slots", "");
        for (size_t i = 0; i < slots.size(); ++i) {
            std::string where = "slots[" + std::to_string(i) + "]";
            const Json& map = _reader.object(slots[i], where);
            if (!JsonReader::find(map, "name") || !JsonReader::find(map, "bone"))
                _reader.fault(where, "a slot needs a \"name\" and a \"bone\"");
            std::string name = _reader.text(map, "name", "", where);
            where = "slot \"" + name + "\"";
            std::string boneName = _reader.text(map, "bone", "", where);
            // This also drops a slot whose bone was itself skipped, since such a bone never enters
            // _names.
            int boneIndex = _names.boneIndex(boneName);
            if (boneIndex < 0) {
                _reader.skip(where, "bone \"" + boneName + "\" not found, slot skipped");
                continue;
            }
            if (_names.slotIndex(name) >= 0) {
                _reader.skip(where, "a second slot of this name, skipped");
                continue;
            }
            // A slot starts from opaque white.
            float color[4] = {1, 1, 1, 1};
            _reader.color(map, "color", color, where);
            std::string attachment = _reader.text(map, "attachment", "", where);
            spBlendMode blend = readBlend(map, where);

            auto slot = std::unique_ptr<spSlotData>(spSlotData_create(name.c_str(), _bones[boneIndex].get()));
            slot->r = color[0];
            slot->g = color[1];
            slot->b = color[2];
            slot->a = color[3];
            // The key is tested because text gives an empty string when it is absent. Without the
            // test, a slot with no attachment could not be told from one that names an empty
            // attachment.
            if (JsonReader::find(map, "attachment"))
                spSlotData_setAttachmentName(slot.get(), attachment.c_str());
            slot->blendMode = blend;
            // The slot's position among the kept slots, equal to the number addSlot gives its
            // name. readSkin files attachments under this number.
            slot->index = static_cast<int>(_slots.size());
            _names.addSlot(name);
            _slots.push_back(std::move(slot));
        }
    }

    spBlendMode readBlend(const Json& map, const std::string& where) {
        // The flag is tested first and wins over the word: with "additive": true and "blend":
        // "multiply" the slot is additive.
        if (_reader.boolean(map, "additive", false, where)) // the older export's flag
            return SP_BLEND_MODE_ADDITIVE;
        std::string blend = _reader.text(map, "blend", "normal", where);
        for (const BlendName& known : kBlends)
            if (blend == known.name)
                return known.mode;
        _reader.skip(where, "unknown blend \"" + blend + "\", drawn as normal");
        return SP_BLEND_MODE_NORMAL;
    }

    // Skins come as {skin: {slot: {placeholder: attachment}}} or, later, as [{name, attachments: {...}}].
    void readSkins(const Json& root) {
        const Json* skins = JsonReader::find(root, "skins");
        if (!skins)
            return;
        // In this form the key is the skin's name and the value its slots. Both forms end in
        // readSkin.
        if (skins->is_object()) {
            for (auto skin = skins->begin(); skin != skins->end(); ++skin)
                readSkin(skin.key(), skin.value());
        } else if (skins->is_array()) {
            for (size_t i = 0; i < skins->size(); ++i) {
                std::string where = "skins[" + std::to_string(i) + "]";
                const Json& map = _reader.object((*skins)[i], where);
                std::string name = _reader.text(map, "name", "", where);
                // An empty object stands in for a missing "attachments", so the skin is still
                // created, with nothing in it. Being a static, it lets the choice below yield a
                // reference instead of a copy of the attachments.
                static const Json none = Json::object();
                const Json* attachments = JsonReader::find(map, "attachments");
                readSkin(name, attachments ? *attachments : none);
            }
        } else {
            _reader.fault("\"skins\"", std::string("expected skins, got ") + JsonReader::kind(*skins));
        }
    }

    void readSkin(const std::string& name, const Json& slots) {
        std::string where = "skin \"" + name + "\"";
        _reader.object(slots, where);
        auto skin = std::unique_ptr<spSkin>(spSkin_create(name.c_str()));
        // An unknown slot costs only its own attachments; the rest of the skin is still read.
        for (auto slot = slots.begin(); slot != slots.end(); ++slot) {
            std::string slotWhere = where + " slot \"" + slot.key() + "\"";
            int slotIndex = _names.slotIndex(slot.key());
            if (slotIndex < 0) {
                _reader.skip(slotWhere, "no such slot, its attachments skipped");
                continue;
            }
            _reader.object(slot.value(), slotWhere);
            for (auto entry = slot.value().begin(); entry != slot.value().end(); ++entry) {
                std::string entryWhere = slotWhere + " attachment \"" + entry.key() + "\"";
                spAttachment* attachment =
                    readAttachment(_reader, entry.value(), entry.key(), entryWhere, _atlas, _names);
                // A null result adds nothing to the skin. The others are filed under the slot's
                // index and the entry's key, the placeholder name.
                if (attachment)
                    spSkin_addAttachment(skin.get(), slotIndex, entry.key().c_str(), attachment);
            }
        }
        _skins.push_back(std::move(skin));
    }

    void readAnimations(const Json& root) {
        const Json* animations = JsonReader::find(root, "animations");
        if (!animations)
            return;
        _reader.object(*animations, "\"animations\"");
        // Each returned pointer goes straight into a unique_ptr, which owns it until read releases
        // it. _names also carries boneOfFileIndex, which maps bone positions in the file to ours.
        for (auto animation = animations->begin(); animation != animations->end(); ++animation)
            _animations.emplace_back(readAnimation(_reader, animation.key(), animation.value(), _names));
    }

    // Borrowed, as is the atlas; both must outlive this object.
    const SkeletonJsonReader& _reader;
    const spAtlas* _atlas;
    SkeletonNames _names;
    std::vector<std::unique_ptr<spBoneData>> _bones;
    std::vector<std::unique_ptr<spSlotData>> _slots;
    std::vector<std::unique_ptr<spSkin>> _skins;
    std::vector<std::unique_ptr<spAnimation>> _animations;
};

} // namespace

spSkeletonJson* spSkeletonJson_create(spAtlas* atlas) {
    spSkeletonJson* self = new (std::nothrow) spSkeletonJson();
    if (self)
        self->atlas = atlas;
    return self;
}

void spSkeletonJson_dispose(spSkeletonJson* self) {
    delete self;
}

// self must not be null, as its scale and atlas are read here. Text that does not parse gives
// null. The caller owns the result and frees it with spSkeletonData_dispose.
spSkeletonData* spSkeletonJson_readSkeletonData(const spSkeletonJson* self, const std::string& json,
                                                const std::string& fileName) {
    SkeletonJsonReader reader(fileName, self->scale);
    Json root;
    if (!reader.parse(json, root))
        return nullptr;
    // The SkeletonReader is a temporary inside the guarded call, so whatever it still owns is
    // freed when that call ends.
    return reader.guard([&] { return SkeletonReader(reader, self->atlas).read(root); });
}

spSkeletonData* spSkeletonJson_readSkeletonDataFile(const spSkeletonJson* self, const std::string& path) {
    // The path also serves as the file name for the reader's messages. An unreadable file arrives
    // as empty text and goes through the same parse check.
    return spSkeletonJson_readSkeletonData(self, readSkeletonFile(path), path);
}

} // namespace engine
