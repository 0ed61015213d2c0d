/*
 * Builds the loading screen in three steps on top of the base layer's own init: the layout, the
 * model inside it, then the loading armature. The model step looks for its holder in the layout,
 * so the layout must come first. A missing asset makes a step stop early rather than fail, so init
 * answers false just when the base does.
 */
#include "bridge/AdsLayer.h"

#include "manage/QKVisibleRect.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/Helper.h"

namespace {
const char* const kLayoutFile = "studio/loading.csb";
const char* const kTimelineFile = "studio/popup_crown.csb";
const char* const kArmatureFile = "animation/loading/loading.ExportJson";
// Parts of the layout this screen does without.
const char* const kHiddenParts[] = {"loading_16", "dd_14", "dd_11", "dd_11_0"};
} // namespace

// The constructor is protected, so callers outside the class hierarchy come through here; the
// nothrow form gives null instead of an exception when memory runs out.
AdsLayer* AdsLayer::create() {
    return engine::createAutoreleasedWith(new (std::nothrow) AdsLayer(),
                                          [&](AdsLayer* object) { return object->init(); });
}

// Undoes the addArmatureFileInfo call of addLoadingArmature; both must name the same file.
AdsLayer::~AdsLayer() {
    engine::armature::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kArmatureFile);
}

bool AdsLayer::init() {
    if (!LoadingLayerBase::init())
        return false;
    buildLayout();
    addModel();
    addLoadingArmature();
    return true;
}

void AdsLayer::buildLayout() {
    _rootNode = engine::ui::CSLoader::createNode(kLayoutFile);
    if (!_rootNode) {
        engine::log("AdsLayer: no layout; the loading screen shows only the loading animation");
        return;
    }
    // The size is set before doLayout, so that the parts are arranged for the visible area and not
    // for the size stored in the file.
    _rootNode->setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::ui::Helper::doLayout(_rootNode);
    _timeline = engine::ui::CSLoader::createTimeline(kTimelineFile);
    // The timeline comes from a different file than the layout and can be null while the root node
    // exists.
    if (_timeline)
        _rootNode->runAction(_timeline);
    addChild(_rootNode, 10);
    for (const char* name : kHiddenParts) {
        if (engine::Node* part = _rootNode->getChildByName(name))
            part->setVisible(false);
        else
            engine::log("AdsLayer: %s has no \"%s\" to hide", kLayoutFile, name);
    }
}

void AdsLayer::addModel() {
    // Each lookup passes a null on, so one check below covers a missing layout, background or
    // holder.
    engine::Node* background = _rootNode ? _rootNode->getChildByName("bg_10") : nullptr;
    engine::Node* holder = background ? background->getChildByName("Node_1") : nullptr;
    if (!holder) {
        engine::log("AdsLayer: %s has no \"bg_10\"/\"Node_1\"; the model is left out", kLayoutFile);
        return;
    }
    auto* model = engine::SkeletonAnimation::createWithFile("animation/home/skeleton.json",
                                                            "animation/home/skeleton.atlas", 1.0f);
    if (!model)
        return;
    model->setScale(1.0f);
    model->setName("model");
    QKVisibleRect::setPosition(model, 150, -150, BORDER_CENTER, BORDER_BOTTOM);
    model->setAnimation(0, "animation", true);
    holder->addChild(model);
}

void AdsLayer::addLoadingArmature() {
    engine::armature::ArmatureDataManager::getInstance()->addArmatureFileInfo(kArmatureFile);
    // The armature is made by name, so its file has to be registered first.
    auto* loading = engine::armature::Armature::create("loading");
    if (!loading)
        return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Centred, one seventh of the way up: a visible size of 720 by 1280 gives about (360, 183).
    // Its order of 20 draws it over the layout's 10.
    loading->setPosition(visible.width / 2, visible.height / 7);
    addChild(loading, 20);
    loading->getAnimation()->play("loading", -1, -1);
}
