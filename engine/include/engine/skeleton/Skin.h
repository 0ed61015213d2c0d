// A named set of attachments keyed by (slot index, attachment name). A skin owns its attachments.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct spAttachment;
struct spSkeleton;

struct spSkinEntry {
    int slotIndex = 0;
    std::string name;
    spAttachment* attachment = nullptr;
};

struct spSkin {
    const char* name = nullptr;       // owned
    std::vector<spSkinEntry> entries; // in the order they were added

    spSkin() = default;
    spSkin(const spSkin&) = delete;
    spSkin& operator=(const spSkin&) = delete;
    ~spSkin();
};

spSkin* spSkin_create(const char* name);
void spSkin_dispose(spSkin* self);
// Takes ownership; an attachment already held under the same key is disposed and replaced (no slot may still
// show it).
void spSkin_addAttachment(spSkin* self, int slotIndex, const char* name, spAttachment* attachment);
spAttachment* spSkin_getAttachment(const spSkin* self, int slotIndex, const char* name);
// The name of the slot's attachmentIndex-th entry, or null.
const char* spSkin_getAttachmentName(const spSkin* self, int slotIndex, int attachmentIndex);
// For every slot of the skeleton showing oldSkin's attachment, shows this skin's attachment of the same name.
void spSkin_attachAll(const spSkin* self, spSkeleton* skeleton, const spSkin* oldSkin);

} // namespace engine
