/*
 * Keeps a flat list of attachments keyed by slot index and name; the skin owns them and deletes
 * them with itself. Adding keeps each pair of slot and name unique, so a linear lookup has at most
 * one match. Moving a skeleton to another skin walks the old skin's entries and looks each one up
 * in the new skin.
 */
#include "engine/skeleton/Skin.h"

#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"

#include "OwnedData.h"

#include <new>

namespace engine {

spSkin::~spSkin() {
    for (spSkinEntry& entry : entries)
        delete entry.attachment;
    delete[] name;
}

spSkin* spSkin_create(const char* name) {
    spSkin* skin = new (std::nothrow) spSkin();
    if (skin)
        skin->name = copyString(name);
    return skin;
}

void spSkin_dispose(spSkin* self) {
    delete self;
}

void spSkin_addAttachment(spSkin* self, int slotIndex, const char* name, spAttachment* attachment) {
    if (!name)
        return;
    for (spSkinEntry& entry : self->entries)
        if (entry.slotIndex == slotIndex && entry.name == name) {
            // Adding the pointer the entry already holds must not free it.
            if (entry.attachment != attachment)
                delete entry.attachment;
            entry.attachment = attachment;
            return;
        }
    self->entries.push_back({slotIndex, name, attachment});
}

spAttachment* spSkin_getAttachment(const spSkin* self, int slotIndex, const char* name) {
    if (!self || !name)
        return nullptr;
    for (const spSkinEntry& entry : self->entries)
        if (entry.slotIndex == slotIndex && entry.name == name)
            return entry.attachment;
    return nullptr;
}

// Counts this slot's entries in the order added: with entries for slots 2, 5 and 2, index 1 of
// slot 2 is the third entry. The result points into the entry's own string.
const char* spSkin_getAttachmentName(const spSkin* self, int slotIndex, int attachmentIndex) {
    int seen = 0;
    for (const spSkinEntry& entry : self->entries)
        if (entry.slotIndex == slotIndex && seen++ == attachmentIndex)
            return entry.name.c_str();
    return nullptr;
}

void spSkin_attachAll(const spSkin* self, spSkeleton* skeleton, const spSkin* oldSkin) {
    for (const spSkinEntry& entry : oldSkin->entries) {
        if (entry.slotIndex < 0 || entry.slotIndex >= skeleton->slotsCount)
            continue;
        spSlot* slot = skeleton->slots[entry.slotIndex];
        // A slot showing something other than the old skin's attachment is left alone.
        if (slot->attachment != entry.attachment)
            continue;
        spAttachment* attachment = spSkin_getAttachment(self, entry.slotIndex, entry.name.c_str());
        if (attachment)
            spSlot_setAttachment(slot, attachment);
    }
}

} // namespace engine
