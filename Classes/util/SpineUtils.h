// Slot helpers on skeleton nodes: show an image or texture in a slot's current attachment, switch a slot to
// another skin's attachment, and hit-test a point against a slot's four screen corners (which the skeleton
// node refreshes on every draw, so read them only after a frame has been drawn).
//
//   SpineUtils::changeDisplay(model, "hair", "content/hairSpa/spa/washinghair.png");
//   SpineUtils::changeDisplay(model, lastPieceName, dyedTexture);   // the texture is kept alive
//   ...
//   SpineUtils::clearDisplayTexs();   // lets go of the kept list; slots still showing a texture hold it
//
// A change gives the attachment's atlas region a page of its own ("SelfAtlasPage") that shows the whole
// texture and holds a reference to it; a later change of the same region, or the skeleton's end, frees that
// page. Every attachment sharing the region shows the new texture too.
#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class SkeletonRenderer;
class Texture2D;
struct spAtlas;
struct spAtlasPage;
struct spAtlasRegion;
struct spSlot;
} // namespace engine

class SpineUtils {
public:
    // The name of the pages changeDisplay makes.
    static constexpr const char* kSelfPageName = "SelfAtlasPage";

    // The image through the texture cache, then as the texture form. An image that does not load is logged
    // and changes nothing.
    static void changeDisplay(engine::SkeletonRenderer* node, const std::string& slotName,
                              const std::string& imagePath);
    // Shows the whole texture in the slot's current attachment (region, mesh or weighted mesh; other kinds
    // stay as they are). The texture is kept (retained) until clearDisplayTexs, even when the change fails.
    static void changeDisplay(engine::SkeletonRenderer* node, const std::string& slotName,
                              engine::Texture2D* texture);
    // The texture form, then the slot is drawn mirrored vertically.
    static void changeDisplayByRendertextrure(engine::SkeletonRenderer* node, const std::string& slotName,
                                              engine::Texture2D* texture);
    // Sets the slot's attachment to the one the named skin holds for it under the slot's own name.
    static void changeSkin(engine::SkeletonRenderer* node, const std::string& skinName,
                           const std::string& slotName);
    // Strictly inside the quad of the slot's four screen corners.
    static bool isPointInSlot(const engine::spSlot* slot, const engine::Vec2& point);
    // Releases every kept texture. Slots still showing one keep it through their page.
    static void clearDisplayTexs();
    // These change nothing; kept for callers of the interface.
    static void addDisplayToBone(engine::SkeletonRenderer* node, const std::string& name);
    static void addDisplayToSlot(engine::SkeletonRenderer* node, const std::string& name);
    static void addRTDisplayToSlot(engine::SkeletonRenderer* node, const std::string& name);

    // Steps of changeDisplay. A page named `pageName` ("SelfAtlasPage" by default) for the atlas, not linked
    // into its page list, with the template's format, filters and wraps, showing (and holding) the texture at
    // its content size.
    static engine::spAtlasPage* copyAtlasPage(const engine::spAtlas* atlas,
                                              const engine::spAtlasPage* templatePage,
                                              engine::Texture2D* texture,
                                              const char* pageName = kSelfPageName);
    // The region covers the whole page, unturned and untrimmed; the region's old page is freed when it is one
    // such made page named `pageName` (pages of other names, the skeleton's own among them, stay).
    static void setAtlasRegion(engine::spAtlasRegion* region, engine::spAtlasPage* page,
                               const char* pageName = kSelfPageName);
    // Step of isPointInSlot: counts the edge a-b when a ray from p towards +x crosses it (lower ends and
    // horizontal edges do not count).
    static void isCross(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& p, int& counter);
};
