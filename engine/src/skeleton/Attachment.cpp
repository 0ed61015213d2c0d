/*
 * Creates and deletes the base attachment record, which owns a copy of its name; copyString() must
 * return new[] memory, because the destructor releases it with delete[].
 */
#include "engine/skeleton/Attachment.h"

#include "OwnedData.h"

#include <new>

namespace engine {

spAttachment::spAttachment(const char* name_, spAttachmentType type_)
    : name(copyString(name_)), type(type_) {}

spAttachment::~spAttachment() {
    delete[] name;
}

spAttachment* spAttachment_create(const char* name, spAttachmentType type) {
    return new (std::nothrow) spAttachment(name, type);
}

void spAttachment_dispose(spAttachment* self) {
    delete self;
}

} // namespace engine
