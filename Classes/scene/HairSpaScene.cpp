/*
 * Walks the player through the spa as a chain of shelf pages, with step holding the page number.
 * Tool logics report through the custom events logic_done and logic_move; the handlers compare the
 * reporting tool with toolAt(page, place) to learn which step is meant, then change slot pictures,
 * the conditioner's alpha or the shared progress state. When a step's work is done they call
 * nextButtonShine, and the press that follows brings onButtonClick to hide the button and scroll
 * on, or to leave after the last page. init must build the shelf, the bar and the button before
 * that exchange can work.
 */
#include "scene/HairSpaScene.h"

#include "bridge/Analytics.h"
#include "bridge/ZPXInternalLibManager.h"
#include "commonlayer/PopupLayer.h"
#include "commonlayer/UIButtonLayer.h"
#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "manage/GameController.h"
#include "manage/GameData.h"
#include "manage/QKAudioUtil.h"
#include "manage/QKVisibleRect.h"
#include "myeffect/SpaLogics.h"
#include "scene/NextButton.h"
#include "scene/SceneWith.h"
#include "util/SpineUtils.h"
#include "util/UtilSet.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Move.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/Texture2D.h"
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

#include <algorithm>
#include <cstdio>

using engine::Vec2;

namespace {
constexpr const char* kBlank = "content/public_skin.png";
constexpr const char* kPieceFolder = "content/hair/module_style/5_ piece";
constexpr int kNextHideTag = 0x5A1;
constexpr const char* kTickKey = "HairSpaScene::progressTick";

// Blanked at dressing: the fixed hair's overlays, the pieces' overlays, the make-up and the dress-up.
const char* const kBlankedSlots[] = {"t",
                                     "g",
                                     "tjuanfa3_1_1",
                                     "tjuanfa3_5_1",
                                     "tjuanfa3_2_1",
                                     "tjuanfa3_4_1",
                                     "tjuanfa3_3_1",
                                     "crown",
                                     "headwear",
                                     "eye shadow1",
                                     "eyelash1",
                                     "eye1",
                                     "earrings",
                                     "Eyeliner1",
                                     "blusher1",
                                     "lipstick1",
                                     "juanfa3_1_1",
                                     "juanfa3_2_1",
                                     "juanfa3_3_1",
                                     "juanfa3_4_1",
                                     "juanfa3_5_1",
                                     "gjuanfa3_1_1",
                                     "gjuanfa3_2_1",
                                     "gjuanfa3_3_1",
                                     "gjuanfa3_4_1",
                                     "gjuanfa3_5_1"};

void play(const char* sound) {
    QKAudioUtil::getInstance()->playEffect(sound);
}
} // namespace

engine::Scene* HairSpaScene::scene() {
    return sceneWith<HairSpaScene>("HairSpaScene");
}

// The two listeners hold this in their lambdas, so they are removed by hand; a tool event after
// the scene's end would otherwise call into a destroyed object. They are null when init gave up
// before adding them.
HairSpaScene::~HairSpaScene() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    if (logicDoneListener)
        dispatcher->removeEventListener(logicDoneListener);
    if (logicMoveListener)
        dispatcher->removeEventListener(logicMoveListener);
    engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

bool HairSpaScene::init() {
    if (!initActivityScreen(kLayout, "content/bg/bg_spa.jpg"))
        return false;

    toolShelf = loadTools(kToolTable, 200, 20);
    HairKit::placeShelf(this, toolShelf);
    if (toolShelf)
        toolShelf->setTouchLock(true);

    buttonLayer = UIButtonLayer::create(UIButtonLayer::kLayout, true);
    if (buttonLayer) {
        addToUILayer(buttonLayer, 100);
        buttonLayer->playEnterAction();
    }

    engine::EventDispatcher* dispatcher = getEventDispatcher();
    logicDoneListener =
        dispatcher->addCustomEventListener("logic_done", [this](engine::EventCustom* e) { logicDone(e); });
    logicMoveListener =
        dispatcher->addCustomEventListener("logic_move", [this](engine::EventCustom* e) { logicMove(e); });

    initProgress();
    initNextButton();
    if (_actionTimeline)
        _actionTimeline->play("in", false);
    bubblesAdopted = false;
    wetHairShown = false;
    progress.restart();
    initAlarmClock();
    GameData::getInstance()->setInModeule();

    // This test has to follow initNextButton: nextButtonShine returns silently while nextButton is
    // null, so an earlier call would light nothing.
    if (!toolShelf || toolShelf->getPageCount() == 0) {
        // No step could ever light Next: the player is let through to the next activity instead.
        engine::log("HairSpaScene: \"%s\" gave no tools; Next leads straight on to the hair style",
                    kToolTable);
        nextButtonShine();
    }
    return true;
}

void HairSpaScene::initModel() {
    model = engine::SkeletonAnimation::createWithFile(kModelSkeleton, kModelAtlas, 1.0f);
    if (!model) {
        engine::log("HairSpaScene: the model \"%s\" does not load", kModelSkeleton);
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    model->setName("model");
    model->setPosition(Vec2(visible.width / 2, visible.height / 5));
    addToContentLayer(model, 0);
}

// Puts the model in its state before the first step. The conditioner slot "fufasu" is not in the
// blanked list: its picture stays and is hidden by alpha 0, so logicMove can fade it in by raising
// the alpha alone.
void HairSpaScene::replaceModel() {
    if (!model)
        return;
    SpineUtils::changeDisplay(model, "hair", "content/hairSpa/spa/washinghair.png");
    for (const char* slot : kBlankedSlots)
        SpineUtils::changeDisplay(model, slot, kBlank);
    setConditionerAlpha(0);
    const int id = GameData::getInstance()->getModelId();
    char path[128];
    std::snprintf(path, sizeof(path), "animation/model_clothes/model%d.png", id);
    changeBoneSkin("model", path);
    std::snprintf(path, sizeof(path), "animation/model_clothes/%d.png", id);
    changeBoneSkin("dress1", path);
    changeBoneSkin("cloak", "content/hairSpa/spa/cloak.png");

    // Loaded last, so that the return on failure skips no other part of the dressing. As a child
    // of the model it is placed relative to the model, and it stays hidden until the drying bar
    // passes half.
    hairEx = engine::SkeletonAnimation::createWithFile(kHairExSkeleton, kHairExAtlas, 1.0f);
    if (!hairEx) {
        engine::log("HairSpaScene: \"%s\" does not load; the wet hair has no drops", kHairExSkeleton);
        return;
    }
    hairEx->setName("hairEx");
    hairEx->setPosition(Vec2(20, 380));
    hairEx->setVisible(false);
    model->addChild(hairEx);
}

void HairSpaScene::onEnter() {
    Analytics::getInstance()->sendScreenEvent("kelda2.0_core_hairspa");
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->playBackGroundMusic("sounds/bg/hair_spa_hair_dye_tiara_make.mp3");
    audio->playEffect("sounds/hair spa/guide.mp3");
    if (GameData::getInstance()->isShouldRateUs()) {
        PopupLayer::popShowRateUs(
            PopupLayer::POPUP_RATE_US, [] { ZPXInternalLibManager::getInstance()->rateUs(); }, [] {},
            getUILayer());
    }
    MakeUpLayer::onEnter();
}

// Leaving in the middle of drying or combing would otherwise keep the tick scheduled, since
// logicMove stops it only at a full combing bar.
void HairSpaScene::onExit() {
    stopProgressTick();
    MakeUpLayer::onExit();
    QKAudioUtil::getInstance()->playBackGroundMusic("");
}

Tool* HairSpaScene::toolAt(int page, int place) const {
    return toolShelf ? toolShelf->getTool(page, place) : nullptr;
}

// The null test comes first because toolAt gives null for an empty place, and a null tool would
// then count as foam. Place 4 of this page is the shower, which takes over the bubbles in
// logicDone.
bool HairSpaScene::isFoam(Tool* tool) const {
    return tool && (tool == toolAt(1, 1) || tool == toolAt(1, 2) || tool == toolAt(1, 3));
}

// ---- the conditioner layer

void HairSpaScene::setConditionerAlpha(float alpha) {
    engine::spSlot* slot = model ? model->findSlot("fufasu") : nullptr;
    if (!slot) {
        engine::log("HairSpaScene: the model has no \"fufasu\" slot");
        return;
    }
    slot->a = alpha;
}

float HairSpaScene::conditionerAlpha() const {
    engine::spSlot* slot = model ? model->findSlot("fufasu") : nullptr;
    return slot ? slot->a : 0;
}

// ---- the steps

void HairSpaScene::onButtonClick(engine::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (type != TouchType::ENDED || !button || button->getName() != "btn_next" || leaving)
        return;
    // step is raised before it is compared, so it already names the page to show. With five pages,
    // a press on page 5 makes it 6 and leaves. With no shelf or an empty one, the first press
    // makes it 2, above 0, and leaves too, so toolShelf is not null by the time of scrollToPage.
    ++step;
    play("sounds/ui/button_common1.mp3");
    const long pages = toolShelf ? static_cast<long>(toolShelf->getPageCount()) : 0;
    if (step > pages) {
        leaveToHairStyle();
        return;
    }
    // A hide still running would switch the button off later through its callback, perhaps after
    // the new page has lit it. nextButtonShine looks for such a hide only while the button is
    // visible, so it has to be stopped here.
    nextButton->stopActionByTag(kNextHideTag);
    nextButton->setVisible(false);
    toolShelf->scrollToPage(step, true);
    // The tick starts with the dryer on page 4 and runs on through page 5. There the value is just
    // set back to 0, so that combing does not begin with the full bar left by the drying.
    if (step == 4) {
        startProgressTick();
        progress.value = 0;
    } else if (step == 5) {
        progress.value = 0;
    }
}

void HairSpaScene::leaveToHairStyle() {
    if (leaving)
        return;
    leaving = true;
    GameController::getInstance()->enterHairStyleScene(false);
}

// Closes the foaming step once the shelf leaves page 1 with bubbles handed over: the foam tools
// are switched off and the shower's results cleared. bubblesAdopted is reset at the end, so later
// page changes return at the top.
void HairSpaScene::pageChange(long page) {
    if (!bubblesAdopted || page == 1)
        return;
    for (int place = 1; place <= 3; ++place) {
        Tool* foam = toolAt(1, place);
        if (auto* logic = foam ? dynamic_cast<MySpineLogic_Pop*>(foam->getLogic()) : nullptr)
            logic->setCanBeUse(false);
    }
    Tool* shower = toolAt(1, 4);
    if (auto* logic = shower ? dynamic_cast<MyLogic_2*>(shower->getLogic()) : nullptr)
        logic->clearResults();
    bubblesAdopted = false;
}

// Answers finished strokes. An event without data or tool is ignored; the dryer and the comb get
// no answer here, because their progress is judged in logicMove.
void HairSpaScene::logicDone(engine::EventCustom* event) {
    const LogicData* data = LogicData::of(event);
    Tool* tool = data ? data->tool : nullptr;
    if (!tool)
        return;
    if (isFoam(tool)) {
        OperateLogic* foam = tool->getLogic();
        // A stroke that never reached the hair made no foam: nothing to wash off yet.
        if (!foam || foam->getLogicResults().empty())
            return;
        Tool* shower = toolAt(1, 4);
        if (auto* rinse = shower ? dynamic_cast<MyLogic_2*>(shower->getLogic()) : nullptr) {
            // The bubbles go to the shower first and are cleared from the foam tool afterwards;
            // the other way round there would be nothing left to pass on.
            rinse->addNode(foam->getLogicResults());
            foam->forceClearResult();
        }
        bubblesAdopted = true;
        nextButtonShine();
    } else if (tool == toolAt(2, 1)) {
        // Next is not lit yet: the flag lets the rinse at (2, 2) count, and the end of the rinse
        // lights the button.
        conditionerDone = true;
        showAlarmClock();
    } else if (tool == toolAt(3, 1)) {
        SpineUtils::changeDisplay(model, "hair", "content/hairSpa/spa/towel_on_hair.png");
        nextButtonShine();
    }
}

void HairSpaScene::logicMove(engine::EventCustom* event) {
    const LogicData* data = LogicData::of(event);
    Tool* tool = data ? data->tool : nullptr;
    if (!tool)
        return;
    if (tool == toolAt(2, 1)) {
        // Each move event adds 0.01, so 30 events after the reset in toolBegin bring the alpha
        // from 0 to about 0.3. Fresh conditioner needs rinsing again, so a Next button lit by an
        // earlier rinse is taken back.
        setConditionerAlpha(static_cast<float>(static_cast<double>(conditionerAlpha()) + 0.01));
        nextButtonHide();
    } else if (tool == toolAt(2, 2)) {
        // Nothing to rinse before the conditioner has been left on, and nothing below an empty layer.
        if (!conditionerDone || conditionerAlpha() <= 0)
            return;
        // The last hundredth goes in one piece, because repeated float steps of 0.01 need not land
        // on exactly 0. An alpha of 0.015 becomes 0.005, is set to 0 and lights Next; further
        // moves then return at the test above.
        const float alpha = static_cast<float>(static_cast<double>(conditionerAlpha()) - 0.01);
        setConditionerAlpha(alpha);
        if (alpha <= 0.01f) {
            setConditionerAlpha(0);
            nextButtonShine();
        }
    } else if (tool == toolAt(4, 1) && progress.active) {
        // The full test stands first: 100 passes it and ends the step, while 50 to 99 falls
        // through to the wet hair. wetHairShown lets that change happen once; without it each
        // further move would start the drop animation over. After the full bar, active stays off
        // and moves are ignored until toolBegin sets it again.
        progress.moved = true;
        if (progress.value > 99) {
            progress.active = false;
            SpineUtils::changeDisplay(model, "hair", "hairSpa/spa/messy_hair.png");
            if (hairEx)
                hairEx->setAnimation(0, "animation", false);
            nextButtonShine();
        } else if (progress.value > 49 && !wetHairShown) {
            wetHairShown = true;
            if (hairEx) {
                hairEx->setVisible(true);
                hairEx->setAnimation(0, "animation", true);
            }
            SpineUtils::changeDisplay(model, "hair", "content/hairSpa/spa/wet_hair.png");
        }
    } else if (tool == toolAt(5, 1) && progress.active) {
        progress.moved = true;
        if (progress.value > 99) {
            progress.active = false;
            // Removing the drops from the model can destroy them, so the pointer is nulled at
            // once; the null tests here and in the drying branch depend on it.
            if (hairEx) {
                hairEx->removeFromParent();
                hairEx = nullptr;
            }
            nextButtonShine();
            // Slot and picture share a name: n = 3 puts juanfa3_3_1.png from the piece folder into
            // the slot juanfa3_3_1, which was blanked at dressing. With the five pieces in place,
            // the single hair picture and the conditioner slot are blanked so that they do not
            // show along with them.
            for (int n = 1; n <= 5; ++n) {
                char slot[32];
                char path[128];
                std::snprintf(slot, sizeof(slot), "juanfa3_%d_1", n);
                std::snprintf(path, sizeof(path), "%s/juanfa3_%d_1.png", kPieceFolder, n);
                SpineUtils::changeDisplay(model, slot, path);
            }
            SpineUtils::changeDisplay(model, "hair", kBlank);
            SpineUtils::changeDisplay(model, "fufasu", kBlank);
            stopProgressTick();
        }
    }
}

// ---- tools

void HairSpaScene::toolBegin(Tool* tool) {
    if (tool == toolAt(2, 1)) {
        setConditionerAlpha(0);
    } else if (tool && (tool == toolAt(4, 1) || tool == toolAt(5, 1))) {
        progress.active = true;
        progress.slideIn();
    }
    if (tool && tool == toolAt(1, 4))
        play("sounds/hair spa/Wash the hair.mp3");
    else if (tool && tool == toolAt(4, 1))
        play("sounds/hair style/Be careful with my eyes.mp3");
}

void HairSpaScene::toolEnd(Tool* tool) {
    if (!tool)
        return;
    if (tool == toolAt(4, 1) || tool == toolAt(5, 1))
        progress.slideOut();
    if (isFoam(tool)) {
        play("sounds/hair spa/So many bubbles.mp3");
    } else if (tool == toolAt(2, 1)) {
        play("sounds/hair spa/My hair is gonna be soft and shinning.mp3");
        ToolManager::getInstance()->exitActive();
        ToolManager::getInstance()->toolExitUse();
    } else if (tool == toolAt(3, 1)) {
        play("sounds/hair spa/It so relax.mp3");
    } else if (tool == toolAt(5, 1)) {
        play("sounds/hair style/That be nicer.mp3");
    }
}

// The star at (5, 2) leads on without asking whether the bar is full. It shares leaveToHairStyle
// with Next, so whichever comes first makes the switch.
void HairSpaScene::toolClick(Tool* tool) {
    if (!tool || tool != toolAt(5, 2) || leaving)
        return;
    play("sounds/ui/bigstars.mp3");
    leaveToHairStyle();
}

// ---- the progress bar

void HairSpaScene::initProgress() {
    progress.init(getUILayer());
}

void HairSpaScene::startProgressTick() {
    tickScheduled = true;
    // Runs every 0.1 s. schedulerPregressCall drops dt, so progress is told of calls and not of
    // elapsed time. The key must be the one stopProgressTick gives to unschedule.
    schedule([this](float dt) { schedulerPregressCall(dt); }, kProgressTick, kTickKey);
}

void HairSpaScene::stopProgressTick() {
    if (!tickScheduled)
        return;
    tickScheduled = false;
    unschedule(kTickKey);
}

void HairSpaScene::schedulerPregressCall(float) {
    progress.tick();
}

// ---- the Next button

void HairSpaScene::initNextButton() {
    nextButton = createNextButton(
        this, "HairSpaScene", [this](engine::Ref* sender, TouchType type) { onButtonClick(sender, type); });
}

// A hidden button pops up from a tenth of its size. A visible one with a hide under way is kept
// and put back to full size, and a visible one at rest is left alone, so repeated calls do not
// replay the pop.
void HairSpaScene::nextButtonShine() {
    if (!nextButton)
        return;
    if (nextButton->isVisible()) {
        // A hide still on its way would take the button away right after it was earned.
        if (nextButton->getActionByTag(kNextHideTag)) {
            nextButton->stopActionByTag(kNextHideTag);
            nextButton->setScale(1.0f);
        }
        return;
    }
    nextButton->setVisible(true);
    nextButton->setScale(0.1f);
    nextButton->runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(0.6f, 1.0f)));
}

// logicMove calls this for each conditioner move, so a hide already under way is left to finish;
// otherwise each move would add another action. The button stays visible for 0.6 s until the
// callback runs. The tag covers the whole sequence, so stopping it drops the callback as well.
void HairSpaScene::nextButtonHide() {
    if (!nextButton || !nextButton->isVisible() || nextButton->getActionByTag(kNextHideTag))
        return;
    nextButton->setScale(1.0f);
    engine::Action* hide = engine::Sequence::create(
        engine::EaseBackInOut::create(engine::ScaleTo::create(0.6f, 1.0f)),
        engine::CallFunc::create([this] { nextButton->setVisible(false); }), nullptr);
    hide->setTag(kNextHideTag);
    nextButton->runAction(hide);
}

// ---- the alarm clock

void HairSpaScene::initAlarmClock() {
    alarmClock = engine::ui::CSLoader::createNode(kAlarmLayout);
    if (!alarmClock) {
        engine::log("HairSpaScene: \"%s\" does not load; the conditioner works without a clock",
                    kAlarmLayout);
        return;
    }
    // doLayout places the children by the node's size, so the size has to be set first.
    alarmClock->setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::ui::Helper::doLayout(alarmClock);
    setClickForBtns(alarmClock, [](engine::Ref*, TouchType) {});
    setClickForCheckBoxs(alarmClock, [](engine::Ref*, CheckBoxType) {});
    alarmTimeline = engine::ui::CSLoader::createTimeline(kAlarmLayout);
    if (alarmTimeline)
        alarmClock->runAction(alarmTimeline);
    addToUILayer(alarmClock, 0);
    alarmClock->setVisible(false);
}

// Without a clock it returns before the lock, since unlocking is left to the end of the second
// sequence. Both sequences start now and run side by side: the clock rings from 1.0 s, falls
// silent at 7.0 s, and hideAlarmClocl frees the screen at 7.0 + 2.5 = 9.5 s.
void HairSpaScene::showAlarmClock() {
    if (!alarmClock)
        return;
    alarmClock->setVisible(true);
    UtilSet::getInstance()->lockScreen();
    if (alarmTimeline)
        alarmTimeline->play("in", false);
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kClockRingAt), engine::CallFunc::create([this] {
                                     if (alarmTimeline)
                                         alarmTimeline->play("allStandby", false);
                                     QKAudioUtil::getInstance()->playEffect("sounds/ui/clock.mp3", true);
                                 }),
                                 nullptr));
    if (toolAt(2, 1)) {
        ToolManager::getInstance()->exitActive();
        ToolManager::getInstance()->toolExitUse();
    }
    // The clock sound is looped and would go on by itself; stopAllEffect ends it, along with
    // whatever other effect is playing at that moment.
    runAction(engine::Sequence::create(engine::DelayTime::create(kClockQuietAt), engine::CallFunc::create([] {
                                           QKAudioUtil::getInstance()->stopAllEffect();
                                       }),
                                       engine::DelayTime::create(kClockHideAfterQuiet),
                                       engine::CallFunc::create([this] { hideAlarmClocl(); }), nullptr));
}

void HairSpaScene::hideAlarmClocl() {
    UtilSet::getInstance()->unlockScreen();
    if (alarmTimeline)
        alarmTimeline->play("out", false);
}

// ---- the cloak

void HairSpaScene::initCloak() {
    cloakLayer = engine::Layer::create();
    cloakSprite = engine::Sprite::create("content/hairSpa/spa/cloak.png");
    if (!cloakLayer || !cloakSprite)
        return;
    cloakSprite->setPosition(Vec2(600, 500));
    cloakSprite->setAnchorPoint(Vec2(0.5f, 1));
    cloakLayer->addChild(cloakSprite);
    cloakListener = engine::EventListenerTouchOneByOne::create();
    cloakListener->setSwallowTouches(false);
    cloakListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    cloakListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onCloakTouchMove(t, e); };
    cloakListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onCloakTouchEnd(t, e); };
    cloakLayer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(cloakListener, cloakLayer);
    addToContentLayer(cloakLayer, 0);
}

void HairSpaScene::onCloakTouchMove(engine::Touch* touch, engine::Event*) {
    if (cloakSprite)
        cloakSprite->setPosition(touch->getLocation());
}

void HairSpaScene::onCloakTouchEnd(engine::Touch*, engine::Event*) {}
