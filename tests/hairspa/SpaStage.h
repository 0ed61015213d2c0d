// The hair spa on stage by itself, on the built resources, with the model chosen at the reception.
#pragma once

#include "kit/SceneStage.h"

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "manage/GameData.h"
#include "scene/HairSpaScene.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"

class SpaStage : public SceneStage {
protected:
    void SetUp() override {
        SceneStage::SetUp();
        // The game's own search paths: its tables and sounds are named relative to them.
        engine::FileUtils::getInstance()->setSearchPaths({"content/", "studio/", "animation/", "sounds/"});
    }

    void open(int modelId = 2) {
        GameData::getInstance()->setModelId(modelId);
        spa = stage<HairSpaScene>(HairSpaScene::scene());
        ASSERT_NE(spa, nullptr);
        ASSERT_NE(spa->getToolShelf(), nullptr);
    }

    // What the tool's logic would report.
    void report(const char* event, int page, int place) {
        Tool* tool = spa->toolAt(page, place);
        ASSERT_NE(tool, nullptr) << page << "," << place;
        LogicData data(tool, "hair");
        sendLogicEvent(event, data);
    }

    engine::spSlot* slot(const char* name) const { return spa->getModel()->findSlot(name); }

    // Whether the slot shows the picture (through the texture cache, which keeps one texture per file).
    bool shows(const char* name, const std::string& picture) const {
        auto* attachment = reinterpret_cast<engine::spRegionAttachment*>(slot(name)->attachment);
        auto* region = static_cast<engine::spAtlasRegion*>(attachment->rendererObject);
        return region->page->rendererObject ==
               engine::Director::getInstance()->getTextureCache()->addImage(picture);
    }

    bool nextShown() const { return spa->getNextButton()->isVisible(); }

    void pressNext() {
        engine::ui::Button* next = spa->getNextButton();
        const engine::Size size = next->getContentSize();
        harness->tap(next->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

    HairSpaScene* spa = nullptr;
};
