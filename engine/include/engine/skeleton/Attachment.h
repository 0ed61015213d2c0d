// What a slot shows. Every kind begins with the common part, so a pointer to an attachment can be cast to its
// kind's record after a look at `type`.
#pragma once

namespace engine {

enum spAttachmentType {
    SP_ATTACHMENT_REGION,
    SP_ATTACHMENT_BOUNDING_BOX,
    SP_ATTACHMENT_MESH,
    SP_ATTACHMENT_SKINNED_MESH,
    SP_ATTACHMENT_OTHER // read and kept, draws nothing (points, paths, clipping, linked meshes)
};

struct spAttachment {
    const char* name = nullptr; // owned
    spAttachmentType type = SP_ATTACHMENT_OTHER;

    spAttachment(const char* name, spAttachmentType type);
    spAttachment(const spAttachment&) = delete;
    spAttachment& operator=(const spAttachment&) = delete;
    virtual ~spAttachment();
};

// A bounding box or any other kind that draws nothing.
spAttachment* spAttachment_create(const char* name, spAttachmentType type);
void spAttachment_dispose(spAttachment* self);

} // namespace engine
