// Every building of the map leads into a scene: its activity when that scene can be built, otherwise back to
// the map with a logged message. The switches go through the game controller and the loading screen.
#include "scene/MapScene.h"

#include "kit/SceneStage.h"

#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ScrollView.h"
#include "manage/GameController.h"
#include "myComponent/CycleScrollView.h"
#include "scene/CrownScene.h"
#include "scene/HairDyeScene.h"
#include "scene/HairSpaScene.h"
#include "scene/HairStyleScene.h"
#include "scene/MakeUpScene.h"

#include <functional>
#include <string>

namespace {
// The ad asked for on the way in is never answered without a host: the loading screen gives up on it at 5 s.
constexpr double kSwitchLimit = 8.0;

struct Arrival {
    const char* building;
    // Whether the settled screen is the one the building leads to.
    std::function<bool()> arrived;
    // The destination cannot be built yet: the switch comes back to the map.
    bool comesBack;
};

class MapArrivalTest : public SceneStage {
protected:
    void SetUp() override {
        SceneStage::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({"content/", "studio/", "animation/", "sounds/"});
    }

    template <typename T> static std::function<bool()> in() {
        return [] { return settled<T>() != nullptr; };
    }

    // Scrolls the town so that the building stands in the middle of the screen and taps its house.
    void tapBuilding(MapScene* map, int row) {
        engine::SkeletonAnimation* building = map->getBuildings().at(row);
        engine::ui::ScrollView* view = map->getStrip()->getScrollView();
        const float x = building->getPositionX();
        view->setContentOffset(engine::Vec2(std::min(0.0f, std::max(640.0f - 3200.0f, 320.0f - x)), 0));
        harness->step(kFrame);
        harness->tap(building->convertToWorldSpace(engine::Vec2(0, 150)));
    }
};

TEST_F(MapArrivalTest, TappingEachBuildingArrivesInAScene) {
    const Arrival arrivals[] = {
        {"hair spa", in<HairSpaScene>(), false}, {"hair style", in<HairStyleScene>(), false},
        {"hair dye", in<HairDyeScene>(), false}, {"tiara", in<CrownScene>(), false},
        {"make-up", in<MakeUpScene>(), false},
    };
    MapScene::_isFirst = false;
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    GameController::getInstance()->enterMapScene(false);
    for (int row = 0; row < MapScene::kBuildingCount; ++row) {
        const Arrival& arrival = arrivals[row];
        ASSERT_TRUE(runUntil([] { return settled<MapScene>() != nullptr; }, kSwitchLimit))
            << arrival.building;
        harness->logs().clear();
        tapBuilding(settled<MapScene>(), row);
        // Off the map first: the tap's switch puts the loading screen on stage.
        ASSERT_TRUE(runUntil([] { return settled<MapScene>() == nullptr; }, 1.0)) << arrival.building;
        EXPECT_TRUE(runUntil(arrival.arrived, kSwitchLimit)) << arrival.building;
        EXPECT_EQ(harness->logs().contains("could not be built; back to the scene the switch started from"),
                  arrival.comesBack)
            << arrival.building;
        if (!arrival.comesBack)
            GameController::getInstance()->enterMapScene(false);
    }
}
} // namespace
