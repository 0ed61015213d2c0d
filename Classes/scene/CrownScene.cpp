/*
 * Runs the tiara workshop, from choosing a tiara through cleaning and colouring it to setting
 * jewels and saving. The choice in onButtonClick fixes _crownIndex, builds the model and then
 * loads the tools; later pictures are named after that number. logicMove turns tool moves into
 * changes on the model's slots and lights Next when a step is finished. Pressing Next raises
 * _step, which turns the tool shelf until its pages run out; then the jewel panel opens and the
 * button becomes the save button. _stoneSlots and _stoneJewels stay parallel, with stone n at
 * index n - 1.
 */
#include "scene/CrownScene.h"

#include "bridge/Analytics.h"
#include "bridge/ZPXInternalLibManager.h"
#include "commonlayer/PopupLayer.h"
#include "commonlayer/UIButtonLayer.h"
#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "manage/FileManager.h"
#include "manage/GameController.h"
#include "manage/GameData.h"
#include "manage/QKAudioUtil.h"
#include "manage/QKVisibleRect.h"
#include "myComponent/CircularAdapter.h"
#include "myComponent/DecorationListView.h"
#include "myeffect/SpineSlotLogics.h"
#include "scene/NextButton.h"
#include "scene/SceneWith.h"
#include "util/FileUtility.h"
#include "util/GameHelper.h"
#include "util/SpineUtils.h"
#include "util/UtilSet.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRuntime.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/Helper.h"

#include <cstdio>
#include <cstring>

using engine::Vec2;

namespace {
// Put on a slot that has nothing to show yet, or nothing any more, so that the slot itself can be
// filled again later.
constexpr const char* kBlank = "content/public_skin.png";
constexpr const char* kNextImage = "studio/studio_ui/public/btn_next.png";
constexpr const char* kPopupFolder = "studio/studio_ui/crown/popup_crown";

void play(const char* sound) {
    QKAudioUtil::getInstance()->playEffect(sound);
}

void playOneOf(std::initializer_list<const char*> sounds) {
    QKAudioUtil::getInstance()->playRandomEffect(std::vector<std::string>(sounds.begin(), sounds.end()));
}

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

Vec2 visibleCentre() {
    const engine::Size visible = visibleSize();
    return Vec2(visible.width / 2, visible.height / 2);
}

// The stone's quad as last drawn, in the skeleton's parent space.
engine::Rect stoneRect(const engine::spSlot* stone) {
    return engine::Rect(stone->screenBottomLeft.x, stone->screenBottomLeft.y,
                        stone->screenBottomRight.x - stone->screenBottomLeft.x,
                        stone->screenTopLeft.y - stone->screenBottomLeft.y);
}

// The parameters are long so that an int from a caller fits the %ld in the patterns. A pattern
// with one %ld simply ignores b, and text beyond 159 characters is cut.
std::string formatted(const char* pattern, long a, long b = 0) {
    char text[160];
    std::snprintf(text, sizeof(text), pattern, a, b);
    return text;
}
} // namespace

engine::Scene* CrownScene::scene() {
    return sceneWith<CrownScene>("CrownScene");
}

CrownScene::~CrownScene() {
    // Both listeners call back into this object, so they have to leave the dispatcher before it is
    // gone; otherwise the next tool event would reach a destroyed scene.
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    if (_doneEventListener)
        dispatcher->removeEventListener(_doneEventListener);
    if (_moveEventListener)
        dispatcher->removeEventListener(_moveEventListener);
    engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

bool CrownScene::init() {
    if (!initActivityScreen(kLayout, "content/bg/bg_tiara.jpg"))
        return false;

    _buttonBar = UIButtonLayer::create(UIButtonLayer::kLayout, true);
    if (_buttonBar) {
        addToUILayer(_buttonBar, 100);
        _buttonBar->playEnterAction();
    }
    if (_actionTimeline)
        _actionTimeline->play("in", false);
    for (const char* name : {"btn_1", "btn_2"}) {
        if (engine::Node* button = findViewByName<engine::Node>(_root, name))
            button->setVisible(false);
    }

    // Popup, panel and button exist before any tiara does: model and toolShelf stay null until the
    // player has chosen.
    initPopCrown();
    initStonePanel();
    initNextButton();
    _popupShown = _toolsLoaded = _towelDone = _crackDone = _drillSilver = false;
    _drillMoves = 0;
    // Steps count from 1, as the shelf's pages do.
    _step = 1;

    engine::EventDispatcher* dispatcher = getEventDispatcher();
    _doneEventListener =
        dispatcher->addCustomEventListener("logic_done", [this](engine::EventCustom* e) { logicDone(e); });
    _moveEventListener =
        dispatcher->addCustomEventListener("logic_move", [this](engine::EventCustom* e) { logicMove(e); });
    GameData::getInstance()->setInModeule();
    return true;
}

void CrownScene::onEnter() {
    MakeUpLayer::onEnter();
    Analytics::getInstance()->sendScreenEvent("kelda2.0_minigame_tiaramake");
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->playBackGroundMusic("sounds/bg/hair_spa_hair_dye_tiara_make.mp3");
    audio->playEffect("sounds/tiara make/guide.mp3");
    // Started on entering, not in init; its own flag keeps a second onEnter from opening the popup
    // again.
    showPopCrown();
    if (GameData::getInstance()->isShouldRateUs()) {
        PopupLayer::popShowRateUs(
            PopupLayer::POPUP_RATE_US, [] { ZPXInternalLibManager::getInstance()->rateUs(); }, nullptr,
            getUILayer());
    }
}

void CrownScene::onExit() {
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->setBgMusicName("");
    audio->stopBackGroundMusic();
    MakeUpLayer::onExit();
}

Tool* CrownScene::toolAt(int page, int place) const {
    // Pages and places count from 1. Without a shelf the result is null, which never equals the
    // non-null tool that logicMove and toolEnd compare it with.
    return toolShelf ? toolShelf->getTool(page, place) : nullptr;
}

engine::spSlot* CrownScene::slot(const char* name) const {
    return model ? model->findSlot(name) : nullptr;
}

void CrownScene::setSlotAlpha(const char* name, float alpha) {
    // A tiara without this slot is left as it is.
    if (engine::spSlot* found = slot(name))
        found->a = alpha;
}

// ---- the tiara popup

void CrownScene::initPopCrown() {
    _popCrown = engine::Node::create();
    _popCrown->setAnchorPoint(Vec2(0.5f, 0.5f));
    engine::Sprite* box = engine::Sprite::create(std::string(kPopupFolder) + "/popup_box.png");
    if (box) {
        box->setName("pobg");
        box->setAnchorPoint(Vec2(0.5f, 0.5f));
        _popCrown->addChild(box);
        for (int i = 0; i < kTiaraCount; ++i) {
            // onButtonClick reads the tiara's number back out of this name, so the two have to
            // agree on its form.
            const std::string name = formatted("crown%ld_3", i + 1);
            engine::ui::Button* button =
                engine::ui::Button::create(std::string(kPopupFolder) + "/" + name + ".png");
            if (!button) {
                engine::log("CrownScene: the tiara button \"%s\" does not load", name.c_str());
                continue;
            }
            button->setName(name);
            button->addTouchEventListener(
                [this](engine::Ref* sender, TouchType type) { onButtonClick(sender, type); });
            const float w = button->getContentSize().width;
            // Two rows of three. With buttons 100 wide, the first three stand at x 145, 245 and
            // 345 on y 230, and the fourth starts again at x 145 on y 130.
            button->setPosition(i < 3 ? Vec2(w * (i + 1) + 45, 230) : Vec2(w * (i - 2) + 45, 130));
            box->addChild(button);
        }
    } else {
        engine::log("CrownScene: the tiara popup's box does not load");
    }
    _popCrown->setPosition(visibleCentre());
    // The small scale is the start of the growth in showPopCrown, and the popup stays hidden until
    // that begins.
    _popCrown->setScale(0.1f);
    _popCrown->setVisible(false);
    addToUILayer(_popCrown, 120);
}

void CrownScene::showPopCrown() {
    if (_popupShown || !_popCrown)
        return;
    _popupShown = true;
    // Touches stay locked for the 1 s wait and the 0.7 s growth, so no tiara can be picked from a
    // popup still on the move. The last callback unlocks the screen again; a sequence cut short
    // would leave it locked.
    UtilSet::getInstance()->lockScreen();
    _popCrown->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { _popCrown->setVisible(true); }),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.7f, 1.0f)), engine::CallFunc::create([] {
            play("sounds/tiara make/tiara_choose.mp3");
            UtilSet::getInstance()->unlockScreen();
        }),
        nullptr));
}

void CrownScene::HidePopCrown() {
    play("sounds/make/Great_choice.mp3");
    UtilSet::getInstance()->lockScreen();
    _popCrown->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::ScaleTo::create(0.7f, 0.1f)), engine::CallFunc::create([this] {
            UtilSet::getInstance()->unlockScreen();
            // At a scale of 0.1 the popup would still be visible as a small box, so it is hidden
            // once it has shrunk.
            _popCrown->setVisible(false);
        }),
        nullptr));
}

// ---- the chosen tiara

void CrownScene::myInitModel() {
    // _crownIndex has to be set before this. For tiara 3 the pair is
    // "animation/crown/crown3/skeleton.json" and the atlas beside it.
    const std::string json = formatted("animation/crown/crown%ld/skeleton.json", _crownIndex);
    const std::string atlas = formatted("animation/crown/crown%ld/skeleton.atlas", _crownIndex);
    model = engine::SkeletonAnimation::createWithFile(json, atlas, 1.0f);
    if (!model) {
        engine::log("CrownScene: the tiara \"%s\" does not load", json.c_str());
        return;
    }
    model->setName("model");
    model->setPosition(visibleCentre());
    addToContentLayer(model, 0);
    for (int n = 1; n <= kMaxStones; ++n) {
        const std::string stone = formatted("stone_%ld", n);
        // Stones are numbered without gaps from 1, and the first missing number ends the search:
        // with stone_1, stone_2 and stone_4 only the first two are used. initSlotJewel stops by
        // the same rule, so both cover the same stones.
        if (!model->findSlot(stone))
            break;
        SpineUtils::changeDisplay(model, stone, kBlank);
    }
    // Chips and the crack stay out of sight until the drill reaches its second picture in
    // logicMove.
    SpineUtils::changeDisplay(model, "chip", kBlank);
    SpineUtils::changeDisplay(model, "crack", kBlank);
    // The finished tiara starts fully transparent; the towel step raises this alpha until it
    // reaches 1.
    setSlotAlpha("crown", 0);
    initSlotJewel();
}

void CrownScene::initSlotJewel() {
    // The slots are plain pointers into the model's skeleton, so they have to be collected again
    // if the model is ever replaced. In _stoneJewels a 0 means that the stone is empty.
    _stoneSlots.clear();
    _stoneJewels.clear();
    for (int n = 1; n <= kMaxStones; ++n) {
        engine::spSlot* stone = slot(formatted("stone_%ld", n).c_str());
        if (!stone)
            break;
        _stoneSlots.push_back(stone);
        _stoneJewels.push_back(0);
    }
}

void CrownScene::initTools() {
    if (_toolsLoaded)
        return;
    // Set before loading, so a table that fails to load is not tried a second time.
    _toolsLoaded = true;
    toolShelf = loadTools(kToolTable, 200, 20);
    if (!toolShelf)
        return;
    engine::Node* holder = findViewByName<engine::Node>(_root, "02");
    const float holderWidth = holder ? holder->getContentSize().width : visibleSize().width;
    toolShelf->setAnchorPoint(Vec2(0.5f, 0));
    QKVisibleRect::setPosition(toolShelf, holderWidth * 0.5f - (visibleSize().width - 640) * 0.5f, 50,
                               BORDER_CENTER, BORDER_BOTTOM);
    if (holder)
        holder->addChild(toolShelf, 50);
    else
        addToUILayer(toolShelf, 50);
    toolShelf->setPage(1);
    toolShelf->setIndicate("content/point_1.png", "content/point_2.png");
    toolShelf->setTouchLock(true);
    if (toolShelf->getPageCount() == 0) {
        // No step could ever light Next: the player is let through to the jewels instead.
        engine::log("CrownScene: \"%s\" gave no tools; Next leads straight on to the jewels", kToolTable);
        nextButtonShine();
    }
}

void CrownScene::updataColorBrush() {
    for (int place = 2; place <= 4; ++place) {
        // The brushes at places 2 to 4 of page 4 are to reveal the picture of the chosen tiara, so
        // its number becomes their index. This needs the tools loaded; without a shelf each place
        // is only logged.
        Tool* brush = toolAt(4, place);
        if (auto* logic = brush ? dynamic_cast<MySpineLogic_Ext*>(brush->getLogic()) : nullptr)
            logic->updateIndex(static_cast<long>(_crownIndex));
        else
            engine::log("CrownScene: tool (4, %d) is not a colour brush", place);
    }
}

// ---- buttons

void CrownScene::onButtonClick(engine::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // Reacts when the finger lifts over the button, so one tap counts once and not at both press
    // and release.
    if (type != TouchType::ENDED || !button)
        return;
    const std::string& name = button->getName();
    if (name == "btn_next") {
        // With four pages, the first three presses lead to pages 2, 3 and 4; the fourth makes
        // _step 5 and falls through to the jewels. With no pages the first press already does.
        ++_step;
        play("sounds/ui/button_common1.mp3");
        const long pages = toolShelf ? static_cast<long>(toolShelf->getPageCount()) : 0;
        if (_step <= pages) {
            // Hidden until the work on the new page calls nextButtonShine again. On the way to the
            // jewels it stays visible, as it turns into the save button there.
            _nextButton->setVisible(false);
            toolShelf->scrollToPage(_step, true);
            if (_step == 2)
                playOneOf({"sounds/tiara make/tiara_polish.mp3", "sounds/tiara make/tiara_shinning.mp3"});
            else if (_step == 3)
                play("sounds/tiara make/better_than_ever.mp3");
            else if (_step == 4)
                play("sounds/tiara make/tiara_color.mp3");
            return;
        }
        showStonePanel();
        play("sounds/tiara make/tiara_diamond.mp3");
        changeNextBtnToSave();
        // Dragging jewels off the tiara and the stone markers begin only here, after the tool
        // steps.
        initMoveJewelLayer();
    } else if (name == "btn_save") {
        openSavePopup();
    } else if (name.find("crown") != std::string::npos) {
        // Only "crown1_3" .. "crown6_3" are choices, and only the first one counts.
        const int digit = name.size() >= 3 ? name[name.size() - 3] - '0' : 0;
        if (model || digit < 1 || digit > kTiaraCount) {
            engine::log("CrownScene: \"%s\" is not a tiara to choose now", name.c_str());
            return;
        }
        // The order matters: the model is built from the number, and the colour brushes can take
        // it only after initTools has made them.
        _crownIndex = digit;
        myInitModel();
        initTools();
        HidePopCrown();
        updataColorBrush();
    }
}

// ---- the tool steps

void CrownScene::logicDone(engine::EventCustom* event) {
    const LogicData* data = LogicData::of(event);
    // Finishing is only logged here; the steps advance through logicMove and toolEnd.
    engine::log("=====%s", data ? data->name.c_str() : "");
}

void CrownScene::logicMove(engine::EventCustom* event) {
    const LogicData* data = LogicData::of(event);
    Tool* tool = data ? data->tool : nullptr;
    // The step is recognised by the tool that moved, not by _step, and each branch changes slots
    // of the model, so both are needed.
    if (!tool || !model)
        return;
    if (tool == toolAt(1, 1)) {
        // Counts moves over all strokes, so lifting the finger loses no progress. Each threshold
        // is compared with ==, so it fires once as the count passes through it, and drilling on
        // after the last one changes nothing more.
        ++_drillMoves;
        if (_drillMoves == kDrillSecond) {
            SpineUtils::changeDisplay(model, "crown_drill",
                                      formatted("content/crown/drill/crown%ld_%ld.png", _crownIndex, 2));
            // The damage that the towel and the crack tool later remove comes in with this
            // picture.
            SpineUtils::changeDisplay(model, "chip", formatted("crown/chip/chip%ld.png", _crownIndex));
            SpineUtils::changeDisplay(model, "crack", formatted("crown/crack/crack%ld.png", _crownIndex));
        } else if (_drillMoves == kDrillThird) {
            SpineUtils::changeDisplay(model, "crown_drill",
                                      formatted("content/crown/drill/crown%ld_%ld.png", _crownIndex, 3));
        } else if (_drillMoves == kDrillFourth) {
            SpineUtils::changeDisplay(model, "crown_drill",
                                      formatted("content/crown/drill/crown%ld_%ld.png", _crownIndex, 4));
        } else if (_drillMoves == kDrillDone) {
            nextButtonShine();
        }
    } else if (tool == toolAt(2, 1) && !_towelDone) {
        engine::spSlot* chip = slot("chip");
        engine::spSlot* drill = slot("crown_drill");
        engine::spSlot* crown = slot("crown");
        if (!chip || !drill || !crown)
            return;
        // One towel move works on three slots at once: the chips fade, the drilled tiara fades to
        // half, changes to its silver picture and comes back, and the finished crown fades in over
        // it. With a step of 0.25 and the drilled slot starting at 1, the picture would change on
        // the second move and the crown would be complete on the fourth.
        chip->a -= kAlphaStep;
        if (!_drillSilver) {
            drill->a -= kAlphaStep;
            // The picture is exchanged while the slot is half transparent, which softens the jump
            // between the two.
            if (drill->a <= 0.5f) {
                _drillSilver = true;
                SpineUtils::changeDisplay(model, "crown_drill",
                                          formatted("content/crown/silver/%ld.png", _crownIndex));
            }
        } else {
            drill->a += kAlphaStep;
        }
        engine::log("================%f", static_cast<double>(drill->a));
        crown->a += kAlphaStep;
        if (crown->a >= 1) {
            // The last step may overshoot, so the alpha is set to exactly 1. The flag below closes
            // this branch, and further rubbing neither fades anything nor repeats the particle
            // burst.
            crown->a = 1;
            _towelDone = true;
            playSuccess();
            SpineUtils::changeDisplay(model, "chip", kBlank);
            nextButtonShine();
        }
    } else if (tool == toolAt(3, 1) && !_crackDone) {
        engine::spSlot* crack = slot("crack");
        if (!crack)
            return;
        // The crack fades over the moves of all strokes. At 0 or below the alpha is held at 0, the
        // flag stops further steps, and the blank picture takes the crack's place.
        crack->a -= kAlphaStep;
        if (crack->a <= 0) {
            crack->a = 0;
            _crackDone = true;
            playSuccess();
            SpineUtils::changeDisplay(model, "crack", kBlank);
            nextButtonShine();
        }
    }
}

void CrownScene::toolEnd(Tool* tool) {
    if (!tool)
        return;
    // The first drill only earns praise here, since its progress is counted in logicMove. A colour
    // brush has no such count: letting go of one of the three is enough to light Next.
    if (tool == toolAt(1, 1))
        playOneOf({"sounds/make/cool.mp3", "sounds/tiara make/well_done.mp3"});
    else if (tool == toolAt(4, 2) || tool == toolAt(4, 3) || tool == toolAt(4, 4))
        nextButtonShine();
}

void CrownScene::playSuccess() {
    engine::ParticleSystemQuad* burst = engine::ParticleSystemQuad::create("particle/dress.plist");
    if (!burst) {
        engine::log("CrownScene: the success particle does not load");
        return;
    }
    // The burst removes itself when it has played out, so no pointer to it is kept.
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(visibleCentre());
    addToContentLayer(burst, 32767);
}

// ---- the Next button

void CrownScene::initNextButton() {
    _nextButton = createNextButton(
        this, "CrownScene", [this](engine::Ref* sender, TouchType type) { onButtonClick(sender, type); });
}

void CrownScene::nextButtonShine() {
    // The sound comes before the check, so it plays again when a further colour brush is let go,
    // while the button's entrance runs only if it was hidden.
    play("sounds/ui/magic.mp3");
    if (!_nextButton || _nextButton->isVisible())
        return;
    _nextButton->setVisible(true);
    _nextButton->setScale(0.1f);
    _nextButton->runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(0.6f, 1.0f)));
}

void CrownScene::changeNextBtnToSave() {
    if (!_nextButton)
        return;
    _nextButton->loadTextureNormal(kNextImage);
    // The new name is what sends the next press to openSavePopup, because the click handler goes
    // by names.
    _nextButton->setName("btn_save");
    // A reminder that repeats every 3.6 s: 3 s of rest, 0.3 s growing to 1.2 and 0.3 s back to
    // full size.
    _nextButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(3.0f), engine::EaseBackIn::create(engine::ScaleTo::create(0.3f, 1.2f)),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)), nullptr)));
}

// ---- the jewel panel

void CrownScene::initStonePanel() {
    _stonePanel = engine::ui::CSLoader::createNode(kStoneLayout);
    // The later steps check for the panel, so without it the player can still finish and save the
    // tiara.
    if (!_stonePanel) {
        engine::log("CrownScene: \"%s\" does not load; the tiara gets no jewels", kStoneLayout);
        return;
    }
    // The size has to be set before doLayout, which places the children by the size of their
    // parent.
    _stonePanel->setContentSize(visibleSize());
    engine::ui::Helper::doLayout(_stonePanel);
    setClickForBtns(_stonePanel,
                    [this](engine::Ref* sender, TouchType type) { onButtonClick(sender, type); });
    setClickForCheckBoxs(_stonePanel,
                         [this](engine::Ref* sender, CheckBoxType type) { onCheckBoxClick(sender, type); });
    _stonePanelTimeline = engine::ui::CSLoader::createTimeline(kStoneLayout);
    // The timeline advances as an action of the panel; without this, playing "in" later would not
    // move anything.
    if (_stonePanelTimeline)
        _stonePanel->runAction(_stonePanelTimeline);
    for (const char* name : {"Button_1", "Button_2"}) {
        if (engine::Node* button = findViewByName<engine::Node>(_stonePanel, name))
            button->setVisible(false);
    }
    addToUILayer(_stonePanel, 0);
    // Built hidden during init, so that showStonePanel has only to reveal it and play its
    // entrance.
    _stonePanel->setVisible(false);
    initCircularScrollView();
}

void CrownScene::initCircularScrollView() {
    engine::Node* holder = findViewByName<engine::Node>(_stonePanel, "01");
    if (!holder) {
        engine::log("CrownScene: \"%s\" has no node \"01\" for the jewel list", kStoneLayout);
        return;
    }
    const engine::Vector<engine::Node*> items = loadItemData("jewel");
    const engine::Size holderSize = holder->getContentSize();
    _jewelList = DecorationListView::create(engine::Size(holderSize.width - 10, 142));
    if (!_jewelList)
        return;
    _jewelList->setIgnoreAnchorPointForPosition(false);
    _jewelList->setAnchorPoint(Vec2(0.5f, 0.5f));
    _jewelList->setPosition(Vec2(holderSize.width / 2, holderSize.height / 2));
    _jewelList->setItemBeginCallback(
        [this](long index, const Vec2& point) { return itemBeginCallback(index, point); });
    _jewelList->setItemEndCallback([this](long index, const Vec2& point) { itemEndCallback(index, point); });
    // Sideways drags turn the list, so that the jewels beyond its width, and the last one, which waits
    // just off its left edge, can be reached; an upward drag still takes a jewel out.
    _jewelList->setIsScroll(true);
    _jewelList->setSpace(8);
    holder->addChild(_jewelList);
    _jewelAdapter = CircularAdapter::create(_jewelList);
    if (_jewelAdapter) {
        _jewelAdapter->setType("jewel");
        _jewelAdapter->setDatas(items);
    }
}

engine::Vector<engine::Node*> CrownScene::loadItemData(const std::string& category) {
    const std::string folder = getMakeUpRootPath() + "/" + category + "/icon";
    // The number of images in the folder is also the highest file number tried, so the icons have
    // to be named 1.png, 2.png and so on without gaps.
    const int count = FileUtility::getImgFileCount(folder);
    engine::log("==== Count = %d ====", count);
    engine::Vector<engine::Node*> items;
    for (int n = 1; n <= count; ++n) {
        const std::string path = folder + "/" + std::to_string(n) + ".png";
        engine::Sprite* icon = engine::Sprite::create(path);
        if (!icon) {
            engine::log("CrownScene: the jewel icon \"%s\" does not load; skipped", path.c_str());
            continue;
        }
        // The tag keeps the file number, not the place in the list: if 3.png fails to load, the
        // icon after it is still tagged 4.
        icon->setTag(n);
        items.pushBack(icon);
    }
    return items;
}

void CrownScene::showStonePanel() {
    // The holder slides 500 units down and takes the tool shelf, which is its child, along with
    // it.
    if (engine::Node* shelfHolder = findViewByName<engine::Node>(_root, "02"))
        shelfHolder->runAction(engine::MoveBy::create(0.4f, Vec2(0, -500)));
    if (!_stonePanel)
        return;
    _stonePanel->setVisible(true);
    if (_stonePanelTimeline)
        _stonePanelTimeline->play("in", false);
}

void CrownScene::initMoveJewelLayer() {
    // One layer, one listener and one set of markers are enough; a second call would double them.
    if (_moveJewelLayer)
        return;
    _moveJewelLayer = engine::Layer::create();
    _moveJewelListener = engine::EventListenerTouchOneByOne::create();
    // Touches go on to other listeners as well, so this layer does not block what lies under it.
    _moveJewelListener->setSwallowTouches(false);
    _moveJewelListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onMoveJewelBegan(t, e);
    };
    _moveJewelListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onMoveJewelMoved(t, e); };
    _moveJewelListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onMoveJewelEnded(t, e); };
    // A cancelled touch ends the drag as well; otherwise _movingJewel would stay set and
    // onMoveJewelBegan would refuse each later touch.
    _moveJewelListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
        onMoveJewelEnded(t, e);
    };
    _moveJewelLayer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_moveJewelListener,
                                                                                  _moveJewelLayer);
    addToContentLayer(_moveJewelLayer, 0);
    // The markers are added in the order of the stones, because itemEndCallback finds a marker by
    // its stone's number.
    for (engine::spSlot* stone : _stoneSlots) {
        engine::Sprite* notice = createNoticeSprite(stone);
        if (notice)
            _notices.pushBack(notice);
    }
}

engine::Sprite* CrownScene::createNoticeSprite(engine::spSlot* stone) {
    engine::Sprite* notice = engine::Sprite::create("content/crown/notice.png");
    if (!notice) {
        engine::log("CrownScene: the stone marker does not load");
        return nullptr;
    }
    // The middle of the stone's rectangle: corners at x 100 and 140 and at y 200 and 230 put the
    // marker at (120, 215).
    notice->setPosition(Vec2((stone->screenBottomLeft.x + stone->screenBottomRight.x) / 2,
                             (stone->screenBottomLeft.y + stone->screenTopLeft.y) / 2));
    addToContentLayer(notice, 0);
    // Two separate loops of 0.8 s each, one for size and one for opacity, so the marker grows
    // while it becomes opaque and shrinks while it fades.
    notice->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.4f, 1.1f), engine::ScaleTo::create(0.4f, 1.0f), nullptr)));
    notice->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(0.4f, 255), engine::FadeTo::create(0.4f, 100), nullptr)));
    return notice;
}

int CrownScene::checkWhichJewelSlot(const Vec2& point) const {
    // The first stone that contains the point wins where rectangles overlap, and the result counts
    // from 1. Callers recognise a miss by a number above the count of stones, so kNoStone has to
    // be larger than any stone's number.
    for (size_t i = 0; i < _stoneSlots.size(); ++i) {
        if (stoneRect(_stoneSlots[i]).containsPoint(point))
            return static_cast<int>(i) + 1;
    }
    return kNoStone;
}

bool CrownScene::itemBeginCallback(long, const Vec2&) {
    return true;
}

void CrownScene::itemEndCallback(long index, const Vec2& point) {
    engine::log("==========%ld,%f,%f", index, static_cast<double>(point.x), static_cast<double>(point.y));
    const int s = checkWhichJewelSlot(point);
    // A jewel dropped beside the stones changes nothing and makes no sound.
    if (s > static_cast<int>(_stoneSlots.size()) || !model)
        return;
    playOneOf({"sounds/tiara make/love_it.mp3", "sounds/tiara make/gorgeous.mp3"});
    SpineUtils::changeDisplay(model, formatted("stone_%ld", s),
                              formatted("content/crown/jewel/%ld.png", index));
    // Recorded so that the jewel can be picked up again. A jewel already on this stone is simply
    // replaced, in the picture above as well as here.
    _stoneJewels[s - 1] = static_cast<int>(index);
    if (static_cast<size_t>(s) <= _notices.size()) {
        engine::Sprite* notice = _notices.at(s - 1);
        // The marker goes with the stone's first jewel and stays hidden, even if that jewel is
        // taken off later.
        if (notice->isVisible()) {
            notice->stopAllActions();
            notice->setVisible(false);
        }
    }
}

bool CrownScene::onMoveJewelBegan(engine::Touch* touch, engine::Event*) {
    const engine::Size visible = visibleSize();
    const Vec2 at = touch->getLocation();
    // Only the upper two thirds of the screen start a drag: on a screen 960 high, from y 320
    // upwards. The jewel list can then be dragged in the lower third without pulling a jewel off
    // the tiara.
    const engine::Rect upper(0, visible.height / 3, visible.width, visible.height * 2 / 3);
    // One jewel moves at a time, so a second finger is refused until the first drag has ended.
    if (_movingJewel || !upper.containsPoint(at) || !model)
        return false;
    const int s = checkWhichJewelSlot(at);
    if (s > static_cast<int>(_stoneSlots.size()) || _stoneJewels[s - 1] == 0)
        return false;
    // Created before the stone is emptied, so if the picture fails to load, the jewel stays where
    // it is.
    _movingJewel = engine::Sprite::create(formatted("content/crown/jewel/%ld.png", _stoneJewels[s - 1]));
    if (!_movingJewel)
        return false;
    _movingJewel->setPosition(at);
    _moveJewelLayer->addChild(_movingJewel);
    // The stone counts as empty from now on; a second touch on it finds 0 and takes nothing.
    _stoneJewels[s - 1] = 0;
    SpineUtils::changeDisplay(model, formatted("stone_%ld", s), kBlank);
    play("sounds/ui/button_common.mp3");
    return true;
}

void CrownScene::onMoveJewelMoved(engine::Touch* touch, engine::Event*) {
    if (_movingJewel)
        _movingJewel->setPosition(touch->getLocation());
}

void CrownScene::onMoveJewelEnded(engine::Touch*, engine::Event*) {
    if (!_movingJewel)
        return;
    play("sounds/ui/button_shop_close.mp3");
    // The jewel disappears wherever the finger lifts, even over another stone. Dragging takes
    // jewels off; new ones come only from the list.
    _movingJewel->removeFromParent();
    // Clearing the pointer is what allows the next drag to begin.
    _movingJewel = nullptr;
}

// ---- saving

void CrownScene::openSavePopup() {
    // The popup opens once; repeated taps on the pulsing button are ignored.
    if (_saveAsked)
        return;
    _saveAsked = true;
    play("sounds/ui/button1.mp3");
    // _notices still holds the markers while they leave their parent, so the loop can go through
    // them before the list is cleared.
    for (engine::Sprite* notice : _notices)
        notice->removeFromParent();
    _notices.clear();
    // Both answers leave the scene; they differ only in whether the tiara is saved first.
    PopupLayer::popShow(
        PopupLayer::POPUP_TIARA_SAVE, [this] { finishTiara(true); }, [this] { finishTiara(false); });
}

void CrownScene::finishTiara(bool save) {
    // Whichever answer comes first decides, so the tiara is not saved twice and the scene change
    // is not asked for twice.
    if (_leaving)
        return;
    _leaving = true;
    if (save)
        saveTiara();
    // The callback captures nothing from this scene, so it does not matter whether the scene still
    // exists when the delay is over.
    UtilSet::getInstance()->delayInvoked(
        kLeaveDelay, [](float) { GameController::getInstance()->enterMakeUpScene(false); });
}

void CrownScene::saveTiara() {
    if (!model)
        return;
    // Only the model is handed over for the picture, not the whole screen. The RefPtr holds the
    // result while it is written to a file.
    engine::RefPtr<engine::RenderTexture> picture(
        UtilSet::getInstance()->captureScreenHZ({model}, engine::Size(kSaveWidth, kSaveHeight), Vec2(0, 0)));
    const bool saved =
        picture && FileManager::getInstance()->saveFile(picture.get(), "crown", kIconScale, Vec2(0, 0));
    // Covers both a picture that was not made and a file that was not written. The cache is left
    // alone then, and finishTiara still goes on to the next scene.
    if (!saved) {
        engine::log("CrownScene: the tiara could not be saved");
        GameHelper::getInstance()->saveDone(false);
        return;
    }
    // The ring may have overwritten an older tiara whose pictures are still cached under the same names: the
    // make-up scene is to show the new ones.
    std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    // The writable path may or may not end in a slash: "/data/app" and "/data/app/" both lead to
    // "/data/app/crown/".
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    folder += "crown/";
    // Read after saving, so that the index is the one the new file was written under.
    const std::string name = std::to_string(FileManager::getInstance()->getIndex()) + ".png";
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    // The tiara and its icon share one file name in two folders: index 3 gives "crown/3.png" and
    // "crown/icon/3.png". Each is turned into its full path before its cached texture is removed.
    for (const std::string& path : {folder + name, folder + "icon/" + name})
        cache->removeTextureForKey(engine::FileUtils::getInstance()->fullPathForFilename(path));
}
