// The slot painter on a skeleton: the skeleton draws its canvas in the slot, the painter lies over the slot
// (turned with it), the cache keeps one painter per slot name, and bad poses do not break it.
#include "engine/tests/kit/Found.h"
#include "kit/ScribbleTestKit.h"

#include "depends/component/scribble/ScribbleSpineNode.h"

#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRuntime.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cmath>
#include <sstream>
#include <string>

using namespace engine;

namespace {

// Puts small Spine skeletons, written as JSON at run time, on a 128 x 128 stage and checks where
// the slot painter sits and what the skeleton then draws. SkeletonPaintStage writes the atlas and
// model and loads them; paintSlot fetches the painter, ties it to the skeleton and slot and has it
// redirect the slot's atlas region to a page holding the painter's canvas texture. Strokes given
// in world points go into that canvas, and a later frame shows them through the skeleton while the
// painter itself stays hidden. The cache test needs no skeleton.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255),
    kGrey(128, 128, 128, 255), kClear(0, 0, 0, 0);
const Vec2 kModelPlace(64, 64);

// "lip" (32 x 32 grey) is painted; "cheek" (16 x 16 green) keeps the skeleton's own page.
const char* const kAtlas =
    "page.png\nsize: 64, 64\nformat: RGBA8888\nfilter: Nearest, Nearest\nrepeat: none\n"
    "lip\n  xy: 0, 0\n  size: 32, 32\ncheek\n  xy: 32, 0\n  size: 16, 16\n";

// The lip's bone turned `degrees` counter-clockwise at the skeleton's origin; the cheek 44 to its left.
std::string regionModel(float degrees) {
    // The cheek hangs on the root, so turning the lip leaves it alone; its centre lands at world x
    // 64 - 44 = 20, the pixel the tests probe for it.
    std::ostringstream json;
    json << R"({"bones": [{"name": "root"}, {"name": "lip", "parent": "root", "rotation": )" << degrees
         << R"(}],
        "slots": [{"name": "lip", "bone": "lip", "attachment": "lip"},
                  {"name": "cheek", "bone": "root", "attachment": "cheek"}],
        "skins": {"default": {"lip": {"lip": {"width": 32, "height": 32}},
                              "cheek": {"cheek": {"x": -44, "width": 16, "height": 16}}}}})";
    return json.str();
}

// A mesh on the lip's region through the points (x, y), skeleton space.
std::string meshModel(const std::vector<Vec2>& points) {
    std::ostringstream vertices, uvs;
    // One x, y pair goes with one u, v pair: equal counts mark an unweighted mesh in the Spine
    // format. The single triangle uses the first three points; the others still count towards the
    // bounding box.
    for (size_t i = 0; i < points.size(); ++i) {
        vertices << (i ? "," : "") << points[i].x << "," << points[i].y;
        uvs << (i ? "," : "") << (i % 2) << "," << (i % 3 == 0);
    }
    return R"({"bones": [{"name": "root"}], "slots": [{"name": "lip", "bone": "root", "attachment": "lip"}],
        "skins": {"default": {"lip": {"lip": {"type": "mesh", "uvs": [)" +
           uvs.str() + R"(], "vertices": [)" + vertices.str() + R"(], "triangles": [0, 1, 2]}}}}})";
}

// A skeleton on stage at (64, 64) in a 128 x 128 frame.
struct SkeletonPaintStage : PaintStage {
    SkeletonAnimation* model = nullptr;

    explicit SkeletonPaintStage(const std::string& json) : PaintStage(128, 128) {
        // The files must be in place before createWithFile reads them. The lip's 32 x 32 area of
        // the page is grey and the cheek's is green.
        writeImage("page.png", 64, 64, [](int x, int row) { return x >= 32 && row < 16 ? kGreen : kGrey; });
        folder.put("model.atlas", kAtlas);
        folder.put("model.json", json);
        model = SkeletonAnimation::createWithFile("model.json", "model.atlas", 1);
        if (!model) {
            // A fatal GoogleTest assertion cannot be used in a constructor, so the failure is
            // recorded here and the tests stop on the null model themselves.
            ADD_FAILURE() << "the model did not load";
            return;
        }
        model->setPosition(kModelPlace);
        scene->addChild(model);
        harness->step();
    }

    // The slot's painter from the cache, showing in the slot, behind the model and not drawn itself, so
    // that what shows is the skeleton's drawing.
    ScribbleSpineNode* paintSlot(const char* slot) const {
        ScribbleSpineNode* painter = ScribbleSpineNode::create(Size(32, 32), slot);
        if (!painter)
            return nullptr;
        painter->setSkeletonAnimation(model);
        painter->setSlot(model->findSlot(slot));
        // The skeleton and slot are set first, because showing the skin replaces the page of that
        // slot's region.
        painter->displaySkin();
        painter->disable();
        painter->setVisible(false);
        scene->addChild(painter, -1000);
        harness->step();
        return painter;
    }

    spAtlasRegion* lipRegion() const {
        // The attachment type decides the cast, because region and mesh attachments keep
        // rendererObject in different structures. Whatever is not a region is taken for a mesh,
        // which holds for the models built here.
        spAttachment* attachment = FOUND(FOUND(model->findSlot("lip"))->attachment);
        void* region = attachment->type == SP_ATTACHMENT_REGION
                           ? static_cast<spRegionAttachment*>(attachment)->rendererObject
                           : static_cast<spMeshAttachment*>(attachment)->rendererObject;
        return static_cast<spAtlasRegion*>(region);
    }
};

// Quarters of the target: red top-left, green top-right, blue bottom-left, yellow bottom-right.
Color4B quarters(int x, int row) {
    return row < 16 ? (x < 16 ? kRed : kGreen) : (x < 16 ? kBlue : kYellow);
}

// Where a point of the slot's own frame (origin at its centre) is in the world, turned with the bone.
Vec2 slotPoint(float degrees, Vec2 local) {
    // Ordinary counter-clockwise rotation about the model's place: (-8, 8) turned by 90 degrees
    // becomes (-8, -8), world (56, 56).
    const double a = degrees * M_PI / 180;
    return Vec2(kModelPlace.x + static_cast<float>(local.x * std::cos(a) - local.y * std::sin(a)),
                kModelPlace.y + static_cast<float>(local.x * std::sin(a) + local.y * std::cos(a)));
}

// Rotation difference folded into -180..180.
double angleBetween(double a, double b) {
    return std::remainder(a - b, 360.0);
}

TEST(SlotPainter, TheSkeletonShowsTheCanvasUprightInPlaceOfTheSlotImage) {
    SkeletonPaintStage stage(regionModel(0));
    ASSERT_NE(stage.model, nullptr);
    EXPECT_EQ(stage.harness->pixelAt({56, 72}), kGrey) << "the slot's own image first";
    ScribbleSpineNode* painter = stage.paintSlot("lip");
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(stage.harness->pixelAt({56, 72}), kClear) << "an empty canvas shows nothing";

    // The opaque brush is as large as the canvas, so one stamp at its centre copies the whole
    // target.
    useBrushTexture(painter, makeTexture(32, 32, uniform(Color4B(255, 255, 255, 255))),
                    Scribble::kBrushReplace);
    ASSERT_TRUE(painter->useTarget(makeSprite(32, 32, quarters), Vec2(16, 16)));
    painter->paint(kModelPlace);
    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt({56, 72}), kRed);
    EXPECT_EQ(stage.harness->pixelAt({72, 72}), kGreen);
    EXPECT_EQ(stage.harness->pixelAt({56, 56}), kBlue);
    EXPECT_EQ(stage.harness->pixelAt({72, 56}), kYellow);
    EXPECT_EQ(stage.harness->pixelAt({20, 64}), kGreen) << "the other slot keeps the skeleton's page";
}

TEST(SlotPainter, TheSkeletonKeepsShowingThePaintAfterThePainterHasGone) {
    SkeletonPaintStage stage(regionModel(0));
    ASSERT_NE(stage.model, nullptr);
    ScribbleSpineNode* painter = stage.paintSlot("lip");
    ASSERT_NE(painter, nullptr);
    useBrushTexture(painter, makeTexture(32, 32, uniform(Color4B(255, 255, 255, 255))),
                    Scribble::kBrushReplace);
    ASSERT_TRUE(painter->useTarget(makeSprite(32, 32, quarters), Vec2(16, 16)));
    painter->paint(kModelPlace);
    // Takes away both holds on the painter, the scene's and the cache's, so the pointer must not
    // be used below. The skeleton goes on drawing from the canvas texture, which therefore has to
    // outlive the painter.
    painter->removeFromParent();
    ScribbleSpineNode::removeScribbleNodeInCache("lip");
    stage.harness->step();
    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt({56, 72}), kRed);
    EXPECT_EQ(stage.harness->pixelAt({72, 56}), kYellow);
}

struct TurnCase {
    const char* name;
    float degrees; // counter-clockwise
};

void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << c.name;
}

class SlotTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(SlotTurn, ThePainterTurnsWithTheSlotSoAStrokeLandsUnderTheFinger) {
    const TurnCase& c = GetParam();
    SkeletonPaintStage stage(regionModel(c.degrees));
    ASSERT_NE(stage.model, nullptr);
    ScribbleSpineNode* painter = stage.paintSlot("lip");
    ASSERT_NE(painter, nullptr);
    // Bone angles grow counter-clockwise and node rotation clockwise, hence the minus.
    EXPECT_NEAR(angleBetween(painter->getRotation(), -c.degrees), 0, 0.01) << "clockwise-positive";
    EXPECT_NEAR(painter->getPosition().x, kModelPlace.x, 1e-3);
    EXPECT_NEAR(painter->getPosition().y, kModelPlace.y, 1e-3);

    // A small stamp in the slot's top-left quarter shows there on screen, red; the opposite quarter stays
    // empty.
    useBrushTexture(painter, makeTexture(6, 6, uniform(Color4B(255, 255, 255, 255))),
                    Scribble::kBrushReplace);
    ASSERT_TRUE(painter->useTarget(makeSprite(32, 32, quarters), Vec2(16, 16)));
    // Local (-8, 8) is canvas pixel (16 - 8, 16 + 8) = (8, 24) at every angle, while its world
    // point moves with the bone. The 6 x 6 stamp stays inside the red quarter, so the opposite one
    // remains empty.
    const Vec2 finger = slotPoint(c.degrees, Vec2(-8, 8));
    painter->paint(finger);
    EXPECT_EQ(readCanvas(painter).at(8, 24), kRed) << "the canvas pixel under the finger";
    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt(finger), kRed);
    EXPECT_EQ(stage.harness->pixelAt(slotPoint(c.degrees, Vec2(8, -8))), kClear);
}

INSTANTIATE_TEST_SUITE_P(Scribble, SlotTurn,
                         ::testing::Values(TurnCase{"upright", 0}, TurnCase{"turned30", 30},
                                           TurnCase{"turned120", 120}, TurnCase{"quarterTurn", 90},
                                           TurnCase{"halfTurn", 180}, TurnCase{"turnedBack45", -45}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SlotPainter, ABoneScaledToNothingKeepsTheLastTurnAndSkipsStamps) {
    SkeletonPaintStage stage(regionModel(30));
    ASSERT_NE(stage.model, nullptr);
    ScribbleSpineNode* painter = stage.paintSlot("lip");
    ASSERT_NE(painter, nullptr);
    useBrushTexture(painter, makeTexture(6, 6, uniform(Color4B(255, 255, 255, 255))),
                    Scribble::kBrushReplace);
    ASSERT_TRUE(painter->useTarget(makeSprite(32, 32, quarters), Vec2(16, 16)));

    spBone* bone = FOUND(stage.model->findBone("lip"));
    // With zero scale the bone's axes have no length and so no direction to read an angle from;
    // the painter has to keep the last one, -30.
    bone->scaleX = bone->scaleY = 0;
    // World values are recomputed before the painter is updated, or it would still see the old
    // scale.
    stage.model->updateWorldTransform();
    painter->update(0);
    stage.harness->step();
    EXPECT_NEAR(angleBetween(painter->getRotation(), -30), 0, 0.01);
    EXPECT_TRUE(std::isfinite(painter->getPosition().x) && std::isfinite(painter->getPosition().y));
    EXPECT_EQ(painter->getScaleX(), 0);
    // A node scaled to zero has no inverse transform, so world points cannot be mapped to canvas
    // pixels; the stroke has to leave the canvas untouched.
    painter->paint(kModelPlace, kModelPlace + Vec2(10, 0));
    const Picture canvas = readCanvas(painter);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(canvas.at(x, y), kClear) << "pixel (" << x << ", " << y << ")";
}

struct MeshCase {
    const char* name;
    std::vector<Vec2> points;
    Vec2 centre; // of the points' bounding box, skeleton space
};

void PrintTo(const MeshCase& c, std::ostream* out) {
    *out << c.name;
}

// 600 vertices, more than the first buffer holds, the last one furthest right.
std::vector<Vec2> longMesh() {
    // x runs from -30 to -30 + 599 * 70 / 599 = 40, and y alternates between -20 and -5, so the
    // centre is (5, -12.5). Losing just the last vertex would move the centre by about 0.06, well
    // past the tolerance of 0.001.
    std::vector<Vec2> points;
    for (int i = 0; i < 600; ++i)
        points.emplace_back(-30 + i * 70.0f / 599, i % 2 ? -5.0f : -20.0f);
    return points;
}

class MeshPlace : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshPlace, ThePainterSitsOnTheMeshsBoundingBoxUpright) {
    const MeshCase& c = GetParam();
    SkeletonPaintStage stage(meshModel(c.points));
    ASSERT_NE(stage.model, nullptr);
    ScribbleSpineNode* painter = stage.paintSlot("lip");
    ASSERT_NE(painter, nullptr);
    EXPECT_NEAR(painter->getPosition().x, kModelPlace.x + c.centre.x, 1e-3);
    EXPECT_NEAR(painter->getPosition().y, kModelPlace.y + c.centre.y, 1e-3);
    EXPECT_EQ(painter->getRotation(), 0);
    // Reached through the attachment, since displaySkin swaps the page of the existing region;
    // that page must carry the canvas's own texture for the skeleton to draw from it.
    spAtlasRegion* region = stage.lipRegion();
    EXPECT_STREQ(region->page->name, "ScribbleSpineAtlasPage");
    EXPECT_EQ(region->page->rendererObject, painter->getCanvas()->getTexture());
}

// In the first case every coordinate is negative: a box grown from (0, 0) would be centred at
// (-15, -10) and not at (-20, -12.5).
INSTANTIATE_TEST_SUITE_P(
    Scribble, MeshPlace,
    ::testing::Values(
        MeshCase{"leftOfAndBelowTheOrigin", {{-30, -20}, {-10, -20}, {-10, -5}, {-30, -5}}, {-20, -12.5f}},
        MeshCase{"moreVerticesThanTheFirstBuffer", longMesh(), {5, -12.5f}}),
    [](const ::testing::TestParamInfo<MeshCase>& info) { return std::string(info.param.name); });

TEST(SlotPainterCache, OneNameGivesOnePainterWithItsFirstSize) {
    PaintStage stage;
    ScribbleSpineNode* first = ScribbleSpineNode::create(Size(32, 32), "lip");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ScribbleSpineNode::create(Size(64, 48), "lip"), first);
    EXPECT_EQ(first->getCanvasSize(), Size(32, 32));
    EXPECT_EQ(ScribbleSpineNode::getScribbleNodeIncache("lip"), first);
    EXPECT_EQ(ScribbleSpineNode::getScribbleNodeIncache("cheek"), nullptr);

    // The cache keeps its painters alive past the frame's autorelease.
    stage.harness->step();
    // One reference is left, the cache's own; removing the name below drops it, so first must not
    // be used after that.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    ScribbleSpineNode* other = ScribbleSpineNode::create(Size(16, 16), "cheek");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);

    ScribbleSpineNode::removeScribbleNodeInCache("lip");
    ScribbleSpineNode::removeScribbleNodeInCache("nose");
    EXPECT_EQ(ScribbleSpineNode::getScribbleNodeIncache("lip"), nullptr);
    EXPECT_EQ(ScribbleSpineNode::getScribbleNodeIncache("cheek"), other);
    ScribbleSpineNode* fresh = ScribbleSpineNode::create(Size(64, 48), "lip");
    ASSERT_NE(fresh, nullptr);
    // The size tells the new painter from the removed one; addresses would not, since freed memory
    // can be handed out again.
    EXPECT_EQ(fresh->getCanvasSize(), Size(64, 48));
    ScribbleSpineNode::clearScribbleNodeInCache("");
    EXPECT_EQ(ScribbleSpineNode::getScribbleNodeIncache("cheek"), nullptr);
}

TEST(SlotPainter, ShowingTheSkinAgainFreesTheCanvasPageItMadeBefore) {
    SkeletonPaintStage stage(regionModel(0));
    ASSERT_NE(stage.model, nullptr);
    ScribbleSpineNode* painter = stage.paintSlot("lip");
    ASSERT_NE(painter, nullptr);
    spAtlasRegion* region = stage.lipRegion();
    spAtlasPage* first = region->page;
    ASSERT_STREQ(first->name, "ScribbleSpineAtlasPage");
    const spAtlas* atlas = stage.model->getAtlas();
    EXPECT_EQ(first->atlas, atlas);
    EXPECT_EQ(first->width, 32);
    EXPECT_EQ(first->minFilter, atlas->pages->minFilter);

    painter->displaySkin();
    EXPECT_NE(region->page, first);
    EXPECT_STREQ(region->page->name, "ScribbleSpineAtlasPage");
    // A showing may free just the canvas page made earlier. The page displaced first was page.png,
    // which belongs to the atlas and which the cheek still draws from.
    EXPECT_STREQ(atlas->pages->name, "page.png") << "the skeleton's own page stays";
    EXPECT_EQ(atlas->pages->next, nullptr) << "canvas pages are not listed";

    // Each showing frees the page of the one before: the heap does not grow with them.
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 500; ++i)
        painter->displaySkin();
    const size_t after = mallinfo2().uordblks;
    // uordblks is glibc's count of heap bytes in use. 4096 bytes over 500 showings is about 8 a
    // showing, less than one leaked page would take; adding the allowance to before also lets a
    // heap that shrank pass without unsigned wrap-around.
    EXPECT_LT(after, before + 4096) << "500 showings held " << (after - before) << " more bytes";

    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt({20, 64}), kGreen)
        << "the other slot still draws from the skeleton's page";
    EXPECT_EQ(stage.harness->pixelAt({56, 72}), kClear) << "the slot shows the empty canvas";
}

} // namespace
