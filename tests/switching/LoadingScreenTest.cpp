// The loading screen built from the real assets: the layout with its unused parts hidden, the model standing
// in it, the loading animation below, and what is drawn where.
#include "SwitchStage.h"
#include "engine/tests/kit/Found.h"

#include "bridge/AdsLayer.h"
#include "manage/GameController.h"
#include "manage/LoadingScene.h"

#include "engine/armature/Armature.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/tests/kit/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

using engine::Director;
using engine::Vec2;

namespace {
// Frame pixels close to the colour inside a design-space rectangle.
int countNear(const engine::Harness& harness, const engine::Rect& area, engine::Color3B colour) {
    // The area comes in design units and the frame is read in pixels, so every edge is multiplied
    // by 720 over the visible width. A visible width of 360, for instance, gives a scale of 2, and
    // a 60 by 30 area is then read as 120 by 60 pixels. The same factor serves the height, which
    // holds only while both axes are scaled alike.
    const float scale = 720.0f / Director::getInstance()->getVisibleSize().width;
    const int x = static_cast<int>(area.origin.x * scale);
    const int y = static_cast<int>(area.origin.y * scale);
    const int width = static_cast<int>(area.size.width * scale);
    const int height = static_cast<int>(area.size.height * scale);
    const std::vector<uint8_t> pixels = harness.readFramePixels(x, y, width, height);
    int count = 0;
    // Four bytes make one pixel. The bound i + 3 keeps the last read inside the buffer, and an
    // empty buffer gives a count of 0.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        // The limit is strict: for a channel of 255, a value of 244 still counts and 243 does not.
        // The bytes are widened to int before the subtraction, so a negative difference is
        // handled. The fourth byte is not compared.
        if (std::abs(pixels[i] - colour.r) < 12 && std::abs(pixels[i + 1] - colour.g) < 12 &&
            std::abs(pixels[i + 2] - colour.b) < 12)
            ++count;
    }
    return count;
}

// Starts a switch without an ad and waits until the LoadingScene itself is the running scene,
// which it is not while the fade-in transition runs. A timeout is not reported here, so callers
// check the result for null and the layer's parent.
AdsLayer* showLoadingScreen(SwitchStage& stage) {
    GameController::getInstance()->enterScene([] { return engine::Scene::create(); }, false);
    stage.runUntil([] { return dynamic_cast<LoadingScene*>(Director::getInstance()->getRunningScene()); },
                   1.0);
    return dynamic_cast<AdsLayer*>(LoadingLayerBase::_adInstance);
}

// Looks through the direct children only and returns the first armature. Null means that the layer
// has no loading animation, which the test without assets relies on.
engine::armature::Armature* loadingArmature(engine::Node* layer) {
    for (engine::Node* child : layer->getChildren()) {
        if (auto* armature = dynamic_cast<engine::armature::Armature*>(child))
            return armature;
    }
    return nullptr;
}

TEST(LoadingScreenTest, ShowsTheModelAndTheLoadingAnimation) {
    SwitchStage stage;
    AdsLayer* layer = showLoadingScreen(stage);
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->getParent(), Director::getInstance()->getRunningScene());
    engine::Node* root = layer->getRootNode();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getLocalZOrder(), 10);
    // Each part must exist and be invisible. Checking existence first keeps a renamed or missing
    // part from passing as a hidden one.
    for (const char* hidden : {"loading_16", "dd_14", "dd_11", "dd_11_0"}) {
        ASSERT_TRUE(root->getChildByName(hidden)) << hidden;
        EXPECT_FALSE(FOUND(root->getChildByName(hidden))->isVisible()) << hidden;
    }
    engine::Node* holder = FOUND(FOUND(root->getChildByName("bg_10"))->getChildByName("Node_1"));
    // The cast gives null both for a missing child and for a child of another type, so the
    // assertion below covers the two cases.
    auto* model = dynamic_cast<engine::SkeletonAnimation*>(holder->getChildByName("model"));
    ASSERT_TRUE(model);
    const engine::Size visible = Director::getInstance()->getVisibleSize();
    engine::armature::Armature* loading = loadingArmature(layer);
    ASSERT_TRUE(loading);
    // The animation's order of 20 against the layout's 10 keeps it in front of the layout.
    EXPECT_EQ(loading->getLocalZOrder(), 20);
    EXPECT_EQ(loading->getPosition(), Vec2(visible.width / 2, visible.height / 7));
    EXPECT_EQ(loading->getAnimation()->getCurrentMovementID(), "loading");

    // The condition never holds, so frames run until the stage time reaches 1.5 s. By then the
    // fade-in is over and cannot tint the pixels read below.
    stage.runUntil([] { return false; }, 1.5);
    // The face stands in the middle of the screen, above the dress; the hearts play below.
    const Vec2 face = model->convertToWorldSpace(Vec2(-200, 455));
    EXPECT_NEAR(face.x, visible.width / 2, 1.0);
    // At a scale of 1 this 60 by 30 area holds 1800 pixels, so 1500 leaves room for 300 that
    // differ, such as shaded ones.
    EXPECT_GT(countNear(stage.harness, engine::Rect(face.x - 30, face.y - 50, 60, 30), {255, 217, 184}),
              1500);
    const Vec2 dress = model->convertToWorldSpace(Vec2(-200, 190));
    EXPECT_GT(countNear(stage.harness, engine::Rect(dress.x - 30, dress.y - 15, 60, 30), {255, 111, 168}),
              1500);
    // The area is 260 by 50, or 13000 pixels at a scale of 1. The threshold is low because the
    // hearts cover only part of it and move.
    EXPECT_GT(countNear(stage.harness,
                        engine::Rect(visible.width / 2 - 130, visible.height / 7 - 25, 260, 50),
                        {255, 79, 147}),
              800);
}

// Creating the second layer takes the current ad layer's reference away from the first. No scene
// holds the first, so it goes at the next step, while the scene keeps the second. The second's
// animation must survive that.
TEST(LoadingScreenTest, TheLoadingAnimationOutlivesTheLayerThatGoesFirst) {
    SwitchStage stage;
    AdsLayer::create();
    AdsLayer* second = AdsLayer::create();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(second);
    Director::getInstance()->replaceScene(scene);
    // The first layer goes here, and the armature file with it.
    stage.step();
    ASSERT_TRUE(loadingArmature(second));
    AdsLayer* third = AdsLayer::create();
    EXPECT_TRUE(loadingArmature(third)) << "the file was registered again";
    stage.runUntil([] { return false; }, 0.5);
    EXPECT_TRUE(loadingArmature(second)->getAnimation()->isPlaying());
}

TEST(LoadingScreenTest, MissingAssetsLeaveAnEmptyScreenThatStillWorks) {
    kit::TempFolder empty;
    // The resource root is an empty folder, so no asset can be found. The folder is declared
    // before the harness and is therefore destroyed after it.
    engine::Harness harness(
        engine::HarnessOptions{.frameWidth = 720, .frameHeight = 1280, .resourceRoot = empty.path()});
    harness.createView();
    AdsLayer* layer = AdsLayer::create();
    // Missing files must not make creation fail: the layer exists, but without a root node or an
    // armature.
    ASSERT_TRUE(layer);
    EXPECT_FALSE(layer->getRootNode());
    EXPECT_TRUE(harness.logs().contains("AdsLayer: no layout"));
    EXPECT_TRUE(harness.logs().contains("the model is left out"));
    EXPECT_FALSE(loadingArmature(layer));
}

} // namespace
