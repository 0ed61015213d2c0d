// The loading layer's hold on the ad manager and on itself: which layer is bound to the ad reports and for
// how long, the current ad layer's reference, and a layer that asks for an ad before it has a scene.
#include "SwitchStage.h"

#include "bridge/AdsLayer.h"
#include "bridge/AdsManager.h"
#include "bridge/CrosspromoAds.h"
#include "manage/GameController.h"
#include "manage/LoadingScene.h"

#include <gtest/gtest.h>
#include <vector>

using engine::Director;

namespace {
constexpr long kStart = 1700000000;

bool managerBound() {
    AdsManager* ads = AdsManager::getInstance();
    return ads->onAdLoaded && ads->onAdLoadFailed && ads->onAdClicked && ads->onAdExpanded &&
           ads->onAdCollapsed;
}

bool managerUnbound() {
    AdsManager* ads = AdsManager::getInstance();
    return !ads->onAdLoaded && !ads->onAdLoadFailed && !ads->onAdClicked && !ads->onAdExpanded &&
           !ads->onAdCollapsed;
}

// A loading layer that says when it goes.
class ProbeLayer : public LoadingLayerBase {
public:
    static ProbeLayer* create(bool* gone) {
        auto* layer = new (std::nothrow) ProbeLayer();
        if (layer && layer->init()) {
            layer->_gone = gone;
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }
    ~ProbeLayer() override { *_gone = true; }

private:
    ProbeLayer() = default;
    bool* _gone = nullptr;
};

TEST(LoadingLayerTest, BoundFromTheAdRequestUntilTheAdCloses) {
    SwitchStage stage;
    ASSERT_TRUE(managerUnbound());
    GameController::getInstance()->enterScene([] { return engine::Scene::create(); }, true);
    EXPECT_TRUE(managerBound());
    stage.runUntil([] { return false; }, 1.0);
    CrosspromoAds::getInstance()->notifyExpanded();
    EXPECT_TRUE(managerBound());
    CrosspromoAds::getInstance()->notifyCollapsed();
    EXPECT_TRUE(managerUnbound());
    // A second close finds nobody bound.
    CrosspromoAds::getInstance()->notifyCollapsed();
    EXPECT_TRUE(managerUnbound());
}

TEST(LoadingLayerTest, LeavingTheStageUnbinds) {
    SwitchStage stage;
    std::vector<double> arrivals;
    GameController::getInstance()->enterScene(
        [&] { return ProbeScene::create([&] { arrivals.push_back(stage.elapsed()); }); }, true);
    CrosspromoAds::getInstance()->notifyLoadFailed("no fill");
    ASSERT_TRUE(stage.runUntil([&] { return !arrivals.empty(); }, 8.0));
    stage.runUntil([] { return false; }, stage.elapsed() + 1.0);
    EXPECT_TRUE(managerUnbound());
    // Reports after the layer has gone reach nobody.
    CrosspromoAds::getInstance()->notifyExpanded();
    CrosspromoAds::getInstance()->notifyCollapsed();
}

TEST(LoadingLayerTest, AnOlderLayerLeavingLateKeepsTheNewerOneBound) {
    SwitchStage stage;
    std::vector<double> arrivals;
    stage.startClockAt(kStart, 0);
    GameController::getInstance()->enterScene([] { return engine::Scene::create(); }, true);
    std::vector<Cue> cues = {
        {1.0,
         [&] {
             GameController::getInstance()->enterScene(
                 [&] { return ProbeScene::create([&] { arrivals.push_back(stage.elapsed()); }); }, true);
         }},
        // The first loading screen has left once the second has faded in.
        {1.7, [] { EXPECT_TRUE(managerBound()); }},
        {2.0, [] { CrosspromoAds::getInstance()->notifyExpanded(); }},
        {8.0, [] { CrosspromoAds::getInstance()->notifyCollapsed(); }},
    };
    ASSERT_TRUE(stage.runUntil([&] { return !arrivals.empty(); }, 12.0, cues));
    // The second switch's ad held its loading screen until it closed; unbound, the forced opening at the
    // whole-second count 5 (6.0 s) would have ended it while the ad was open.
    EXPECT_NEAR(arrivals[0], 8.25, SwitchStage::kFrame + 1e-6);
}

TEST(LoadingLayerTest, TheNewestLayerIsTheCurrentAdLayerAndOlderOnesLiveOnlyInTheirScene) {
    SwitchStage stage;
    bool firstGone = false;
    bool secondGone = false;
    ProbeLayer* first = ProbeLayer::create(&firstGone);
    ASSERT_EQ(LoadingLayerBase::_adInstance, first);
    engine::Scene* holder = engine::Scene::create();
    holder->addChild(first);
    Director::getInstance()->replaceScene(holder);
    stage.step();

    ProbeLayer* second = ProbeLayer::create(&secondGone);
    EXPECT_EQ(LoadingLayerBase::_adInstance, second);
    stage.step();
    EXPECT_FALSE(firstGone) << "its scene still holds it";
    Director::getInstance()->replaceScene(engine::Scene::create());
    stage.step();
    stage.step();
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(secondGone) << "the current ad layer is kept";
}

TEST(LoadingLayerTest, AdRequestOnALayerWithoutSceneBringsItsOwnLoadingScene) {
    SwitchStage stage;
    AdsLayer* layer = AdsLayer::create();
    layer->showAd(kTypeCrosspromoAds, false);
    stage.step();
    auto* running = dynamic_cast<LoadingScene*>(Director::getInstance()->getRunningScene());
    ASSERT_TRUE(running) << "pushed without a transition";
    EXPECT_EQ(layer->getParent(), running);
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 2u);

    // Already in a scene: nothing more is pushed.
    layer->showAd(kTypeCrosspromoAds, false);
    stage.step();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), running);
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 2u);
}

TEST(LoadingLayerTest, ALayerThatAskedButNeverGotOnStageUnbindsWhenItGoes) {
    SwitchStage stage;
    Director::getInstance()->replaceScene(LoadingScene::create());
    stage.step();
    bool gone = false;
    ProbeLayer* stranded = ProbeLayer::create(&gone);
    // A loading scene is running, so its own loading scene is not pushed and it stays off stage.
    stranded->showAd(kTypeCrosspromoAds, false);
    stage.step();
    ASSERT_TRUE(managerBound());
    ASSERT_FALSE(gone);

    AdsLayer::create();
    stage.step();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(managerUnbound());
    CrosspromoAds::getInstance()->notifyExpanded();
}

} // namespace
