#include "engine/skeleton/Atlas.h"

#include "OwnedData.h"

#include <new>
#include <unordered_set>

namespace engine {

spAtlasPage::~spAtlasPage() {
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
    return page;
}

void spAtlasPage_dispose(spAtlasPage* self) {
    delete self;
}

void spAtlas_dispose(spAtlas* self) {
    if (!self)
        return;
    std::unordered_set<spAtlasPage*> listed;
    for (spAtlasPage* page = self->pages; page; page = page->next)
        listed.insert(page);
    // Pages made for this atlas and handed to regions after loading belong to nobody else once the atlas
    // goes.
    std::unordered_set<spAtlasPage*> handedIn;
    for (spAtlasRegion* region = self->regions; region;) {
        if (region->page && region->page->atlas == self && !listed.count(region->page))
            handedIn.insert(region->page);
        spAtlasRegion* next = region->next;
        delete region;
        region = next;
    }
    for (spAtlasPage* page : handedIn)
        delete page;
    for (spAtlasPage* page = self->pages; page;) {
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
    for (spAtlasRegion* region = self->regions; region; region = region->next)
        if (sameName(region->name, name))
            return region;
    return nullptr;
}

} // namespace engine
