/*
 * Builds the activity screen, then passes three custom events to handlers that the concrete scene
 * supplies. A "logic_done" event goes through keepReport, which stores the slot name and tool so
 * that the scene can still find the piece when "AfterEffectDone" arrives later. The pull position
 * travels through GameData, not through an argument. A scheduled tick, guarded by a flag, drives
 * the progress bar, and the item grid has to be filled by changeGridData before showGrid will open
 * it. The listeners capture this object, so the destructor unregisters them.
 */
#include "scene/HairActivityLayer.h"

#include "bridge/Analytics.h"
#include "bridge/ZPXInternalLibManager.h"
#include "commonlayer/PopupLayer.h"
#include "commonlayer/UIButtonLayer.h"
#include "depends/component/gridview/GridView.h"
#include "depends/component/gridview/ItemAdapter.h"
#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "manage/GameData.h"
#include "manage/QKAudioUtil.h"

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/ImageView.h"

using engine::Director;

namespace {
constexpr const char* kTickKey = "HairActivityLayer.progress";
} // namespace

HairActivityLayer::~HairActivityLayer() {
    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // The pointers stay null when initActivity gave up before registering, hence the check. A
    // listener left in the dispatcher would call into a destroyed layer, because each lambda holds
    // a bare this.
    for (engine::EventListenerCustom* listener :
         {logicDoneListener, logicMoveListener, afterEffectListener}) {
        if (listener)
            dispatcher->removeEventListener(listener);
    }
    Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

// The order matters: the layout comes first because the shelf and the buttons are placed on it,
// and a layout that fails ends the call before anything is loaded or registered. The loader is a
// callback so that the scene can build its tools at that point and not before.
bool HairActivityLayer::initActivity(const std::function<ToolPageControl*()>& loadShelf) {
    if (!initActivityScreen("studio/make.csb", "content/bg/hair_bg.jpg"))
        return false;

    toolShelf = loadShelf();
    HairKit::placeShelf(this, toolShelf);

    buttonLayer = UIButtonLayer::create("studio/btn.csb", true);
    if (buttonLayer) {
        addToUILayer(buttonLayer, 100);
        // Opening the settings closes a visible item grid, so the two do not stay open over each
        // other.
        buttonLayer->settingOpenCallback = [this] {
            if (gridPanel && gridPanel->isVisible())
                hideGrid();
        };
    }

    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    logicDoneListener =
        dispatcher->addCustomEventListener("logic_done", [this](engine::EventCustom* e) { logicDone(e); });
    logicMoveListener =
        dispatcher->addCustomEventListener("logic_move", [this](engine::EventCustom* e) { logicMove(e); });
    afterEffectListener = dispatcher->addCustomEventListener(
        "AfterEffectDone", [this](engine::EventCustom* e) { afterEffectDone(e); });
    return true;
}

// A skeleton that does not load is logged and leaves model null without failing the screen, so
// code that looks up slots has to check model first, as setGrowEffectPos does.
void HairActivityLayer::initModel() {
    const engine::Size visible = Director::getInstance()->getVisibleSize();
    model = engine::SkeletonAnimation::createWithFile("animation/hair/skeleton.json",
                                                      "animation/hair/skeleton.atlas", 1.0f);
    if (!model) {
        engine::log("%s: the model skeleton does not load", sceneName);
        return;
    }
    model->setScale(1.0f);
    model->setName("model");
    model->setPosition(visible.width / 2, visible.height / 5);
    addToContentLayer(model, 0);
}

void HairActivityLayer::enterActivity(const char* screen, const char* music, const char* guide) {
    Analytics::getInstance()->sendScreenEvent(screen);
    QKAudioUtil::getInstance()->playBackGroundMusic(music);
    QKAudioUtil::getInstance()->playEffect(guide);
    MakeUpLayer::onEnter();
    if (GameData::getInstance()->isShouldRateUs()) {
        PopupLayer::popShowRateUs(
            PopupLayer::POPUP_RATE_US, [] { ZPXInternalLibManager::getInstance()->rateUs(); }, nullptr,
            getUILayer());
    }
}

void HairActivityLayer::onExit() {
    QKAudioUtil::getInstance()->setBgMusicName("");
    QKAudioUtil::getInstance()->stopBackGroundMusic();
    stopTick();
    MakeUpLayer::onExit();
}

// The flag makes a repeated call harmless and is paired with stopTick, which onExit runs before
// the base class leaves. Start and stop share kTickKey, since unschedule finds the callback by
// that key.
void HairActivityLayer::startTick() {
    if (tickScheduled)
        return;
    schedule([this](float dt) { schedulerPregressCall(dt); }, HairProgress::kTick, kTickKey);
    tickScheduled = true;
}

void HairActivityLayer::stopTick() {
    if (!tickScheduled)
        return;
    unschedule(kTickKey);
    tickScheduled = false;
}

void HairActivityLayer::schedulerPregressCall(float) {
    progress.tick();
}

// Returns null for an unusable event and then leaves n and the last kept piece as they were.
// Otherwise the name and tool are stored for the effect's end: "juanfa3_2_1" gives n = 2, while a
// name without a piece digit gives 0 but still returns the record, so callers have to test both
// results.
const LogicData* HairActivityLayer::keepReport(engine::EventCustom* event, int& n) {
    const LogicData* data = LogicData::of(event);
    if (!data) {
        engine::log("%s: a \"logic_done\" without a named record is ignored", sceneName);
        return nullptr;
    }
    engine::log("=====%s", data->name.c_str());
    lastPieceName = data->name;
    lastPieceTool = data->tool;
    n = HairKit::pieceOf(data->name);
    engine::log("=====%d", n);
    return data;
}

void HairActivityLayer::setGrowEffectPos(const std::string& slotName, int) {
    GameData* game = GameData::getInstance();
    game->setIsUseGrow(true);
    // A missing model and an unknown slot name end the same way: a log line, and no new position
    // is set.
    const engine::spSlot* slot = model ? model->findSlot(slotName) : nullptr;
    if (!slot) {
        engine::log("%s: no slot \"%s\" for the pull", sceneName, slotName.c_str());
        return;
    }
    game->setPosGrow(HairKit::growPoint(*slot));
}

void HairActivityLayer::initGridAndAdapter() {
    gridPanel = HairKit::makeGridPanel(this, &gridView);
    if (!gridView)
        return;
    gridView->setOnItemClick([this](GridView* grid, long index) { itemClick(grid, index); });
    // itemAdapter is the owning reference; gridAdapter is a plain pointer to the same object and
    // is valid only as long as itemAdapter holds it.
    itemAdapter = ItemGridAdapter::createR(gridView, "content/border.png");
    gridAdapter = itemAdapter.get();
}

// Does nothing until changeGridData has found at least one icon, so a tool without choices opens
// no empty panel.
void HairActivityLayer::showGrid() {
    if (!gridHasItems || !gridPanel)
        return;
    if (getActionTimeLine())
        getActionTimeLine()->play("in_1", false);
    gridPanel->setVisible(true);
}

void HairActivityLayer::hideGrid() {
    if (!gridPanel || !gridPanel->isVisible())
        return;
    if (getActionTimeLine())
        getActionTimeLine()->play("out_1", false);
    gridPanel->setVisible(false);
}

void HairActivityLayer::changeGridData(const std::string& category) {
    if (gridView)
        gridView->refresh();
    if (!itemAdapter) {
        engine::log("%s: the grid has no adapter", sceneName);
        ENGINE_ASSERT(false, "数据适配器未初始化");
        return;
    }
    const engine::Vector<engine::Node*> icons = getIconData(category);
    // For a category without icons the adapter is not given new data, and the false flag is what
    // keeps showGrid from opening the panel on the former items.
    gridHasItems = !icons.empty();
    if (gridHasItems) {
        itemAdapter->setData(icons, category);
        itemAdapter->defaultChoose();
    }
}
