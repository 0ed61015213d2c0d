// The tiara workshop on stage by itself, on the built resources, with the desktop host counting the jewel
// icons.
#pragma once

#include "kit/JavaHost.h"
#include "kit/SceneStage.h"

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "manage/GameData.h"
#include "scene/CrownScene.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"

#include <string>

class CrownStage : public SceneStage {
protected:
    void SetUp() override {
        SceneStage::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({"content/", "studio/", "animation/", "sounds/"});
        JavaHost::start();
        JavaHost::setProperty("makeover.resources", builtResourcesPath().c_str());
        // The manager listens through the dispatcher of the director it was made under: one per harness.
        ToolManager::releaseManager();
    }

    void open() {
        // The rate-us invitation, which covers the screen, waits for a later entry.
        GameData* data = GameData::getInstance();
        while (!data->isShouldRateUs())
            data->setInModeule();
        crown = stage<CrownScene>(CrownScene::scene());
        ASSERT_NE(crown, nullptr);
    }

    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    // Waits for the popup and taps tiara t in it; the popup has gone when this returns.
    void choose(int t) {
        ASSERT_TRUE(runUntil([this] { return crown->getPopCrown()->getScale() >= 1.0f; }, 3.0));
        harness->step(kFrame);
        engine::Node* button =
            engine::ui::findNodeByName(crown->getPopCrown(), "crown" + std::to_string(t) + "_3");
        ASSERT_NE(button, nullptr);
        harness->tap(centreOf(button));
        harness->runFor(1.0);
        ASSERT_EQ(crown->getCrownIndex(), t);
        ASSERT_NE(crown->getToolShelf(), nullptr);
    }

    // `count` reports of "logic_move" from the tool at (page, place), as its logic would send them.
    void report(int page, int place, int count) {
        Tool* tool = crown->toolAt(page, place);
        ASSERT_NE(tool, nullptr) << page << "," << place;
        for (int i = 0; i < count; ++i) {
            LogicData data(tool, "crown_drill");
            sendLogicEvent("logic_move", data);
        }
    }

    engine::spSlot* slot(const char* name) const { return crown->getModel()->findSlot(name); }

    // Whether the slot shows the picture (through the texture cache, which keeps one texture per file).
    bool shows(const std::string& name, const std::string& picture) const {
        auto* attachment = reinterpret_cast<engine::spRegionAttachment*>(slot(name.c_str())->attachment);
        auto* region = static_cast<engine::spAtlasRegion*>(attachment->rendererObject);
        return region->page->rendererObject ==
               engine::Director::getInstance()->getTextureCache()->addImage(picture);
    }

    bool nextShown() const { return crown->getNextButton()->isVisible(); }

    void pressNext() {
        harness->tap(centreOf(crown->getNextButton()));
        harness->step(kFrame);
    }

    // Lights Next as finished work would and presses it until the step is reached (5: the jewels).
    void goToStep(int target) {
        for (int presses = 0; presses < 8 && crown->getStep() < target; ++presses) {
            crown->nextButtonShine();
            harness->runFor(0.7);
            pressNext();
            harness->runFor(0.5);
        }
        ASSERT_EQ(crown->getStep(), target);
    }

    // The middle of stone n (from 1) as last drawn, in world space.
    engine::Vec2 stoneCentre(int n) const {
        const engine::spSlot* stone = crown->getStoneSlots().at(n - 1);
        const engine::Vec2 middle((stone->screenBottomLeft.x + stone->screenBottomRight.x) / 2,
                                  (stone->screenBottomLeft.y + stone->screenTopLeft.y) / 2);
        return crown->getModel()->getParent()->convertToWorldSpace(middle);
    }

    CrownScene* crown = nullptr;
};
