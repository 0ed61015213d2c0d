// The pop-up base layers: the swallowing layer that grows or slides in and out, and the shaded layer whose
// content grows out of an origin point once.
#include "ScreenFixture.h"

#include "commonlayer/PopBaseLayer.h"
#include "commonlayer/PopLayer.h"
#include "engine/actions/Sequence.h"

using engine::Node;
using engine::Vec2;

namespace {
// Shows and hides two kinds of pop-up on the simulated clock and checks position, scale and
// touches before and after each effect. A PopLayer blocks touches while it is visible and leaves
// its parent when its hiding effect ends. A PopBaseLayer plays its entrance by itself when it
// first enters the scene and leaves the way out to the caller. Tests that use a layer after it was
// removed hold a RefPtr to it, since the scene's reference is gone by then.
class PopLayersTest : public ScreenFixture {};

// A panel as a caller derives it: one box in the content layer.
class BoxPanel : public PopBaseLayer {
public:
    CREATE_FUNC(BoxPanel);
    bool init() override {
        // The base must be initialised first, because the content layer sized below belongs to it.
        if (!PopBaseLayer::init())
            return false;
        // The origin is worked out from this size: half of it, (100, 50), is subtracted from the
        // given point.
        _content->setContentSize(engine::Size(200, 100));
        return true;
    }
};

TEST_F(PopLayersTest, APopLayerSwallowsTouchesOnlyWhileItAndItsParentsAreShown) {
    Node* panel = Node::create();
    scene->addChild(panel);
    PopLayer* layer = PopLayer::create(engine::Color4B(0, 0, 0, 100));
    ASSERT_NE(layer, nullptr);
    panel->addChild(layer);
    int told = 0;
    layer->setTouchBeganCallback([&](PopLayer* touched) {
        EXPECT_EQ(touched, layer);
        ++told;
    });
    EXPECT_EQ(layer->getContentSize(), engine::Director::getInstance()->getVisibleSize());

    struct Case {
        bool layerVisible, panelVisible;
        int reachesScene;
    };
    // The layer blocks the tap when both are visible; hiding either one lets it through to the
    // scene.
    for (const Case& c : {Case{true, true, 0}, Case{false, true, 1}, Case{true, false, 1}}) {
        layer->setVisible(c.layerVisible);
        panel->setVisible(c.panelVisible);
        touchesOnScene = 0;
        harness->tap(Vec2(320, 480));
        EXPECT_EQ(touchesOnScene, c.reachesScene) << c.layerVisible << c.panelVisible;
    }
    // The callback ran for all three taps, the two that passed through included, so being told of
    // a touch does not mean that the layer kept it.
    EXPECT_EQ(told, 3);
    EXPECT_EQ(harness->logs().count(".......................popLayer touch began......................."),
              3u);

    // Gone with its parent, it takes nothing more.
    panel->setVisible(true);
    layer->setVisible(true);
    panel->removeFromParent();
    touchesOnScene = 0;
    harness->tap(Vec2(320, 480));
    EXPECT_EQ(touchesOnScene, 1);
}

TEST_F(PopLayersTest, ASlidInLayerCannotSlideInAgainUntilItHasSlidOut) {
    PopLayer* layer = PopLayer::create(engine::Color4B(0, 0, 0, 100));
    engine::RefPtr<PopLayer> held(layer);
    scene->addChild(layer);
    const float height = layer->getContentSize().height;

    layer->showWithMove(0.4f);
    EXPECT_EQ(layer->getPosition(), Vec2::ZERO);
    // With the anchor at the top-left corner and y = 0, the layer lies just below the screen.
    // Sliding up by its own height makes it fill the screen.
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 1));
    harness->runFor(0.2);
    // Halfway through the first slide. A restart would go back to y = 0 and, 0.3 s into its 0.4 s,
    // still be short of the full height.
    layer->showWithMove(0.4f);
    harness->runFor(0.3);
    EXPECT_NEAR(layer->getPositionY(), height, 0.01f) << "the second slide-in was ignored";
    EXPECT_FALSE(layer->canShowByMove());

    layer->HideWithMove(0.4f);
    harness->runFor(0.5);
    EXPECT_NEAR(layer->getPositionY(), 0, 0.01f);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(layer->getParent(), nullptr);
    // Sliding in is allowed again once the way out has finished, not when the slide-in itself
    // ends.
    EXPECT_TRUE(layer->canShowByMove());

    // Put back by its owner, it slides in again.
    scene->addChild(layer);
    layer->showWithMove(0.4f);
    harness->runFor(0.5);
    EXPECT_NEAR(layer->getPositionY(), height, 0.01f);
}

TEST_F(PopLayersTest, AGrownLayerShrinksAwayAndLeaves) {
    PopLayer* layer = PopLayer::create(engine::Color4B(0, 0, 0, 100));
    scene->addChild(layer);
    layer->showWithScale(0.3f);
    EXPECT_FLOAT_EQ(layer->getScale(), 0);
    harness->runFor(0.35);
    EXPECT_FLOAT_EQ(layer->getScale(), 1);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(layer->getPosition(), Vec2(visible.width / 2, visible.height / 2));

    // Hiding removes the layer from the scene, so the reference must be taken before that for the
    // checks afterwards.
    engine::RefPtr<PopLayer> held(layer);
    layer->HideWithScale(0.3f);
    harness->runFor(0.35);
    EXPECT_FLOAT_EQ(layer->getScale(), 0);
    EXPECT_EQ(layer->getParent(), nullptr);
}

TEST_F(PopLayersTest, ThePanelGrowsFromItsOriginOnTheFirstEntryOnly) {
    BoxPanel* panel = BoxPanel::create();
    engine::RefPtr<BoxPanel> held(panel);
    panel->setOriginPos(Vec2(500, 800));
    EXPECT_EQ(panel->getOriginPos(), Vec2(400, 750)) << "the content's centre starts at the point";
    // Zero is stored as it is, without subtracting half the content, which would give (-100, -50).
    panel->setOriginPos(Vec2::ZERO);
    EXPECT_EQ(panel->getOriginPos(), Vec2::ZERO);
    panel->setOriginPos(Vec2(500, 800));

    scene->addChild(panel);
    EXPECT_TRUE(panel->isShown());
    EXPECT_EQ(panel->getContent()->getPosition(), Vec2(400, 750));
    // Entering the scene has already placed the content at the origin with scale 0, before a frame
    // has run.
    EXPECT_FLOAT_EQ(panel->getContent()->getScale(), 0);
    harness->runFor(0.55);
    EXPECT_EQ(panel->getContent()->getPosition(), Vec2::ZERO);
    EXPECT_FLOAT_EQ(panel->getContent()->getScale(), 1);
    EXPECT_EQ(panel->getShade()->getOpacity(), 120);

    // Off stage and back: nothing replays.
    panel->removeFromParent();
    scene->addChild(panel);
    harness->step();
    EXPECT_EQ(panel->getContent()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(panel->getContent()->getScale(), 1);

    // The way out, run by the caller: the shade clears while the content shrinks back to the origin.
    panel->getContent()->runAction(panel->dismissEffect());
    harness->runFor(0.55);
    EXPECT_EQ(panel->getShade()->getOpacity(), 0);
    EXPECT_FLOAT_EQ(panel->getContent()->getScale(), 0);
    EXPECT_NEAR(panel->getContent()->getPositionX(), 400, 0.01f);
    EXPECT_NEAR(panel->getContent()->getPositionY(), 750, 0.01f);
}
} // namespace
