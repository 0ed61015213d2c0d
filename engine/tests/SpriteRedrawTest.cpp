// A sprite keeps what it drew between draws (its colours, texture coordinates, transform). Every change made
// after a first draw must show in the next: the sprite then draws exactly as one given the same change
// before it ever drew.
#include "engine/app/Harness.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "kit/Pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;

namespace {

// The frame is two squares of this side next to each other: the sprite drawn twice stays in the
// left one, the sprite it is compared with in the right one.
constexpr int kSide = 48;

// w x h RGBA, every pixel a different colour, opaque.
std::vector<uint8_t> patchwork(int w, int h, uint8_t seed) {
    // The casts wrap at 256: in the 4 x 4 refill with seed 90, x = 3 gives 90 + 180 = 270, stored
    // as 14.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            rgba.insert(rgba.end(), {static_cast<uint8_t>(seed + 60 * x), static_cast<uint8_t>(seed + 90 * y),
                                     static_cast<uint8_t>(200 - 40 * (x + y)), 255});
    return rgba;
}

// autorelease gives up the reference that new made, so a caller that wants to keep the texture
// must hand it to something that retains it.
Texture2D* patchworkTexture(int w, int h, uint8_t seed) {
    auto* texture = new Texture2D();
    const std::vector<uint8_t> rgba = patchwork(w, h, seed);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so cannot
    // stand in a function that returns one.
    EXPECT_TRUE(texture->initWithData(rgba.data(), w, h));
    // Without smoothing between texels, each one stays a block of a single colour when the sprite
    // is enlarged, and a wrong texture coordinate shows as a clear change of colour.
    texture->setAliasTexParameters();
    texture->autorelease();
    return texture;
}

// A 2 x 2 patchwork sprite, eight times enlarged, partly transparent, under a parent that passes colour and
// opacity on; the parent stands at the middle of one 48 x 48 half of the frame.
Sprite* placeSprite(Scene* scene, float x) {
    Node* parent = Node::create();
    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    parent->setPosition(x, kSide / 2.0f);
    scene->addChild(parent);
    Sprite* sprite = Sprite::createWithTexture(patchworkTexture(2, 2, 20));
    sprite->setScale(8);
    sprite->setOpacity(200);
    parent->addChild(sprite);
    return sprite;
}

// Fills the same texture object again. The sprite's pointer to it stays as it was, so the sprite
// has to notice that the contents and the size behind the pointer are new.
void refill(Texture2D* texture, int w, int h) {
    const std::vector<uint8_t> rgba = patchwork(w, h, 90);
    ASSERT_TRUE(texture->initWithData(rgba.data(), w, h));
    texture->setAliasTexParameters();
}

// One row of the table. Both functions run on two sprites, one that has been drawn and one that
// has not, so they must set the same values whatever the sprite went through before.
struct Change {
    const char* name;
    std::function<void(Sprite*)> apply;
    // Made before the first draw, when the change replaces what a draw kept.
    std::function<void(Sprite*)> setUp = [](Sprite*) {};
};

// Each change has to alter the pixels of the left square, as the test also fails when a change
// cannot be seen.
const Change kChanges[] = {
    {"a rectangle of the texture", [](Sprite* s) { s->setTextureRect(Rect(1, 0, 1, 2)); }},
    {"flipped across", [](Sprite* s) { s->setFlippedX(true); }},
    {"flipped upside down", [](Sprite* s) { s->setFlippedY(true); }},
    {"another texture", [](Sprite* s) { s->setTexture(patchworkTexture(4, 4, 70)); }},
    {"a sprite frame of another texture",
     [](Sprite* s) {
         // The rectangle leaves out the first row and column of the 3 x 3 texture and is 2 x 2,
         // the size the sprite had before, so the new picture has to show without any change of
         // size.
         s->setSpriteFrame(SpriteFrame::createWithTexture(patchworkTexture(3, 3, 50), Rect(1, 1, 2, 2)));
     }},
    {"its texture filled again at another size", [](Sprite* s) { refill(s->getTexture(), 4, 4); }},
    {"its texture filled again with straight alpha",
     [](Sprite* s) {
         // The bytes are those of the sprite's first texture and every pixel is opaque, so a
         // difference in the frame comes from how the sprite's own opacity is applied, not from
         // the picture.
         Image image;
         const std::vector<uint8_t> rgba = patchwork(2, 2, 20);
         ASSERT_TRUE(image.initWithRawData(rgba.data(), rgba.size(), 2, 2, 8, false));
         ASSERT_TRUE(s->getTexture()->initWithImage(&image));
         s->getTexture()->setAliasTexParameters();
     }},
    {"tinted", [](Sprite* s) { s->setColor(Color3B(255, 120, 0)); }},
    {"fainter", [](Sprite* s) { s->setOpacity(90); }},
    {"its parent tinted", [](Sprite* s) { s->getParent()->setColor(Color3B(0, 200, 255)); }},
    {"its parent fainter", [](Sprite* s) { s->getParent()->setOpacity(100); }},
    {"its tinted parent starting to pass its colour on",
     [](Sprite* s) {
         // The colour is set while passing on is switched off, so the sprite must pick it up from
         // the switch alone.
         Node* parent = s->getParent();
         parent->setCascadeColorEnabled(false);
         parent->setColor(Color3B::GREEN);
         parent->setCascadeColorEnabled(true);
     }},
    {"its faint parent starting to pass its opacity on",
     [](Sprite* s) {
         // The same order as for the colour: the opacity is already 60 when passing on resumes.
         Node* parent = s->getParent();
         parent->setCascadeOpacityEnabled(false);
         parent->setOpacity(60);
         parent->setCascadeOpacityEnabled(true);
     }},
    {"moved under a tinted parent",
     [](Sprite* s) {
         Node* tinted = Node::create();
         tinted->setCascadeColorEnabled(true);
         tinted->setColor(Color3B(255, 0, 255));
         s->getParent()->addChild(tinted);
         // Leaving the parent drops the parent's reference, so this one keeps the sprite alive
         // until the new parent has taken it.
         const RefPtr<Sprite> held(s);
         s->removeFromParent();
         tinted->addChild(s);
     }},
    {"moved", [](Sprite* s) { s->setPosition(3, -5); }},
    {"turned", [](Sprite* s) { s->setRotation(30); }},
    {"turned and moved after a first turn",
     [](Sprite* s) {
         // The second function of the row is the set-up and runs first: the sprite is drawn at 45
         // degrees, then turned to -20 and moved.
         s->setRotation(-20);
         s->setPosition(2, 2);
     },
     [](Sprite* s) { s->setRotation(45); }},
    {"a flip undone", [](Sprite* s) { s->setFlippedX(false); }, [](Sprite* s) { s->setFlippedX(true); }},
    {"skewed", [](Sprite* s) { s->setSkewX(20); }},
    {"stretched", [](Sprite* s) { s->setScale(1.5f * 8, 8); }},
    {"anchored at a corner", [](Sprite* s) { s->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT); }},
    {"placed by its origin", [](Sprite* s) { s->setIgnoreAnchorPointForPosition(true); }},
    {"given another size", [](Sprite* s) { s->setContentSize(Size(1, 3)); }},
};

} // namespace

// Each change gets its own harness and scene, so nothing carries over from the row before. The
// last step draws both sprites in one frame, and the two squares must then agree byte for byte.
TEST(SpriteRedraw, AChangeAfterADrawDrawsAsTheSameChangeMadeBeforeAnyDraw) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        Harness harness({.frameWidth = 2 * kSide, .frameHeight = kSide});
        harness.createView();
        Scene* scene = Scene::create();
        Sprite* drawn = placeSprite(scene, kSide / 2.0f);
        change.setUp(drawn);
        Director::getInstance()->runWithScene(scene);
        harness.step();
        // Taken while the scene holds just the one sprite, as the state the change must visibly
        // leave.
        const std::vector<uint8_t> before = harness.readFramePixels(0, 0, kSide, kSide);

        change.apply(drawn);
        // Created after the first step, so it has never been drawn when it gets its changes. Its x
        // is 1.5 * 48 = 72, as far into the right square as 24 is into the left.
        Sprite* fresh = placeSprite(scene, 1.5f * kSide);
        change.setUp(fresh);
        change.apply(fresh);
        harness.step();
        const std::vector<uint8_t> after = harness.readFramePixels(0, 0, kSide, kSide);
        // Without this check, a change that did nothing to either sprite would pass the comparison
        // below.
        EXPECT_NE(after, before) << "the change does not show";
        EXPECT_EQ(after, harness.readFramePixels(kSide, 0, kSide, kSide));
    }
}
