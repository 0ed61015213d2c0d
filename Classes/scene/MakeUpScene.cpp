/*
 * Runs the make-up activity on one skeleton model. init builds the tool shelf, the button bar, the
 * voice lines and the photo booth, while the model's hair comes from the hair record through
 * replaceModel. Tool events reach toolBegin, toolClick and toolEnd, which decide what to do from
 * the tool's page and position, its bone name and its target path. For a tool with a grid,
 * changeGridData fills the item grid, showGrid opens it, and itemClick either reloads the tool's
 * brush or pattern or puts a new image into one of the model's slots. gridTool and gridHasItems
 * decide whether an item click counts, and hideGrid clears the first. onExit hands the finished
 * face to GameData.
 */
#include "scene/MakeUpScene.h"

#include "bridge/Analytics.h"
#include "bridge/RuntimePermissionManager.h"
#include "bridge/ZPXInternalLibManager.h"
#include "commonlayer/PopupLayer.h"
#include "commonlayer/UIButtonLayer.h"
#include "depends/component/gridview/GridView.h"
#include "depends/component/gridview/ItemAdapter.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "manage/FileManager.h"
#include "manage/GameController.h"
#include "manage/GameData.h"
#include "manage/HairDataContral.h"
#include "manage/QKAudioUtil.h"
#include "myeffect/SpineSlotLogics.h"
#include "scene/HairActivityKit.h"
#include "scene/SceneWith.h"
#include "util/SpineUtils.h"
#include "util/UtilSet.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/ImageView.h"

#include <cstdio>

using engine::Director;

namespace {
constexpr const char* kBlank = HairKit::kBlank;
// The shelf opens on this page, and the first entry then scrolls it back to page 1, so the tools
// run past once before they can be used.
constexpr int kFirstPage = 6;
constexpr float kGridScrollBack = 0.8f;
constexpr float kPraiseDelay = 1.0f;
constexpr int kPraiseEvery = 3;
// Marks the delayed hide on the grid panel, so that showGrid can cancel it when the grid is opened
// again within the half second.
constexpr int kGridHideTag = 0x6D6B;

void play(const char* sound) {
    QKAudioUtil::getInstance()->playEffect(sound);
}

// Fills a pattern that holds up to four %d. Arguments the pattern does not use are ignored by
// snprintf, so callers may pass fewer numbers, and a result longer than 511 characters is cut.
std::string printed(const char* pattern, int a, int b = 0, int c = 0, int d = 0) {
    char text[512];
    std::snprintf(text, sizeof(text), pattern, a, b, c, d);
    return text;
}

// Mascara tools are told apart by their target path, not by their bone name, so renaming that
// folder or file changes what toolClick does with them.
bool containsMascara(Tool* tool) {
    return tool->getToolBean()->targetPath.find("mascara") != std::string::npos;
}
} // namespace

engine::Scene* MakeUpScene::scene() {
    return sceneWith<MakeUpScene>("MakeUpScene");
}

MakeUpScene::~MakeUpScene() {
    // The armature "studio/animation/makeup/make_vexil.ExportJson" is never loaded here, so there is nothing
    // of it to remove.
    Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

// Fails only when the screen layout does not load. The shelf and the button bar may each be null
// afterwards, which is why the other methods test them before use.
bool MakeUpScene::init() {
    if (!initActivityScreen("studio/make.csb", "content/bg/make_bg.jpg"))
        return false;

    toolShelf = loadTools(kToolTable, 200, 20);
    HairKit::placeShelf(this, toolShelf);
    // It scrolls to page 1 once the scene has been entered.
    if (toolShelf)
        toolShelf->setPage(kFirstPage);

    buttonBar = UIButtonLayer::create("studio/btn.csb", true);
    if (buttonBar) {
        addToUILayer(buttonBar, 100);
        // The settings menu and the grid exclude each other: opening the settings hides the grid
        // here, and showGrid closes the settings.
        buttonBar->settingOpenCallback = [this] {
            if (gridPanel && gridPanel->isVisible())
                hideGrid();
        };
    }
    initEffectVoicePath();
    initNextButton();
    initPhotoShowWidget();
    GameData::getInstance()->setInModeule();
    return true;
}

void MakeUpScene::onEnter() {
    MakeUpLayer::onEnter();
    // A re-entered scene gets its photo panel's listener back.
    if (photoTouchListener && photoDark && !photoListening) {
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            photoTouchListener.get(), photoDark);
        photoListening = true;
    }
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->setBgMusicName("");
    audio->playBackGroundMusic("sounds/bg/hair_style_makeup.mp3");
    Analytics::getInstance()->sendScreenEvent("kelda2.0_core_makeup");
    if (GameData::getInstance()->isShouldRateUs()) {
        PopupLayer::popShowRateUs(
            PopupLayer::POPUP_RATE_US, [] { ZPXInternalLibManager::getInstance()->rateUs(); }, nullptr,
            getUILayer());
    }
}

void MakeUpScene::onEnterTransitionDidFinish() {
    // The entrance runs once per scene object. Coming back to the same scene skips it and only
    // repeats the click effect of the tool whose grid is still open.
    if (firstEntry) {
        firstEntry = false;
        if (toolShelf) {
            // The shelf stays locked for the half second of waiting and the one second of
            // scrolling. Only the scroll's end callback unlocks it, so a change to the scroll must
            // still reach that callback.
            toolShelf->setTouchLock(true);
            ToolPageControl* shelf = toolShelf;
            runAction(engine::Sequence::create(
                engine::DelayTime::create(0.5f), engine::CallFunc::create([shelf] {
                    shelf->scrollToPage(1, 1.0f, [shelf](long) { shelf->setTouchLock(false); });
                })));
        }
        if (buttonBar)
            buttonBar->playEnterAction();
        if (getActionTimeLine())
            getActionTimeLine()->play("in", false);
        play("sounds/make/guide.mp3");
    }
    if (gridTool)
        rerunClickEffect(gridTool);
}

void MakeUpScene::onExit() {
    // The face is captured before the base class leaves the scene, while the model and its painted
    // slots are still in place.
    GameData::getInstance()->setMakeUpSprite(saveMakeUpSprite(3.0f, 119.0f));
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->playBackGroundMusic("");
    audio->stopBackGroundMusic();
    // The listener only leaves the dispatcher here. The scene's own reference keeps it alive for
    // onEnter to register again, and photoListening stops it from being added or removed twice.
    if (photoTouchListener && photoListening) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(photoTouchListener.get());
        photoListening = false;
    }
    // The permission manager is shared and outlives the scene, so its callback is cleared to keep
    // a late answer from reaching a scene that has gone.
    RuntimePermissionManager::getInstance()->callback = nullptr;
    // A capture cut short by leaving would otherwise keep the camera dead for the rest of the run.
    takingPhoto = false;
    MakeUpLayer::onExit();
}

std::pair<int, int> MakeUpScene::placeOf(const Tool* tool) const {
    return HairKit::placeOf(toolShelf, tool);
}

Tool* MakeUpScene::toolAt(int page, int position) const {
    return toolShelf ? toolShelf->getTool(page, position) : nullptr;
}

// Model.

void MakeUpScene::initModel() {
    const engine::Size visible = Director::getInstance()->getVisibleSize();
    model = engine::SkeletonAnimation::createWithFile("animation/hair/skeleton.json",
                                                      "animation/hair/skeleton.atlas", 1.0f);
    if (!model) {
        engine::log("MakeUpScene: the model skeleton does not load");
        return;
    }
    model->setName("model");
    model->setPosition(visible.width / 2, visible.height / 5);
    addToContentLayer(model, 0);
    // Slots for make-up and accessories start with the blank image, so the model arrives bare and
    // each slot is filled only by a tool or a grid item.
    for (const char* slot : {"crown", "headwear", "eye shadow1", "eyelash1", "eye1", "earrings", "Eyeliner1",
                             "blusher1", "lipstick1", "fufasu", "cloak"})
        changeBoneSkin(slot, kBlank);
    for (int n = 1; n <= HairKit::kPieceCount; ++n)
        changeBoneSkin(HairKit::pieceSlot(n),
                       std::string(HairKit::kPieceFolder) + "/" + HairKit::pieceSlot(n) + ".png");
}

// Shows the hair either as separate pieces or as one fixed style, never both. Each branch first
// blanks the slots of the other kind, since a leftover image would show through beside the new
// hair.
void MakeUpScene::replaceModel() {
    if (HairDataContral::getInstance()->getIsUse5Piece()) {
        for (const char* slot : {"hair", "t", "g"})
            changeBoneSkin(slot, kBlank);
        for (int i = 0; i < HairKit::kPieceCount; ++i) {
            // The "t" slot is blanked beforehand because initHair5Piece writes it only for a piece
            // with a pick colour. Without this an older streak would stay on a piece that has
            // none.
            changeBoneSkin("t" + HairKit::pieceSlot(i + 1), kBlank);
            initHair5Piece(i);
        }
    } else {
        for (int n = 1; n <= HairKit::kPieceCount; ++n) {
            for (const char* prefix : {"", "g", "t"})
                changeBoneSkin(prefix + HairKit::pieceSlot(n), kBlank);
        }
        // Needed for the same reason as with the pieces: initHairFix leaves "t" alone when there
        // is no pick colour.
        changeBoneSkin("t", kBlank);
        initHairFix();
    }
    const int id = GameData::getInstance()->getModelId();
    changeBoneSkin("model", printed("animation/model_clothes/model%d.png", id));
    changeBoneSkin("dress1", printed("animation/model_clothes/%d.png", id));
}

// Dresses one piece in three layers: the hair itself, the pick colour in the "t" slot and the
// light in the "g" slot. The index i counts from 0 for the record, while slots and image names
// count from 1, so i = 2 reads record 2 and fills the slot of piece 3.
void MakeUpScene::initHair5Piece(int i) {
    HairDataContral* hair = HairDataContral::getInstance();
    const PieceHairData p = hair->getOnePieceHair(i);
    const int n = i + 1;
    const std::string slot = HairKit::pieceSlot(n);
    const std::string plain = HairKit::pieceImage(HairKit::kPieceFolder, p.style, n, p.length);
    // A pure colour wins over a gradient, a gradient over a colourful dye, and with none of them
    // the plain image is used. Gradients and colourful dyes are ready-made images, whereas a pure
    // colour is worked out by recolouring the plain one.
    if (p.pureColor <= 0) {
        std::string image = plain;
        if (p.gradeColor > 0)
            image = HairKit::pieceImage("content/hair/module_dye/gradeColor/" + std::to_string(p.gradeColor),
                                        p.style, n, p.length);
        else if (p.colorful > 0)
            image = HairKit::pieceImage("content/hair/module_dye/colorful/" + std::to_string(p.colorful),
                                        p.style, n, p.length);
        changeBoneSkin(slot, image);
    } else if (engine::Texture2D* texture =
                   HairKit::recolouredTexture(plain, hair->getPureColorOne(p.pureColor - 1))) {
        SpineUtils::changeDisplay(model, slot, texture);
    }
    const std::string pick = HairKit::pieceImage(HairKit::kPickPieceFolder, p.style, n, p.length);
    // Colour numbers in the record start at 1 and 0 means none, so the lookup takes one less:
    // pickColor 3 asks for getPickColorOne(2).
    if (p.pickColor > 0) {
        if (engine::Texture2D* texture =
                HairKit::recolouredTexture(pick, hair->getPickColorOne(p.pickColor - 1)))
            SpineUtils::changeDisplay(model, "t" + slot, texture);
    }
    // Styles 1 to 3 use the pick image for the light layer as well; from style 4 on the light has
    // its own folder.
    changeBoneSkin("g" + slot, p.style <= 3
                                   ? pick
                                   : HairKit::pieceImage(HairKit::kPieceLightFolder, p.style, n, p.length));
}

// Does for the one-piece style what initHair5Piece does for a piece, with the same order of dyes,
// in the slots "hair", "t" and "g". A gradient 2 on style 7, for example, loads
// "content/hair/module_dye/gradeColor/2/fix_7.png".
void MakeUpScene::initHairFix() {
    HairDataContral* hair = HairDataContral::getInstance();
    const FixHairData f = hair->getFixHairData();
    const std::string plain = printed("content/hair/module_style/fixed_hair/%d.png", f.style);
    if (f.pureColor <= 0) {
        std::string image = plain;
        if (f.gradeColor > 0)
            image = printed("content/hair/module_dye/gradeColor/%d/fix_%d.png", f.gradeColor, f.style);
        else if (f.colorful > 0)
            image = printed("content/hair/module_dye/colorful/%d/fix_%d.png", f.colorful, f.style);
        changeBoneSkin("hair", image);
    } else if (engine::Texture2D* texture =
                   HairKit::recolouredTexture(plain, hair->getPureColorOne(f.pureColor - 1))) {
        SpineUtils::changeDisplay(model, "hair", texture);
    }
    if (f.pickColor != 0) {
        if (engine::Texture2D* texture = HairKit::recolouredTexture(
                printed("content/hair/module_dye/pickColor/fix/fix_%d.png", f.style),
                hair->getPickColorOne(f.pickColor - 1)))
            SpineUtils::changeDisplay(model, "t", texture);
    }
    changeBoneSkin("g", printed("content/hair/module_style/fixed_hair_light/%d.png", f.style));
}

void MakeUpScene::initSaveBoneNames(std::vector<std::string>* names) {
    for (const char* name : {"eyelash_1", "eyeliner_1", "blusher_1", "lip_gross_1", "brow_2", "eye_shadow_1"})
        names->push_back(name);
    setMakeUpSizeAndScale(engine::Size(512, 512), 0.185f);
}

void MakeUpScene::initEffectVoicePath() {
    voiceGroups[k2x] = {"sounds/make/Great_choice.mp3", "sounds/make/awesome.mp3"};
    voiceGroups[k3x] = {"sounds/make/cool.mp3", "sounds/make/this_is_perfect_for_me.mp3"};
    voiceGroups[k4a] = {"sounds/make/I_love_this_color_palette.mp3",
                        "sounds/make/You_are_reading_my_mind.mp3"};
    voiceGroups[k4b] = {"sounds/make/Stunning_color.mp3", "sounds/make/glitters_on_my_eyes.mp3"};
    voiceGroups[k5x] = {"sounds/make/make_it_more_dramatic.mp3", "sounds/make/awesome.mp3"};
    voiceGroups[k6x] = {"sounds/make/this_is_my_favorite.mp3", "sounds/make/cool.mp3"};
    voiceGroups[kLip] = {"sounds/make/fantastic.mp3", "sounds/make/Adorable.mp3",
                         "sounds/make/i_like_the_look.mp3"};
    voiceGroups[kItem] = {"sounds/make/this_is_perfect_for_me.mp3", "sounds/make/i_like_the_look.mp3"};
}

// Grid.

void MakeUpScene::initGridAndAdapter() {
    // Can be called again without harm: the panel and the adapter are each made only while they
    // are missing. The adapter needs the grid, so it is left out when the grid could not be made.
    if (!itemGrid) {
        gridPanel = HairKit::makeGridPanel(this, &itemGrid);
        if (itemGrid)
            itemGrid->setOnItemClick([this](GridView* grid, long index) { itemClick(grid, index); });
    }
    if (!itemAdapter && itemGrid) {
        itemAdapter = ItemGridAdapter::createR(itemGrid, "content/border.png");
        // itemAdapter holds the reference that keeps the adapter alive; gridAdapter is only given
        // the pointer taken from it.
        gridAdapter = itemAdapter.get();
    }
}

void MakeUpScene::changeGridData(const std::string& category) {
    if (itemGrid)
        itemGrid->refresh();
    if (!itemAdapter) {
        ENGINE_ASSERT(false, "数据适配器未初始化");
        return;
    }
    const engine::Vector<engine::Node*> icons = getIconData(category);
    // A category without icons leaves this false, and then showGrid opens nothing and itemClick
    // ignores clicks, although the adapter still holds the data of the category before.
    gridHasItems = !icons.empty();
    if (!gridHasItems)
        return;
    // Saved tiaras go in first and the stock crowns after them. itemClick relies on this order
    // when it turns a grid number into a picture.
    if (category == "crown") {
        itemAdapter->setData(loadDIYItemData(), category);
        itemAdapter->addDatas(icons);
    } else {
        itemAdapter->setData(icons, category);
    }
    itemAdapter->defaultChoose();
}

engine::Vector<engine::Node*> MakeUpScene::loadDIYItemData() {
    diyCrownImages.clear();
    diyCrownIcons.clear();
    // Sorted and paired by file name: the n-th icon is the n-th image's.
    FileManager::getInstance()->loadFile(diyCrownImages, diyCrownIcons, "crown");
    engine::TextureCache* cache = Director::getInstance()->getTextureCache();
    engine::Vector<engine::Node*> sprites;
    for (const std::string& icon : diyCrownIcons) {
        // A ring slot overwritten since the last visit must not show its old picture from the cache.
        cache->removeTextureForKey(icon);
        engine::Sprite* sprite = engine::Sprite::create(icon);
        // An icon that does not load gets a blank sprite instead of being dropped, so that grid
        // places still match diyCrownIcons, whose size itemClick takes as the number of saved
        // tiaras.
        if (!sprite)
            sprite = engine::Sprite::create(kBlank);
        if (sprite) {
            sprite->setName("DIYItemCrown");
            sprites.pushBack(sprite);
        }
    }
    return sprites;
}

void MakeUpScene::scrollGridBack() {
    if (!itemGrid)
        return;
    // Jumps to the far end in no time and then glides back to the start in 0.8 seconds, which lets
    // the player see that the grid holds more than one screen.
    itemGrid->scrollToRightAndBottom(0, true);
    itemGrid->scrollToLeftAndTop(kGridScrollBack, true);
}

void MakeUpScene::showGrid() {
    if (!gridHasItems || !gridPanel)
        return;
    if (getActionTimeLine())
        getActionTimeLine()->play("in_1", false);
    if (itemGrid)
        itemGrid->setVisible(true);
    scrollGridBack();
    // Cancels a hide still waiting from hideGrid; otherwise a grid reopened within half a second
    // would vanish again.
    gridPanel->stopActionByTag(kGridHideTag);
    gridPanel->setVisible(true);
    if (buttonBar && buttonBar->isSettingOpen())
        buttonBar->closeSetting();
}

void MakeUpScene::hideGrid() {
    if (!gridPanel || !gridPanel->isVisible())
        return;
    if (getActionTimeLine())
        getActionTimeLine()->play("out_1", false);
    // Run on the panel: the hide goes with the scene if the scene goes first.
    engine::ui::ImageView* panel = gridPanel;
    // A second call while the panel is still sliding out replaces the waiting hide, so at most one
    // is ever pending.
    panel->stopActionByTag(kGridHideTag);
    engine::Action* hide = engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::CallFunc::create([panel] { panel->setVisible(false); }));
    hide->setTag(kGridHideTag);
    panel->runAction(hide);
    // Cleared at once, not after the delay, so that taps on the grid while it slides out are
    // turned away by itemClick.
    gridTool = nullptr;
}

// Tools.

void MakeUpScene::rerunClickEffect(Tool* tool) {
    // Repeats the effect of a tap on a tool that is already picked, so that a new brush image or
    // pattern takes hold. A tool whose action is locked is left alone.
    if (!tool || tool->isActionLock())
        return;
    ToolManager* manager = ToolManager::getInstance();
    manager->executeEffect(tool, tool->getClickState(), manager->getClickNames(), true);
}

void MakeUpScene::toolBegin(Tool* tool) {
    MakeUpLayer::toolBegin(tool);
    if (tool && tool->getToolBean()->boneName == "lipstick1")
        updateRouge(tool);
}

// Gives a lipstick the index of its place on the shelf: the tool at page 7 or 8, position 5, gets
// index 5. Places outside positions 2 to 9 are skipped, and an index that already fits is not set
// again.
void MakeUpScene::updateRouge(Tool* tool) {
    const auto [page, position] = placeOf(tool);
    if ((page != 7 && page != 8) || position < 2 || position > 9)
        return;
    if (auto* logic = dynamic_cast<SpineLogic_Ext*>(tool->getLogic())) {
        if (logic->getIndex() != position)
            logic->updateIndex(static_cast<long>(position));
    }
}

void MakeUpScene::toolClick(Tool* tool) {
    if (!tool)
        return;
    const auto [page, position] = placeOf(tool);
    // The finish tool leaves the scene. It returns before the base class sees the tap, so no tool
    // is selected while the scene changes.
    if (page == 11 && position == 2) {
        UtilSet::getInstance()->lockScreen();
        if (buttonBar)
            buttonBar->playUIAction("out", false);
        play("sounds/ui/Notification_blip.mp3");
        GameController::getInstance()->enterMainScene(false);
        return;
    }
    // The grid runs back to its start only when the tap moves to another tool; tapping the same
    // one again keeps the place the player had scrolled to.
    if (tool != lastTappedTool) {
        lastTappedTool = tool;
        scrollGridBack();
    }
    MakeUpLayer::toolClick(tool);
    if (tool->getToolBean()->boneName == "lipstick1") {
        updateRouge(tool);
    } else if (!containsMascara(tool)) {
        // On pages 2 to 8 the first place has no items to offer, so a grid left open by another
        // tool is closed.
        if (page >= 2 && page <= 8 && position == 1)
            hideGrid();
    } else if (page == 5 && position >= 2 && position <= 5) {
        updateEyelash(tool, position - 2);
    }
    if (page == 9 && position == 1)
        play("sounds/ui/magic.mp3");
    if (page == 1 && position == 1)
        play("sounds/tools/button2.mp3");
}

void MakeUpScene::updateEyelash(Tool*, int k) {
    play("sounds/tools/select7.mp3");
    // Each mascara colour k, from 0 to 3, owns four brush images, one for each lash tool at
    // positions 6 to 9 of page 5. The mascara at position 4 gives k = 2, so those tools get images
    // 9 to 12, the selection image eye_lashes3_d and index 3.
    for (int r = 1; r <= 4; ++r) {
        Tool* lash = toolAt(5, r + 5);
        if (!lash)
            continue;
        lash->updateUseImg(printed("makeup/eye_lashes/eye_lashes%d.png", 4 * k + r));
        lash->updateSelectImg(printed("makeup/eye_lashes/eye_lashes%d_d.png", k + 1));
        if (auto* logic = dynamic_cast<SpineLogic1*>(lash->getLogic()))
            logic->updateIndex(k + 1);
    }
}

// Tests by place come before the test by bone name. A tool off the shelf has place {0, 0}, which
// matches no page, and a null tool ends at -1.
int MakeUpScene::voiceGroupOf(Tool* tool) const {
    const auto [page, position] = placeOf(tool);
    const bool middle = position >= 2 && position <= 5;
    if (page == 2 && middle)
        return k2x;
    if (page == 3 && middle)
        return k3x;
    if (page == 4 && position == 2)
        return k4a;
    if (page == 4 && position == 3)
        return k4b;
    if (page == 5 && position >= 6 && position <= 9)
        return k5x;
    if (page == 6 && middle)
        return k6x;
    if (tool && tool->getToolBean()->boneName == "lipstick1" && !((page == 7 || page == 8) && position == 1))
        return kLip;
    return -1;
}

void MakeUpScene::toolEnd(Tool* tool) {
    MakeUpLayer::toolEnd(tool);
    const int group = voiceGroupOf(tool);
    if (group >= 0)
        QKAudioUtil::getInstance()->playRandomEffect(voiceGroups[group]);
}

void MakeUpScene::pageChange(long page) {
    MakeUpLayer::pageChange(page);
    play("sounds/tools/button2.mp3");
}

// Items.

void MakeUpScene::itemClick(GridView*, long n) {
    // Needs an open grid with items and its tool; the item number n counts from 1.
    if (!gridTool || !gridHasItems || !itemAdapter)
        return;
    play("sounds/tools/tweezers_pick.mp3");
    const std::string category = itemAdapter->getType();
    const std::string slot = gridTool->getToolBean()->boneName;
    itemAdapter->setChoose(n);
    const auto [page, position] = placeOf(gridTool);
    // A tool with this logic paints, so the item changes its brush or pattern and not a slot of
    // the model. These picks return early and do not count towards the praise line.
    if (dynamic_cast<SpineLogic1*>(gridTool->getLogic())) {
        if (page == 4 && (position == 2 || position == 3))
            changeEyeShadowBrush(n);
        else
            itemResetTargetPath(category, n);
        return;
    }
    // Crown and headwear are worn one at a time: choosing either one blanks the slot of the other
    // first.
    const bool headwear = page == 9 && position == 1;
    const bool crowns = page == 10 && position == 1;
    if (headwear)
        changeBoneSkin("crown", kBlank);
    if (crowns)
        changeBoneSkin("headwear", kBlank);
    // The tiaras come first in the grid. With three saved, item 2 is the saved picture at index 1,
    // while item 5 is stock crown 2.
    const long saved = static_cast<long>(diyCrownIcons.size());
    if (crowns && n <= saved) {
        const size_t i = static_cast<size_t>(n - 1);
        if (i < diyCrownImages.size()) {
            engine::TextureCache* cache = Director::getInstance()->getTextureCache();
            // The ring may have rewritten the file since it was last shown.
            cache->removeTextureForKey(diyCrownImages[i]);
            changeBoneSkin("crown", diyCrownImages[i]);
        } else {
            engine::log("MakeUpScene: saved tiara %ld has no picture; nothing is shown", n);
        }
    } else {
        itemChangeBoneShin(slot, category, crowns ? n - saved : n);
    }
    ++itemClickCount;
    // Praise comes one second after the third item put on. While it waits, voiceReady holds back
    // another, though picks go on counting and may make the next praise due sooner.
    if (voiceReady && itemClickCount >= kPraiseEvery) {
        itemClickCount = 0;
        voiceReady = false;
        runAction(engine::Sequence::create(engine::DelayTime::create(kPraiseDelay),
                                           engine::CallFunc::create([this] { delayPlayEffect(); })));
    }
}

// Silences whatever is playing so that voices do not overlap. If the grid was closed during the
// wait nothing is said, but voiceReady is still set, or praise would never come again.
void MakeUpScene::delayPlayEffect() {
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->stopAllEffect();
    if (gridTool)
        audio->playRandomEffect(voiceGroups[kItem]);
    voiceReady = true;
}

void MakeUpScene::changeEyeShadowBrush(long n) {
    const auto [page, position] = placeOf(gridTool);
    // Position 3 is the glitter brush and the only other caller's choice, position 2, is the plain
    // one. Item 4 on the plain brush gives "eye_shadow_brush1_4_u.png".
    const char* pattern = position == 3 ? "makeup/bling_eye_shadow_brush/eye_shadow_brush2_%d_u.png"
                                        : "makeup/eye_shadow_brush/eye_shadow_brush1_%d_u.png";
    (void)page;
    gridTool->updateUseImg(printed(pattern, static_cast<int>(n)));
    if (auto* logic = dynamic_cast<SpineLogic1*>(gridTool->getLogic()))
        logic->updateIndex(static_cast<int>(n));
    rerunClickEffect(gridTool);
}

// Points the tool's scribble node at the chosen pattern, so later strokes reveal that image.
// Without a scribble node nothing changes, not even the index.
void MakeUpScene::itemResetTargetPath(const std::string& category, long n) {
    auto* logic = dynamic_cast<SpineLogic1*>(gridTool->getLogic());
    if (!logic || !logic->getScribbleNode())
        return;
    char target[512];
    std::snprintf(target, sizeof(target), "makeup/%s/%ld.png", category.c_str(), n);
    logic->updateIndex(static_cast<int>(n));
    logic->getScribbleNode()->useTarget(target);
    logic->getScribbleNode()->setAntiAliasingBrush(false);
    rerunClickEffect(gridTool);
}

void MakeUpScene::itemChangeBoneShin(const std::string& slotName, const std::string& category, long n) {
    const std::string root = getMakeUpRootPath();
    char path[512];
    std::snprintf(path, sizeof(path), "%s/%s/%ld.png", root.c_str(), category.c_str(), n);
    const engine::spSlot* slot = model ? model->findSlot(slotName) : nullptr;
    // Only a slot that currently holds an attachment can take a new image, which is why initModel
    // fills empty slots with the blank picture and does not leave them bare.
    if (slot && slot->attachment) {
        std::string image = path;
        if (!engine::FileUtils::getInstance()->isFileExist(image)) {
            // Some items are stored with a part number, so when "3.png" is missing "3_1.png" is
            // tried, and the blank image is used if neither exists.
            std::snprintf(path, sizeof(path), "%s/%s/%ld_%d.png", root.c_str(), category.c_str(), n, 1);
            image = engine::FileUtils::getInstance()->isFileExist(path) ? path : kBlank;
        }
        changeBoneSkin(slotName, image);
    } else {
        engine::log("MakeUpScene: the model has no slot \"%s\" to dress", slotName.c_str());
    }
    // Drops the image just replaced, along with others nothing uses any more, so that trying on
    // many items does not fill the cache.
    Director::getInstance()->getTextureCache()->removeUnusedTextures();
    GameData::getInstance()->setMakeUpData(category, n);
}
