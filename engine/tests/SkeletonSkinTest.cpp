/*
 * Checks how skins, slots and attachments work together in the skeleton runtime, with nothing
 * drawn. Each test builds its own Loaded, which parses kJson and makes a skeleton from the result,
 * so a skin or slot changed in one test can't affect another. Most look-ups are compared by
 * attachment pointer, because a name such as "hair" exists in three skins and only the pointer
 * tells which one supplied it. Failed requests are judged by their return value, the logged text
 * and the state they leave untouched.
 */
#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonRuntime.h"
#include "kit/Found.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Bounding boxes stand in for pictures: skins and slots treat every kind alike.
const char* const kJson = R"({
    "bones": [{"name": "root"}],
    "slots": [{"name": "hair", "bone": "root", "attachment": "hair"},
              {"name": "dress", "bone": "root", "attachment": "dress"},
              {"name": "hat", "bone": "root"}],
    "skins": {
        "default": {"hair": {"hair": {"type": "boundingbox"}, "bun": {"type": "boundingbox"}},
                    "dress": {"dress": {"type": "boundingbox"}},
                    "hat": {"hat": {"type": "boundingbox"}}},
        "red": {"hair": {"hair": {"type": "boundingbox"}}, "dress": {"dress": {"type": "boundingbox"}}},
        "blue": {"hair": {"hair": {"type": "boundingbox"}}}
    }})";

struct Loaded {
    spSkeletonData* data = nullptr;
    spSkeleton* skeleton = nullptr;
    Loaded() {
        // Nothing in kJson names a picture, so the reader is given no atlas.
        spSkeletonJson* reader = spSkeletonJson_create(nullptr);
        data = spSkeletonJson_readSkeletonData(reader, kJson, "skin.json");
        spSkeletonJson_dispose(reader);
        skeleton = spSkeleton_create(data);
    }
    ~Loaded() {
        // The skeleton goes first because its slots point into the data.
        spSkeleton_dispose(skeleton);
        spSkeletonData_dispose(data);
    }
    // Looks in the one named skin, by slot index and attachment name, to give the pointer a check
    // expects.
    spAttachment* of(const char* skin, const char* slot, const char* name) const {
        return spSkin_getAttachment(spSkeletonData_findSkin(data, skin),
                                    spSkeletonData_findSlotIndex(data, slot), name);
    }
    // Null is a valid answer here: it means the slot is empty, as "hat" is in the setup pose.
    spAttachment* shown(const char* slot) const {
        return FOUND(spSkeleton_findSlot(skeleton, slot))->attachment;
    }
};

} // namespace

TEST(SkeletonSkin, SetupAttachmentsComeFromTheDefaultSkinAndSkinsSwitchThem) {
    Loaded loaded;
    ASSERT_NE(loaded.skeleton, nullptr);
    // The default skin belongs to the data and is not the skeleton's current skin, so setup
    // attachments show even while this is null.
    EXPECT_EQ(loaded.skeleton->skin, nullptr);
    EXPECT_EQ(loaded.shown("hair"), loaded.of("default", "hair", "hair"));
    // The default skin has a "hat", but the slot names no setup attachment and so starts empty.
    EXPECT_EQ(loaded.shown("hat"), nullptr);
    EXPECT_EQ(loaded.skeleton->drawOrder[1], spSkeleton_findSlot(loaded.skeleton, "dress"));

    // First skin: every slot's setup attachment name is looked up in it.
    EXPECT_EQ(spSkeleton_setSkinByName(loaded.skeleton, "red"), 1);
    EXPECT_EQ(loaded.shown("hair"), loaded.of("red", "hair", "hair"));
    EXPECT_EQ(loaded.shown("dress"), loaded.of("red", "dress", "dress"));
    // Next skin: slots showing the old skin's attachments switch where the new skin has one.
    EXPECT_EQ(spSkeleton_setSkinByName(loaded.skeleton, "blue"), 1);
    EXPECT_EQ(loaded.shown("hair"), loaded.of("blue", "hair", "hair"));
    // Blue has nothing for "dress", so red's stays on show although red is no longer the current
    // skin.
    EXPECT_EQ(loaded.shown("dress"), loaded.of("red", "dress", "dress"));
    // Look-ups go through the skin, then the default skin.
    EXPECT_EQ(spSkeleton_getAttachmentForSlotName(loaded.skeleton, "hair", "hair"),
              loaded.of("blue", "hair", "hair"));
    EXPECT_EQ(spSkeleton_getAttachmentForSlotName(loaded.skeleton, "hair", "bun"),
              loaded.of("default", "hair", "bun"));
    EXPECT_EQ(spSkeleton_getAttachmentForSlotName(loaded.skeleton, "hair", "wig"), nullptr);
    EXPECT_EQ(spSkeleton_getAttachmentForSlotName(loaded.skeleton, "cape", "hair"), nullptr);

    LogCapture capture;
    EXPECT_EQ(spSkeleton_setSkinByName(loaded.skeleton, "green"), 0);
    EXPECT_TRUE(capture.contains("no skin named \"green\""));
    EXPECT_EQ(loaded.skeleton->skin, spSkeletonData_findSkin(loaded.data, "blue"));
}

TEST(SkeletonSkin, SetAttachmentByNameStampsTheTimeAndReportsWhatItCouldNotFind) {
    Loaded loaded;
    spSlot* hair = spSkeleton_findSlot(loaded.skeleton, "hair");
    spSkeleton_update(loaded.skeleton, 2);
    // The result is the skeleton's clock minus the slot's stamp: 2 - 0 = 2.
    EXPECT_FLOAT_EQ(spSlot_getAttachmentTime(hair), 2);

    EXPECT_EQ(spSkeleton_setAttachment(loaded.skeleton, "hair", "bun"), 1);
    EXPECT_EQ(hair->attachment, loaded.of("default", "hair", "bun"));
    // The field holds the clock value at the moment of the change, not an age.
    EXPECT_FLOAT_EQ(hair->attachmentTime, 2);
    spSkeleton_update(loaded.skeleton, 0.5f);
    // The clock is now 2.5 and the stamp 2, which leaves 0.5.
    EXPECT_FLOAT_EQ(spSlot_getAttachmentTime(hair), 0.5f);
    // The setter takes an age, so at clock 2.5 the stamp has to become -0.5 for 3 to be read back.
    spSlot_setAttachmentTime(hair, 3);
    EXPECT_FLOAT_EQ(spSlot_getAttachmentTime(hair), 3);

    // Only the count is set, with no array behind it. Emptying the slot must reset it, or a later
    // mesh could take up a deform made for the old attachment.
    hair->attachmentVerticesCount = 4;
    // A null name is a request to empty the slot and succeeds, unlike an unknown name, which
    // returns 0.
    EXPECT_EQ(spSkeleton_setAttachment(loaded.skeleton, "hair", nullptr), 1);
    EXPECT_EQ(hair->attachment, nullptr);
    EXPECT_EQ(hair->attachmentVerticesCount, 0);

    LogCapture capture;
    EXPECT_EQ(spSkeleton_setAttachment(loaded.skeleton, "cape", "bun"), 0);
    EXPECT_TRUE(capture.contains("no slot named \"cape\""));
    EXPECT_EQ(spSkeleton_setAttachment(loaded.skeleton, "hair", "wig"), 0);
    EXPECT_TRUE(capture.contains("slot \"hair\" has no attachment named \"wig\""));
    EXPECT_EQ(hair->attachment, nullptr);
}

TEST(SkeletonSkin, EntriesListInOrderAndAddingUnderAKeyReplaces) {
    Loaded loaded;
    spSkin* skin = loaded.data->defaultSkin;
    int hair = spSkeletonData_findSlotIndex(loaded.data, "hair");
    std::vector<std::string> names;
    // One list holds the entries of every slot, so they are filtered by slot index; those of
    // "hair" keep their order in the file.
    for (const spSkinEntry& entry : skin->entries)
        if (entry.slotIndex == hair)
            names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"hair", "bun"}));
    EXPECT_STREQ(spSkin_getAttachmentName(skin, hair, 1), "bun");
    // The index counts only this slot's entries, from 0, and one past the last gives null.
    EXPECT_EQ(spSkin_getAttachmentName(skin, hair, 2), nullptr);

    spAttachment* braid = spAttachment_create("braid", SP_ATTACHMENT_BOUNDING_BOX);
    // The key is the slot index with the name passed here; the attachment's own name, "braid",
    // plays no part in the look-up.
    spSkin_addAttachment(skin, hair, "bun", braid);
    EXPECT_EQ(spSkin_getAttachment(skin, hair, "bun"), braid);
    // hair, bun, dress and hat make 4; a fifth entry would mean "bun" had been added twice.
    EXPECT_EQ(skin->entries.size(), 4u);
}

TEST(SkeletonSkin, NewSlotsAreZeroFilledBesidesTheirSetup) {
    Loaded loaded;
    for (int i = 0; i < loaded.skeleton->slotsCount; ++i) {
        const spSlot* slot = loaded.skeleton->slots[i];
        EXPECT_EQ(slot->flipY, 0);
        EXPECT_TRUE(slot->screenTopLeft.isZero());
        EXPECT_TRUE(slot->screenBottomLeft.isZero());
        EXPECT_TRUE(slot->screenTopRight.isZero());
        EXPECT_TRUE(slot->screenBottomRight.isZero());
        EXPECT_EQ(slot->attachmentVertices, nullptr);
        // Skeleton slots keep the order of the data's slots, so one index serves both.
        EXPECT_EQ(slot->data, loaded.data->slots[i]);
        EXPECT_EQ(slot->bone, loaded.skeleton->root);
    }
}
