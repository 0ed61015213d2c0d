// Texture atlas of a skeleton: pages (one texture each) and the regions packed on them, read from the text
// atlas format. Every load makes its own records: callers change regions and pages in place.
#pragma once

#include <functional>
#include <string>
#include <unordered_set>

namespace engine {

enum spAtlasFormat {
    SP_ATLAS_UNKNOWN_FORMAT,
    SP_ATLAS_ALPHA,
    SP_ATLAS_INTENSITY,
    SP_ATLAS_LUMINANCE_ALPHA,
    SP_ATLAS_RGB565,
    SP_ATLAS_RGBA4444,
    SP_ATLAS_RGB888,
    SP_ATLAS_RGBA8888
};

enum spAtlasFilter {
    SP_ATLAS_UNKNOWN_FILTER,
    SP_ATLAS_NEAREST,
    SP_ATLAS_LINEAR,
    SP_ATLAS_MIPMAP,
    SP_ATLAS_MIPMAP_NEAREST_NEAREST,
    SP_ATLAS_MIPMAP_LINEAR_NEAREST,
    SP_ATLAS_MIPMAP_NEAREST_LINEAR,
    SP_ATLAS_MIPMAP_LINEAR_LINEAR
};

enum spAtlasWrap { SP_ATLAS_MIRROREDREPEAT, SP_ATLAS_CLAMPTOEDGE, SP_ATLAS_REPEAT };

struct spAtlas;

struct spAtlasPage {
    const spAtlas* atlas = nullptr;
    const char* name = nullptr; // owned
    spAtlasFormat format = SP_ATLAS_RGBA8888;
    spAtlasFilter minFilter = SP_ATLAS_NEAREST, magFilter = SP_ATLAS_NEAREST;
    spAtlasWrap uWrap = SP_ATLAS_CLAMPTOEDGE, vWrap = SP_ATLAS_CLAMPTOEDGE;
    void* rendererObject = nullptr; // the page texture
    int width = 0, height = 0;
    spAtlasPage* next = nullptr;
    // Set by a caller whose page holds a reference to its texture: called with rendererObject when the
    // page is freed. Listed pages give their textures back through the atlas's loader instead.
    void (*releaseRendererObject)(void* rendererObject) = nullptr;

    spAtlasPage() = default;
    spAtlasPage(const spAtlasPage&) = delete;
    spAtlasPage& operator=(const spAtlasPage&) = delete;
    ~spAtlasPage();
};

// A page for the atlas that is not linked into its page list. The caller disposes it, or the atlas does when
// it goes.
spAtlasPage* spAtlasPage_create(const spAtlas* atlas, const char* name);
// Frees the name and the record. The texture is left alone unless the page's releaseRendererObject says
// otherwise.
void spAtlasPage_dispose(spAtlasPage* self);

struct spAtlasRegion {
    const char* name = nullptr;              // owned
    int x = 0, y = 0, width = 0, height = 0; // width and height as the image stands, before any packing turn
    float u = 0, v = 0, u2 = 0, v2 = 0;      // (u, v) is the packed rectangle's top-left, v grows downward
    int offsetX = 0, offsetY = 0; // of the kept pixels inside the untrimmed image, from bottom-left
    int originalWidth = 0, originalHeight = 0;
    int index = -1;
    int rotate = 0; // non-zero: packed turned 90 degrees counter-clockwise
    spAtlasPage* page = nullptr;
    spAtlasRegion* next = nullptr;

    spAtlasRegion() = default;
    spAtlasRegion(const spAtlasRegion&) = delete;
    spAtlasRegion& operator=(const spAtlasRegion&) = delete;
    ~spAtlasRegion();
};

// How pages get their textures. createTexture receives the page (name, size, filters already read) and the
// image path (the atlas folder + the page name); it returns the texture or null, and may set the page's width
// and height when the atlas does not give them. disposeTexture is called for every listed page on disposal.
struct spAtlasTextureLoader {
    std::function<void*(spAtlasPage* page, const std::string& path)> createTexture;
    std::function<void(spAtlasPage* page)> disposeTexture;
};

struct spAtlas {
    spAtlasPage* pages = nullptr;
    spAtlasRegion* regions = nullptr;
    spAtlasTextureLoader textures;
    // Pages made by spAtlasPage_create for this atlas and not disposed yet.
    mutable std::unordered_set<spAtlasPage*> madePages;

    spAtlas() = default;
    spAtlas(const spAtlas&) = delete;
    spAtlas& operator=(const spAtlas&) = delete;
};

// Reads atlas text; `dir` is the folder of the page images, `fileName` names the source in messages.
// Null, with a logged message, when the text is empty or damaged.
spAtlas* spAtlas_create(const std::string& contents, const std::string& dir,
                        const spAtlasTextureLoader& textures, const std::string& fileName);
// Reads the file through the engine's files; page images are looked for beside it.
spAtlas* spAtlas_createFromFile(const std::string& path, const spAtlasTextureLoader& textures);
// Disposes the listed pages' textures, then the pages and regions. Pages that callers made for this atlas and
// did not dispose (whether a region still shows them or not) are freed too.
void spAtlas_dispose(spAtlas* self);
spAtlasRegion* spAtlas_findRegion(const spAtlas* self, const char* name);

} // namespace engine
