// One hair scene (style or dye) on stage with the built resources, the game's search paths and the Java
// host counting the icons, with helpers to read what a model slot shows and to send the tool reports the
// scenes listen to.
#pragma once

#include "kit/JavaHost.h"
#include "kit/SceneStage.h"

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "depends/module/makeup/MakeUpLayer.h"
#include "manage/GameData.h"
#include "manage/HairDataContral.h"
#include "util/SpineUtils.h"

#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"

#include <cstdint>
#include <string>

class HairSceneStage : public SceneStage {
protected:
    void SetUp() override {
        SceneStage::SetUp();
        for (const char* path : {"content/", "studio/", "animation/", "sounds/"})
            engine::FileUtils::getInstance()->addSearchPath(path);
        JavaHost::start();
        JavaHost::setProperty("makeover.resources", builtResourcesPath().c_str());
        HairDataContral::getInstance()->clearFix();
        HairDataContral::getInstance()->clear5Piece();
        GameData::getInstance()->setModelId(1);
    }
    void TearDown() override { SpineUtils::clearDisplayTexs(); }

    template <typename Scene> Scene* enter() {
        Scene* layer = stage<Scene>(Scene::scene());
        if (layer)
            harness->step(kFrame);
        return layer;
    }

    // The texture the slot's region shows now.
    static engine::Texture2D* shown(MakeUpLayer* layer, const std::string& slotName) {
        const engine::spSlot* slot = layer->getModel()->findSlot(slotName);
        if (!slot || !slot->attachment || slot->attachment->type != engine::SP_ATTACHMENT_REGION)
            return nullptr;
        auto* region = static_cast<engine::spAtlasRegion*>(
            static_cast<engine::spRegionAttachment*>(slot->attachment)->rendererObject);
        return region && region->page ? static_cast<engine::Texture2D*>(region->page->rendererObject)
                                      : nullptr;
    }

    static engine::Texture2D* picture(const std::string& path) {
        return engine::Director::getInstance()->getTextureCache()->addImage(path);
    }

    static bool shows(MakeUpLayer* layer, const std::string& slotName, const std::string& path) {
        engine::Texture2D* texture = picture(path);
        return texture && shown(layer, slotName) == texture;
    }

    static Tool* tool(MakeUpLayer* layer, int page, int position) {
        return layer->getToolShelf() ? layer->getToolShelf()->getTool(page, position) : nullptr;
    }

    // What a logic sends: the tool and the name it is about.
    static void report(const std::string& event, Tool* from, const std::string& name) {
        LogicData data(from, name);
        sendLogicEvent(event, data);
    }

    // What the cut (1) and pull (2) effects send when they are done.
    static void effectDone(int32_t kind) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("AfterEffectDone", &kind);
    }
};
