/*
 * Frees an atlas with its linked regions and pages, and finds regions by name. Pages made through
 * spAtlasPage_create are also listed in the atlas's madePages, so they can be disposed singly or
 * go with the atlas.
 */
#include "engine/skeleton/Atlas.h"

#include "OwnedData.h"

#include <new>

namespace engine {

spAtlasPage::~spAtlasPage() {
    if (releaseRendererObject && rendererObject)
        releaseRendererObject(rendererObject);
    delete[] name;
}

spAtlasRegion::~spAtlasRegion() {
    delete[] name;
}

spAtlasPage* spAtlasPage_create(const spAtlas* atlas, const char* name) {
    spAtlasPage* page = new (std::nothrow) spAtlasPage();
    if (!page)
        return nullptr;
    page->atlas = atlas;
    page->name = copyString(name);
    if (atlas)
        atlas->madePages.insert(page);
    return page;
}

void spAtlasPage_dispose(spAtlasPage* self) {
    // Taken off the list first, or disposing the atlas would delete the page a second time.
    if (self && self->atlas)
        self->atlas->madePages.erase(self);
    delete self;
}

void spAtlas_dispose(spAtlas* self) {
    if (!self)
        return;
    for (spAtlasRegion* region = self->regions; region;) {
        // The link must be read before the region holding it is deleted.
        spAtlasRegion* next = region->next;
        delete region;
        region = next;
    }
    // Pages made for this atlas after loading belong to nobody else once the atlas goes, even those no
    // region shows any more.
    for (spAtlasPage* page : self->madePages)
        delete page;
    for (spAtlasPage* page = self->pages; page;) {
        // The texture callback receives the page, so it has to run before the page is deleted.
        if (page->rendererObject && self->textures.disposeTexture)
            self->textures.disposeTexture(page);
        spAtlasPage* next = page->next;
        delete page;
        page = next;
    }
    delete self;
}

spAtlasRegion* spAtlas_findRegion(const spAtlas* self, const char* name) {
    if (!self)
        return nullptr;
    // Where names repeat, the first region in the list wins.
    for (spAtlasRegion* region = self->regions; region; region = region->next)
        if (sameName(region->name, name))
            return region;
    return nullptr;
}

} // namespace engine
