#include "scene/MapScene.h"

#include "kit/SceneStage.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ScrollView.h"
#include "manage/GameData.h"
#include "manage/HairDataContral.h"
#include "manage/LoadingScene.h"
#include "myComponent/CycleScrollView.h"
#include "util/CommonHelper.h"

#include <ostream>
#include <string>
#include <vector>

using engine::Vec2;

namespace {
// The town is 3200 points long (two 1600-point pictures) on a 640-point screen.
const float kMinimumOffset = 640 - 3200;
// On the road between the two rows of buildings, clear of them at any offset.
const Vec2 kRoad(320, 650);
// One drift step at most: the 0.02 s timer may fire once more or less than the frames suggest.
const float kOneStep = MapScene::kDriftStep;

class MapSceneTest : public SceneStage {
protected:
    // A visit after the first one of the process, starting at the offset.
    void openLaterVisit(const Vec2& offset) {
        MapScene::_isFirst = false;
        MapScene::_vScrollOffset = offset;
        open();
    }

    void open() {
        map = stage<MapScene>(MapScene::scene());
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->getBuildings().size(), 5u);
        takeEffects();
    }

    engine::ui::ScrollView* view() const { return map->getStrip()->getScrollView(); }
    float offsetX() const { return view()->getContentOffset().x; }

    // The middle of the building's house on screen, found from where it stands.
    Vec2 buildingOnScreen(int row) const {
        return map->getBuildings().at(row)->convertToWorldSpace(Vec2(0, 150));
    }

    static bool locked() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene && scene->getChildByTag(CommonHelper::kLockTag) != nullptr;
    }

    static bool switching() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return dynamic_cast<engine::TransitionScene*>(running) || dynamic_cast<LoadingScene*>(running);
    }

    MapScene* map = nullptr;
};

TEST_F(MapSceneTest, TheTownHoldsItsFiveBuildingsAndTheDeskInItsContainer) {
    openLaterVisit(Vec2(-600, 0));
    const float raise = QKVisibleRect::getDesignOffset().y;
    const Vec2 places[] = {Vec2(350, 606), Vec2(970, 156), Vec2(1550, 606), Vec2(2070, 236), Vec2(2950, 630)};
    for (int row = 0; row < MapScene::kBuildingCount; ++row) {
        engine::SkeletonAnimation* building = map->getBuildings().at(row);
        EXPECT_EQ(building->getParent(), map->getStrip()->getContainer());
        EXPECT_EQ(building->getName(), std::to_string(row));
        EXPECT_EQ(building->getPosition(), places[row] + Vec2(0, raise));
        EXPECT_FLOAT_EQ(building->getScale(), 1.0f);
        EXPECT_EQ(building->getLocalZOrder(), row == 0 ? 1 : 0);
    }
    EXPECT_EQ(view()->minContainerOffset().x, kMinimumOffset);
    EXPECT_NEAR(offsetX(), -600, kOneStep);
}

TEST_F(MapSceneTest, ATapOnABuildingZoomsTowardsItAndStartsItsSwitchAFifthOfASecondLater) {
    openLaterVisit(Vec2(-600, 0));
    const Vec2 tap = buildingOnScreen(1);
    ASSERT_GT(tap.x, 0);
    ASSERT_LT(tap.x, 640);
    harness->tap(tap);
    const float tappedAt = offsetX();
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"sounds/map/hair style.mp3"});
    EXPECT_TRUE(locked());
    EXPECT_FLOAT_EQ(MapScene::_vScrollOffset.x, tappedAt);
    engine::LayerColor* container = map->getStrip()->getContainer();
    // Kept for the checks below: the map leaves the stage once its switch has faded in.
    container->retain();
    const engine::Size size = container->getContentSize();
    EXPECT_FLOAT_EQ(container->getAnchorPoint().x, 970 / size.width);
    EXPECT_FLOAT_EQ(container->getAnchorPoint().y, (156 + QKVisibleRect::getDesignOffset().y) / size.height);

    // A second tap while the zoom runs does nothing.
    harness->stepFrames(3);
    harness->tap(tap);
    EXPECT_TRUE(takeEffects().empty());

    harness->runFor(0.1);
    EXPECT_FALSE(switching());
    harness->runFor(0.15);
    EXPECT_TRUE(switching());
    // A building in the lower half is brought to the middle sideways only.
    harness->runFor(0.42);
    EXPECT_FLOAT_EQ(container->getPositionY(), 0);
    EXPECT_NEAR(container->getScale(), 1.35f, 0.001f);
    container->release();
}

TEST_F(MapSceneTest, ABuildingInTheUpperHalfIsBroughtToTheMiddleOfTheScreen) {
    openLaterVisit(Vec2(-1200, 0));
    engine::SkeletonAnimation* dye = map->getBuildings().at(2);
    harness->tap(buildingOnScreen(2));
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"sounds/map/hair color.mp3"});
    // Just after the zoom, before the map leaves the stage.
    harness->runFor(0.67);
    const float middle = engine::Director::getInstance()->getVisibleSize().height / 2;
    EXPECT_NEAR(dye->convertToWorldSpace(Vec2::ZERO).y, middle, 0.5f);
}

TEST_F(MapSceneTest, TapsBesideTheBuildingsAndDragsOpenNothing) {
    openLaterVisit(Vec2(-600, 0));
    // The road between the rows holds no building.
    harness->tap(kRoad);
    // A drag sideways over a building is a scroll.
    const Vec2 onBuilding = buildingOnScreen(1);
    harness->drag(onBuilding, onBuilding + Vec2(-120, 0), 10);
    harness->runFor(0.5);
    EXPECT_TRUE(takeEffects().empty());
    EXPECT_FALSE(locked());
    EXPECT_FALSE(switching());
}

TEST_F(MapSceneTest, EachVisitStartsWhereTheLastBuildingWasChosenNotWhereTheLastVisitEnded) {
    openLaterVisit(Vec2(-600, 0));
    harness->runFor(0.5);
    harness->tap(buildingOnScreen(1));
    const float chosenAt = offsetX();
    harness->runFor(0.1);

    // The next visit, left again without a choice after drifting for a second.
    engine::Director::getInstance()->replaceScene(MapScene::scene());
    harness->step(kFrame);
    map = settled<MapScene>();
    ASSERT_NE(map, nullptr);
    EXPECT_NEAR(offsetX(), chosenAt, kOneStep);
    harness->runFor(1.0);
    ASSERT_LT(offsetX(), chosenAt - 50);

    engine::Director::getInstance()->replaceScene(MapScene::scene());
    harness->step(kFrame);
    map = settled<MapScene>();
    ASSERT_NE(map, nullptr);
    EXPECT_NEAR(offsetX(), chosenAt, kOneStep);
}

TEST_F(MapSceneTest, ATapWhileTheTownIsPulledPastItsStartSavesTheStart) {
    openLaterVisit(Vec2(40, 0));
    harness->tap(buildingOnScreen(0));
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"sounds/map/hair spa.mp3"});
    // Saved past the end, the next visit would start where the drift never runs.
    EXPECT_EQ(MapScene::_vScrollOffset, Vec2::ZERO);
}

struct DriftCase {
    const char* name;
    float start;
    // After one second of drift.
    float expected;
};

void PrintTo(const DriftCase& c, std::ostream* out) {
    *out << c.name;
}

class MapDriftTest : public MapSceneTest, public testing::WithParamInterface<DriftCase> {};

TEST_P(MapDriftTest, TheIdleDriftMovesTwoPointsEachFiftiethOfASecondAndTurnsAtTheEnds) {
    const DriftCase& c = GetParam();
    openLaterVisit(Vec2(c.start, 0));
    harness->runFor(1.0);
    EXPECT_NEAR(offsetX(), c.expected, kOneStep);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, MapDriftTest,
    testing::Values(DriftCase{"MidwayTowardsTheFarEnd", -1000, -1100}, DriftCase{"TurnsAtTheStart", 1, -100},
                    DriftCase{"TurnsAtTheFarEnd", kMinimumOffset - 1, kMinimumOffset + 100},
                    DriftCase{"WaitsPastTheStart", 20, 20},
                    DriftCase{"WaitsPastTheFarEnd", kMinimumOffset - 20, kMinimumOffset - 20}),
    [](const testing::TestParamInfo<DriftCase>& info) { return std::string(info.param.name); });

TEST_F(MapSceneTest, TheDriftWaitsWhileAFingerIsDownAndResumesWhenItLiftsOrIsCancelled) {
    openLaterVisit(Vec2(-1000, 0));
    harness->touchBegan(kRoad);
    harness->runFor(0.5);
    EXPECT_NEAR(offsetX(), -1000, kOneStep);
    harness->touchEnded(kRoad);
    harness->runFor(0.5);
    EXPECT_NEAR(offsetX(), -1050, kOneStep);

    harness->touchBegan(kRoad);
    harness->runFor(0.5);
    harness->touchCancelled(kRoad);
    harness->runFor(0.5);
    EXPECT_NEAR(offsetX(), -1100, 2 * kOneStep);
}

TEST_F(MapSceneTest, TheFirstVisitShowsTheTownWithAGuidedScrollAndLaterVisitsDoNot) {
    ASSERT_TRUE(MapScene::_isFirst);
    open();
    EXPECT_FLOAT_EQ(offsetX(), kMinimumOffset);
    EXPECT_TRUE(locked());
    harness->runFor(0.4);
    EXPECT_FLOAT_EQ(offsetX(), kMinimumOffset);
    // Halfway to the start at 3.2 s: it takes 5.5 s from 0.45 s.
    harness->runFor(3.2 - 0.4);
    EXPECT_NEAR(offsetX(), kMinimumOffset / 2, 10);
    // Taken over at 5.5 s: back to -250 in 1 s.
    harness->runFor(6.6 - 3.2);
    EXPECT_NEAR(offsetX(), -250, 1);
    EXPECT_TRUE(locked());
    harness->runFor(7.05 - 6.6);
    EXPECT_FALSE(locked());
    EXPECT_NEAR(offsetX(), -250, 3 * kOneStep);
    harness->runFor(1.0);
    EXPECT_NEAR(offsetX(), -350, 2 * kOneStep);
    EXPECT_FALSE(MapScene::_isFirst);

    // The next visit starts where the first one started, unlocked and drifting at once.
    engine::Director::getInstance()->replaceScene(MapScene::scene());
    harness->runFor(0.1);
    map = settled<MapScene>();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(locked());
    EXPECT_NEAR(offsetX(), kMinimumOffset + 10, kOneStep);
}

TEST_F(MapSceneTest, BuildingTheMapResetsTheHairRecordAndTheFirstVisitAfterAReceptionIsWelcomed) {
    HairDataContral::getInstance()->setIsUse5Piece(false);
    GameData::getInstance()->setFirstInMap(true);
    MapScene::_isFirst = false;
    map = stage<MapScene>(MapScene::scene());
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(HairDataContral::getInstance()->getIsUse5Piece());
    EXPECT_FALSE(GameData::getInstance()->getFirstInMap());
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"sounds/map/character select.mp3"});
    EXPECT_EQ(harness->audio()->currentTrack(), "sounds/bg/home_select_map.mp3");

    engine::Director::getInstance()->replaceScene(MapScene::scene());
    harness->stepFrames(2);
    EXPECT_TRUE(takeEffects().empty());
}
} // namespace
