// The hair spa's foam, towel and shower on a skeleton's hair slot with the wet-hair mask: bubbles only where
// the mask is opaque, the reports, the shower's pops around the finger, and the loop sounds of the tools.
#include "kit/BuiltResources.h"
#include "kit/LogicTestKit.h"

#include "myeffect/SpaLogics.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/base/RefPtr.h"
#include <algorithm>

#include <gtest/gtest.h>

using engine::Color4B;
using engine::Vec2;

namespace {

// The hair slot: 200 x 200 around the skeleton's origin, so (220, 600) to (420, 800) with the model at
// (320, 700).
const Vec2 kOpaque(250, 700), kTransparent(380, 700), kOffSlot(100, 700);

// Slot and mask are both 200 x 200, so a mask column is the world x minus 220. The opaque point at
// x = 250 falls on column 30, the transparent one at x = 380 on column 160, and the hair ends at
// world x = 320.
struct SpaFixture {
    LogicStage stage{640, 960};
    engine::SkeletonAnimation* model = nullptr;
    ToolBean bean;

    SpaFixture() {
        // The wet hair: opaque on the left half only.
        stage.picture("content/hairSpa/spa/washinghair.png", 200, 200,
                      [](int x, int) { return x < 100 ? Color4B(80, 50, 30, 255) : Color4B(0, 0, 0, 0); });
        model = stage.addSlotSkeleton("hair", 200, 200, Vec2(320, 700));
        bean.target = model;
        bean.boneName = "hair";
        bean.targetPath = stage.picture("bubble.png", 10, 10, uniform(Color4B(255, 255, 255, 255)));
        bean.soundLoop = "sounds/loop.mp3";
    }
    // The first point is touched and then moved over as well, so there are as many moves as
    // points. The list must not be empty, since its front and back are read.
    void rub(OperateLogic* logic, const std::vector<Vec2>& points) {
        logic->touchDown(points.front());
        for (const Vec2& point : points)
            logic->touchMove(point, point + Vec2(1, 1));
        logic->touchEnd(points.back());
    }
    // Puts a bubble on stage the way the foam does, with the same picture and z-order 10, but into
    // no logic's list. The stage content owns it; the caller gets a plain pointer.
    engine::Node* bubbleAt(const Vec2& point) {
        engine::Sprite* bubble = engine::Sprite::create(bean.targetPath);
        bubble->setPosition(point);
        stage.content()->addChild(bubble, 10);
        return bubble;
    }
    // A reference to the backend's own list, so each call sees the newest entries and their
    // current stopped flags.
    const std::vector<engine::RecordingAudioBackend::EffectCall>& sounds() {
        return stage.harness().audio()->effectCalls();
    }
};

TEST(SpaLogics, FoamOnlyWhereTheWetHairIsAndAReportOnEveryRelease) {
    SpaFixture f;
    LogicEventLog events;
    auto* foam = f.stage.makeLogic<MySpineLogic_Pop>("MySpineLogic_Pop", f.bean, "F");
    // The last point is mask column 105, just past the edge of the opaque half. None of the three
    // moves makes foam, yet the release still reports.
    f.rub(foam, {kTransparent, kOffSlot, Vec2(325, 650)});
    EXPECT_TRUE(foam->getLogicResults().empty());
    EXPECT_EQ(foam->getSlotRect(), engine::Rect(220, 600, 200, 200));
    EXPECT_EQ(events.entries, std::vector<LogicEvent>({named("logic_done", foam->getTool(), "hair")}));

    // No pause, no limit: one bubble per move over the opaque half.
    std::vector<Vec2> strokes(30, kOpaque);
    // The 31st move is over the transparent half, so 30 bubbles are expected from 31 moves.
    strokes.push_back(kTransparent);
    f.rub(foam, strokes);
    ASSERT_EQ(foam->getLogicResults().size(), 30u);
    f.stage.step(0.1f);
    for (engine::Node* bubble : foam->getLogicResults()) {
        EXPECT_EQ(bubble->getParent(), f.stage.content());
        EXPECT_EQ(bubble->getLocalZOrder(), 10);
        // Bubbles sit at the current point of the move, not at the previous point, which rub()
        // sets one unit further on both axes.
        EXPECT_EQ(bubble->getPosition(), kOpaque);
        // Only the range from 0.5 to 1.4 is required, with a little slack for float rounding.
        EXPECT_GE(bubble->getScale(), 0.5f - 1e-4f);
        EXPECT_LE(bubble->getScale(), 1.4f + 1e-4f);
    }
    EXPECT_EQ(events.count("logic_done"), 2u);

    // Switched off: neither foam nor reports.
    foam->setCanBeUse(false);
    f.rub(foam, {kOpaque, kOpaque});
    EXPECT_EQ(foam->getLogicResults().size(), 30u);
    EXPECT_EQ(events.count("logic_done"), 2u);

    engine::RefPtr<engine::Node> first(foam->getLogicResults().at(0)); // read after it is removed
    foam->clearResults();
    EXPECT_TRUE(foam->getLogicResults().empty());
    // The list is empty as soon as clearResults() returns, but the node itself is given 0.35
    // seconds to leave the stage.
    f.stage.step(0.35f);
    EXPECT_EQ(first->getParent(), nullptr);
}

TEST(SpaLogics, TheTowelReportsEveryRubOverTheHairAndItsSoundStopsWithTheTouch) {
    SpaFixture f;
    LogicEventLog events;
    auto* towel = f.stage.makeLogic<MySpineLogic_Towel>("MySpineLogic_Towel", f.bean, "T");
    towel->touchDown(kOpaque);
    for (const Vec2& at : {kOpaque, kTransparent, kOpaque, kOffSlot, kOpaque})
        towel->touchMove(at, at + Vec2(1, 1));
    // Five moves, three of them over the opaque half. The towel reports during the moves and adds
    // nothing at the release, the opposite of the foam.
    EXPECT_EQ(events.count("logic_done"), 3u);
    // One sound call for the whole touch: the moves must not start the loop again. The assertion
    // also guards the indexing below.
    ASSERT_EQ(f.sounds().size(), 1u);
    EXPECT_TRUE(f.sounds()[0].loop);
    EXPECT_FALSE(f.sounds()[0].stopped);
    towel->touchEnd(kOpaque);
    EXPECT_TRUE(f.sounds()[0].stopped);
    EXPECT_EQ(events.count("logic_done"), 3u);
    EXPECT_TRUE(towel->getLogicResults().empty());

    // The foam's loop stops at its release too.
    auto* foam = f.stage.makeLogic<MySpineLogic_Pop>("MySpineLogic_Pop", f.bean, "F");
    f.rub(foam, {kOpaque});
    // The towel's call is still at index 0, so the foam's is the second one.
    ASSERT_EQ(f.sounds().size(), 2u);
    EXPECT_TRUE(f.sounds()[1].stopped);
}

TEST(SpaLogics, TheShowerPopsAtMostTenPerCheckInsideItsSquare) {
    SpaFixture f;
    auto* shower = f.stage.makeLogic<MyLogic_2>("MyLogic_2", f.bean, "S");
    const Vec2 finger(300, 300);
    engine::Vector<engine::Node*> bubbles;
    // Five bubbles on each of five points, at x offsets 0 to 40, all well inside the square that
    // reaches 50 to each side of the finger.
    for (int i = 0; i < 25; ++i)
        bubbles.pushBack(f.bubbleAt(finger + Vec2(static_cast<float>(i % 5) * 10, -20)));
    engine::Node* onTheEdge = f.bubbleAt(finger + Vec2(50, 0));
    engine::Node* justOutside = f.bubbleAt(finger + Vec2(0, 51));
    bubbles.pushBack(onTheEdge);
    bubbles.pushBack(justOutside);
    shower->addNode(bubbles);
    // Handing over the same bubbles twice must not list them twice: 25 + 2 stays 27.
    shower->addNode(bubbles);
    ASSERT_EQ(shower->getLogicResults().size(), 27u);
    // The edge belongs to the square: an offset of 50 is hit, 51 is not.
    EXPECT_TRUE(shower->isCrossRect(onTheEdge, finger));
    EXPECT_FALSE(shower->isCrossRect(justOutside, finger));

    LogicEventLog events;
    shower->touchDown(finger);
    // 26 of the 27 bubbles are in reach. Each 0.1 seconds brings one check, which takes ten, ten
    // and then the remaining six, leaving only the one outside.
    const std::vector<size_t> left = {17, 7, 1};
    for (size_t held : left) {
        f.stage.harness().runFor(0.1, 0.05f);
        EXPECT_EQ(shower->getLogicResults().size(), held);
    }
    EXPECT_EQ(shower->getLogicResults().at(0), justOutside);
    // A popped bubble leaves the list at once but the stage a little later. Reading it afterwards
    // relies on the local vector still holding it.
    f.stage.step(0.25f);
    EXPECT_EQ(onTheEdge->getParent(), nullptr);
    EXPECT_EQ(justOutside->getParent(), f.stage.content());
    shower->touchEnd(finger);
    // Logic_2's reports, about the slot.
    EXPECT_EQ(events.entries, (std::vector<LogicEvent>{named("logic_begin", shower->getTool(), "hair"),
                                                       named("logic_done", shower->getTool(), "hair")}));
    // Not checking once released.
    justOutside->setPosition(finger);
    // Long enough for five checks, and the bubble now lies right under the finger's last point, so
    // only the stopped checking can keep it in the list.
    f.stage.step(0.5f);
    EXPECT_EQ(shower->getLogicResults().size(), 1u);
    shower->clearResults();
    f.stage.step(0.15f);
    EXPECT_EQ(justOutside->getParent(), nullptr);
}

TEST(SpaLogics, FoamHandedToTheShowerIsRinsedAway) {
    SpaFixture f;
    auto* foam = f.stage.makeLogic<MySpineLogic_Pop>("MySpineLogic_Pop", f.bean, "F");
    f.rub(foam, std::vector<Vec2>(12, kOpaque));
    auto* shower = f.stage.makeLogic<MyLogic_2>("MyLogic_2", f.bean, "S");
    // A copy of the list, taken before both tools let go of the bubbles, so that their parents can
    // be examined at the end.
    engine::Vector<engine::Node*> bubbles = foam->getLogicResults();
    shower->addNode(foam->getLogicResults());
    // The order matters: addNode() reads the foam's own list, so the foam may drop it only after
    // the shower has taken it over.
    foam->forceClearResult();
    // The finger is 20 away from the foam on both axes, within the 50 of the square. Two checks in
    // 0.2 seconds take ten bubbles and then the last two.
    shower->touchDown(kOpaque + Vec2(20, 20));
    f.stage.harness().runFor(0.2, 0.05f);
    shower->touchEnd(kOpaque);
    f.stage.step(0.25f);
    EXPECT_TRUE(shower->getLogicResults().empty());
    for (engine::Node* bubble : bubbles)
        EXPECT_EQ(bubble->getParent(), nullptr);
    // The loop sounds of both tools have stopped.
    for (const auto& call : f.sounds())
        EXPECT_TRUE(call.stopped) << call.path.name;
}

TEST(SpaLogics, WithoutASkeletonOrTheSlotThereIsNoFoamButTheReportStays) {
    SpaFixture f;
    ToolBean other = f.bean;
    other.target = f.stage.content();
    ToolBean noSlot = f.bean;
    noSlot.boneName = "wig";
    LogicEventLog events;
    for (const ToolBean& bean : {other, noSlot}) {
        auto* foam = f.stage.makeLogic<MySpineLogic_Pop>("MySpineLogic_Pop", bean, "F");
        auto* towel = f.stage.makeLogic<MySpineLogic_Towel>("MySpineLogic_Towel", bean, "T");
        f.rub(foam, {kOpaque, kOpaque});
        f.rub(towel, {kOpaque, kOpaque});
        EXPECT_TRUE(foam->getLogicResults().empty());
    }
    EXPECT_TRUE(f.stage.harness().logs().contains("传入数据与逻辑处理类所需数据不符..."));
    // One report per foam release for each of the two beans. The towel contributes none, because
    // it reports only moves over hair and here it has no slot to find hair in.
    EXPECT_EQ(events.count("logic_done"), 2u);
}

} // namespace

namespace {

// The game's own model and wet-hair mask, placed as the spa places the model: at (W/2, H/5).
struct RealModelFixture {
    LogicStage stage{720, 1280};
    engine::SkeletonAnimation* model = nullptr;
    engine::RefPtr<engine::Image> mask;
    ToolBean bean;

    RealModelFixture() {
        engine::FileUtils::getInstance()->setResourceRoot(builtResourcesPath());
        model = engine::SkeletonAnimation::createWithFile("animation/hair/skeleton.json",
                                                          "animation/hair/skeleton.atlas", 1);
        // A fatal gtest assertion cannot be used in a constructor, so the failure is recorded and
        // the constructor returns early. A test must check the model itself before going on, as
        // the one below does.
        if (!model) {
            ADD_FAILURE() << "the model did not load";
            return;
        }
        model->setPosition(360, 256);
        stage.content()->addChild(model);
        stage.step();
        mask = new engine::Image();
        // The new image starts with one reference and the RefPtr adds its own; releasing the first
        // leaves the RefPtr as sole owner.
        mask->release();
        EXPECT_TRUE(mask->initWithImageFile("content/hairSpa/spa/washinghair.png"));
        bean.target = model;
        bean.boneName = "hair";
        bean.targetPath = "content/hairSpa/spa/bubble1.png";
    }
    // The world point over the mask's pixel (x, row), with the hair slot's rectangle at `rect`.
    static Vec2 over(const engine::Rect& rect, int x, int row, int height) {
        // Image rows count down from the top while world y grows upwards, so the row is subtracted
        // from the height. The halves aim at the pixel's centre: with a height of 200, row 0 lies
        // 199.5 above the bottom edge and row 199 lies 0.5 above it.
        return Vec2(rect.getMinX() + static_cast<float>(x) + 0.5f,
                    rect.getMinY() + static_cast<float>(height - row) - 0.5f);
    }
};

TEST(SpaLogicsOnTheModel, FoamAndTowelFollowTheWetHairMaskAndTheShowerRinsesIt) {
    RealModelFixture f;
    ASSERT_NE(f.model, nullptr);
    LogicEventLog events;
    auto* foam = f.stage.makeLogic<MySpineLogic_Pop>("MySpineLogic_Pop", f.bean, "F");
    auto* towel = f.stage.makeLogic<MySpineLogic_Towel>("MySpineLogic_Towel", f.bean, "T");
    foam->touchDown(Vec2(360, 600));
    towel->touchDown(Vec2(360, 600));
    // Read after the touch down, so that the sweep uses the same rectangle as the foam.
    const engine::Rect rect = foam->getSlotRect();
    // The hair slot's quad is its picture at its own size.
    ASSERT_EQ(rect.size,
              engine::Size(static_cast<float>(f.mask->getWidth()), static_cast<float>(f.mask->getHeight())));

    // A sweep over the slot every 12 pixels: a bubble and a towel report exactly where the mask is opaque.
    size_t opaque = 0, transparent = 0;
    for (int row = 0; row < f.mask->getHeight(); row += 12)
        for (int x = 0; x < f.mask->getWidth(); x += 12) {
            // Four bytes per pixel with alpha last. In a mask 200 wide, column 24 of row 12 has
            // its alpha at (12 * 200 + 24) * 4 + 3 = 9699. Any alpha above 0 counts as hair.
            const bool hair =
                f.mask->getData()[(static_cast<size_t>(row) * f.mask->getWidth() + x) * 4 + 3] != 0;
            (hair ? opaque : transparent) += 1;
            const Vec2 at = RealModelFixture::over(rect, x, row, f.mask->getHeight());
            foam->touchMove(at, at);
            towel->touchMove(at, at);
        }
    // Both kinds must be well represented, or the exact counts below could hold for a mask that is
    // all hair or has none.
    ASSERT_GT(opaque, 100u);
    ASSERT_GT(transparent, 100u);
    EXPECT_EQ(foam->getLogicResults().size(), opaque);
    // Only the towel has reported so far; the foam's single report comes with its release and
    // makes the one extra further down.
    EXPECT_EQ(events.count("logic_done"), opaque);
    // The face is open: no foam on it.
    EXPECT_FALSE(foam->isInRect(Vec2(360, 256 + 440)));
    foam->touchEnd(Vec2(360, 600));
    towel->touchEnd(Vec2(360, 600));
    EXPECT_EQ(events.count("logic_done"), opaque + 1);

    // The shower takes the foam over and rinses it away, ten bubbles at most per check.
    auto* shower = f.stage.makeLogic<MyLogic_2>("MyLogic_2", f.bean, "S");
    shower->addNode(foam->getLogicResults());
    foam->forceClearResult();
    // Aiming at a bubble's own position ensures that at least one is in reach, wherever the mask
    // has its hair.
    const engine::Node* some = shower->getLogicResults().at(0);
    const Vec2 finger = some->getPosition();
    // Counted before the touch, since the checks shorten the list. The foam stands on a 12-unit
    // grid, so there may be more than ten in reach, or fewer at the border of the hair; the
    // expected loss is the smaller of that number and ten.
    size_t near = 0;
    for (engine::Node* bubble : shower->getLogicResults())
        near += shower->isCrossRect(bubble, finger) ? 1 : 0;
    const size_t held = shower->getLogicResults().size();
    shower->touchDown(finger);
    f.stage.harness().runFor(0.1, 0.05f);
    EXPECT_EQ(held - shower->getLogicResults().size(), std::min<size_t>(near, 10));
    shower->touchEnd(finger);
    for (const auto& call : f.stage.harness().audio()->effectCalls())
        EXPECT_TRUE(call.stopped);
}

} // namespace
