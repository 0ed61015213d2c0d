/*
 * Reads one attachment of the skeleton JSON and ties it to its atlas region. The type picks the
 * path: regions and meshes get full records, other known types a bare named attachment, and
 * unknown ones null. Values are read and checked before a record is created, so neither a fault
 * nor a skip has anything to free. Lengths are multiplied by the reader's scale on the way in.
 * Records keep a pointer into the atlas, which therefore has to outlive their use of it.
 */
#include "JsonAttachments.h"

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkinnedMeshAttachment.h"

#include "OwnedData.h"

#include <limits>

namespace engine {

namespace {

// Null means the region is missing and has already been logged, so callers just return null in
// turn.
spAtlasRegion* findRegion(const SkeletonJsonReader& reader, const spAtlas* atlas, const std::string& path,
                          const std::string& where) {
    spAtlasRegion* region = spAtlas_findRegion(atlas, path.c_str());
    if (!region)
        reader.skip(where, "region \"" + path + "\" is not in the atlas, attachment skipped");
    return region;
}

// Mesh records of both kinds name the region's fields alike.
template <typename Mesh> void takeRegion(Mesh* mesh, spAtlasRegion* region) {
    mesh->rendererObject = region;
    mesh->regionU = region->u;
    mesh->regionV = region->v;
    mesh->regionU2 = region->u2;
    mesh->regionV2 = region->v2;
    mesh->regionRotate = region->rotate;
    mesh->regionOffsetX = static_cast<float>(region->offsetX);
    mesh->regionOffsetY = static_cast<float>(region->offsetY);
    mesh->regionWidth = static_cast<float>(region->width);
    mesh->regionHeight = static_cast<float>(region->height);
    mesh->regionOriginalWidth = static_cast<float>(region->originalWidth);
    mesh->regionOriginalHeight = static_cast<float>(region->originalHeight);
}

// Everything of a mesh besides its geometry, read before any record is made so that a damaged value leaks
// none.
struct MeshLook {
    float color[4] = {1, 1, 1, 1};
    int hullLength = 0;
    float width = 0, height = 0;

    MeshLook(const SkeletonJsonReader& reader, const Json& map, const std::string& where) {
        reader.color(map, "color", color, where);
        const int hull = reader.integer(map, "hull", 0, where);
        // The bound is tested before doubling, so the product cannot overflow an int.
        if (hull < 0 || hull > std::numeric_limits<int>::max() / 2) // a vertex count, kept doubled
            reader.fault(JsonReader::member(where, "hull"), "expected a count of vertices");
        // Counts coordinates rather than vertices: a hull of 4 is stored as 8.
        hullLength = hull * 2;
        width = reader.number(map, "width", 0, where) * reader.scale();
        height = reader.number(map, "height", 0, where) * reader.scale();
    }

    // Works for both mesh records, which name these fields alike.
    template <typename Mesh> void applyTo(Mesh* mesh) const {
        mesh->r = color[0];
        mesh->g = color[1];
        mesh->b = color[2];
        mesh->a = color[3];
        mesh->hullLength = hullLength;
        mesh->width = width;
        mesh->height = height;
    }
};

// Returns null when the atlas lacks the region. The path defaults to the attachment's name, which
// itself defaults to its key in readAttachment().
spAttachment* readRegion(const SkeletonJsonReader& reader, const Json& map, const std::string& name,
                         const std::string& where, const spAtlas* atlas) {
    std::string path = reader.text(map, "path", name, where);
    float scale = reader.scale();
    float x = reader.number(map, "x", 0, where) * scale;
    float y = reader.number(map, "y", 0, where) * scale;
    float scaleX = reader.number(map, "scaleX", 1, where);
    float scaleY = reader.number(map, "scaleY", 1, where);
    float rotation = reader.number(map, "rotation", 0, where);
    float color[4] = {1, 1, 1, 1};
    reader.color(map, "color", color, where);
    spAtlasRegion* region = findRegion(reader, atlas, path, where);
    if (!region)
        return nullptr;
    // These wait until the region is found because its original size is the default. With an
    // original width of 64 and a reader scale of 0.5, a missing "width" gives 32.
    float width = reader.number(map, "width", static_cast<float>(region->originalWidth), where) * scale;
    float height = reader.number(map, "height", static_cast<float>(region->originalHeight), where) * scale;

    spRegionAttachment* attachment = spRegionAttachment_create(name.c_str());
    attachment->path = copyString(path);
    attachment->x = x;
    attachment->y = y;
    attachment->scaleX = scaleX;
    attachment->scaleY = scaleY;
    attachment->rotation = rotation;
    attachment->width = width;
    attachment->height = height;
    attachment->r = color[0];
    attachment->g = color[1];
    attachment->b = color[2];
    attachment->a = color[3];
    attachment->rendererObject = region;
    spRegionAttachment_setUVs(attachment, region->u, region->v, region->u2, region->v2, region->rotate);
    attachment->regionOffsetX = static_cast<float>(region->offsetX);
    attachment->regionOffsetY = static_cast<float>(region->offsetY);
    attachment->regionWidth = static_cast<float>(region->width);
    attachment->regionHeight = static_cast<float>(region->height);
    attachment->regionOriginalWidth = static_cast<float>(region->originalWidth);
    attachment->regionOriginalHeight = static_cast<float>(region->originalHeight);
    // Comes last, since it has only the attachment to work from and needs the sizes, pose and
    // region fields set above.
    spRegionAttachment_updateOffset(attachment);
    return attachment;
}

// Weighted vertices: per vertex a bone count n, then n times (file bone index, x, y, weight).
bool readWeights(const SkeletonJsonReader& reader, const std::vector<float>& vertices, int vertexCount,
                 const SkeletonNames& names, const std::string& where, std::vector<int>& bones,
                 std::vector<float>& weights) {
    size_t at = 0;
    for (int v = 0; v < vertexCount; ++v) {
        if (at >= vertices.size()) {
            reader.skip(where, "weighted vertices end after " + std::to_string(v) + " of " +
                                   std::to_string(vertexCount) + " vertices, attachment skipped");
            return false;
        }
        int count = 0;
        // At this point at is past the count, so the sum is where this vertex ends. In a list of
        // nine values a first count of 2 ends at 1 + 8 = 9 and fits, while 3 would need 13 and is
        // refused. The inner loop can then read without further checks.
        if (!wholeNumber(vertices[at++], count) || count < 1 ||
            at + 4 * static_cast<size_t>(count) > vertices.size()) {
            reader.skip(where,
                        "weighted vertex " + std::to_string(v) + " has a bad bone count, attachment skipped");
            return false;
        }
        bones.push_back(count);
        for (int k = 0; k < count; ++k) {
            int fileIndex = -1;
            bool whole = wholeNumber(vertices[at], fileIndex);
            // The file numbers bones in its own order, so the index is translated through the
            // table. A negative entry there is treated like an index outside it: the bone is not
            // in the skeleton.
            int bone = fileIndex >= 0 && fileIndex < static_cast<int>(names.boneOfFileIndex.size())
                           ? names.boneOfFileIndex[fileIndex]
                           : -1;
            if (bone < 0) {
                reader.skip(where, "weighted vertex " + std::to_string(v) + " names bone " +
                                       (whole ? std::to_string(fileIndex) : std::to_string(vertices[at])) +
                                       ", which is not in the skeleton; attachment skipped");
                return false;
            }
            bones.push_back(bone);
            weights.push_back(vertices[at + 1] * reader.scale());
            weights.push_back(vertices[at + 2] * reader.scale());
            // The weight is a share, not a length, so it is left unscaled.
            weights.push_back(vertices[at + 3]);
            at += 4;
        }
    }
    // Leftover values mean that the counts and the uvs disagree about the number of vertices, so
    // the data before them cannot be relied on either.
    if (at != vertices.size()) {
        reader.skip(where, "weighted vertices hold more values than " + std::to_string(vertexCount) +
                               " vertices need, attachment skipped");
        return false;
    }
    return true;
}

// Reads both mesh kinds. Wrongly shaped lists, indices out of range and missing regions log and
// return null, so only this attachment is lost.
spAttachment* readMesh(const SkeletonJsonReader& reader, const Json& map, const std::string& name,
                       const std::string& where, const spAtlas* atlas, const SkeletonNames& names,
                       bool weightedKind) {
    std::string path = reader.text(map, "path", name, where);
    std::vector<float> regionUVs = reader.numbers(map, "uvs", where);
    std::vector<int> triangles = reader.integers(map, "triangles", where);
    std::vector<float> vertices = reader.numbers(map, "vertices", where);
    MeshLook look(reader, map, where);
    if (regionUVs.empty() || regionUVs.size() % 2 != 0) {
        reader.skip(where, "mesh needs an even, non-empty \"uvs\" list, attachment skipped");
        return nullptr;
    }
    // The uvs decide the number of vertices, two values for each: 8 uvs make 4 vertices, and
    // triangle indices must then lie in 0 to 3.
    int vertexCount = static_cast<int>(regionUVs.size() / 2);
    if (triangles.empty() || triangles.size() % 3 != 0) {
        reader.skip(where, "mesh needs \"triangles\" in threes, attachment skipped");
        return nullptr;
    }
    for (int index : triangles)
        if (index < 0 || index >= vertexCount) {
            reader.skip(where, "triangle index " + std::to_string(index) + " is out of range for " +
                                   std::to_string(vertexCount) + " vertices, attachment skipped");
            return nullptr;
        }
    if (vertices.empty()) {
        reader.skip(where, "mesh has no \"vertices\", attachment skipped");
        return nullptr;
    }
    // The newer export keeps weighted meshes under "mesh": they have more vertex values than uvs.
    bool weighted = weightedKind || vertices.size() != regionUVs.size();
    // A weighted vertex takes at least 5 values against 2 uvs, so a valid weighted list is always
    // longer than the uvs. A plain mesh with the wrong number of vertices also takes this path and
    // must get through readWeights().
    std::vector<int> bones;
    std::vector<float> weights;
    if (weighted && !readWeights(reader, vertices, vertexCount, names, where, bones, weights))
        return nullptr;
    spAtlasRegion* region = findRegion(reader, atlas, path, where);
    if (!region)
        return nullptr;

    if (!weighted) {
        spMeshAttachment* mesh = spMeshAttachment_create(name.c_str());
        mesh->path = copyString(path);
        // Only the plain mesh is scaled here; readWeights() has already scaled the weighted
        // positions.
        for (float& value : vertices)
            value *= reader.scale();
        // Counts floats, not vertices, so 4 vertices give 8.
        mesh->verticesCount = static_cast<int>(vertices.size());
        mesh->vertices = copyArray(vertices);
        mesh->regionUVs = copyArray(regionUVs);
        // Sized like regionUVs but still without values; spMeshAttachment_updateUVs() runs after
        // both the uvs and the region are in place.
        mesh->uvs = new float[regionUVs.size()];
        mesh->trianglesCount = static_cast<int>(triangles.size());
        mesh->triangles = copyArray(triangles);
        look.applyTo(mesh);
        takeRegion(mesh, region);
        spMeshAttachment_updateUVs(mesh);
        return mesh;
    }
    spSkinnedMeshAttachment* mesh = spSkinnedMeshAttachment_create(name.c_str());
    mesh->path = copyString(path);
    // Includes the per-vertex counts stored among the indices: one vertex on two bones makes 3.
    mesh->bonesCount = static_cast<int>(bones.size());
    mesh->bones = copyArray(bones);
    mesh->weightsCount = static_cast<int>(weights.size());
    mesh->weights = copyArray(weights);
    mesh->uvsCount = static_cast<int>(regionUVs.size());
    mesh->regionUVs = copyArray(regionUVs);
    mesh->uvs = new float[regionUVs.size()];
    mesh->trianglesCount = static_cast<int>(triangles.size());
    mesh->triangles = copyArray(triangles);
    look.applyTo(mesh);
    takeRegion(mesh, region);
    spSkinnedMeshAttachment_updateUVs(mesh);
    return mesh;
}

} // namespace

// Null means the attachment was skipped and the reason logged. The name falls back to the key, and
// a missing type means a region.
spAttachment* readAttachment(const SkeletonJsonReader& reader, const Json& map, const std::string& key,
                             const std::string& where, const spAtlas* atlas, const SkeletonNames& names) {
    reader.object(map, where);
    std::string name = reader.text(map, "name", key, where);
    std::string type = reader.text(map, "type", "region", where);
    if (type == "region")
        return readRegion(reader, map, name, where, atlas);
    if (type == "mesh")
        return readMesh(reader, map, name, where, atlas, names, false);
    if (type == "skinnedmesh" || type == "weightedmesh")
        return readMesh(reader, map, name, where, atlas, names, true);
    // Keeps only the name and type of a bounding box; its vertices are not read.
    if (type == "boundingbox")
        return spAttachment_create(name.c_str(), SP_ATTACHMENT_BOUNDING_BOX);
    if (type == "linkedmesh" || type == "weightedlinkedmesh") {
        reader.skip(where, "linked meshes are not read; kept as an attachment that draws nothing");
        return spAttachment_create(name.c_str(), SP_ATTACHMENT_OTHER);
    }
    // These get a placeholder, so that looking them up by name finds an attachment, and unlike
    // linked meshes they are not logged.
    if (type == "point" || type == "path" || type == "clipping")
        return spAttachment_create(name.c_str(), SP_ATTACHMENT_OTHER);
    reader.skip(where, "unknown attachment type \"" + type + "\", attachment skipped");
    return nullptr;
}

} // namespace engine
