/*
 * Builds the title screen from a layout, a background, a skeleton model and two sets of buttons,
 * then starts its sound and motion when it goes on stage. Only a logo layout that does not load
 * makes init fail; the model, the more-games button and the button panel log the failure and are
 * left out, so later code tests _model before using it. The more-games button carries its own
 * click call, while onButtonClick tells the other buttons apart by node name.
 */
#include "scene/HomeScene.h"

#include "bridge/AdsManager.h"
#include "bridge/Analytics.h"
#include "bridge/ZPXInternalLibManager.h"
#include "bridge/ZPXMoreGameButton.h"
#include "commonlayer/PopupLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/CSLoader.h"
#include "manage/GameController.h"
#include "manage/GameData.h"
#include "manage/QKAudioUtil.h"
#include "manage/QKVisibleRect.h"
#include "scene/SceneWith.h"

using engine::Director;
using engine::Node;

namespace {
const char* const kLogoLayout = "studio/home_logo.csb";
const char* const kButtonPanel = "studio/home.csb";
const char* const kBackground = "content/bg/home.jpg";
const char* const kModelJson = "animation/home/skeleton.json";
const char* const kModelAtlas = "animation/home/skeleton.atlas";
// Only measured: the big more-games button keeps clear of a button of this size.
const char* const kHomeButtonPicture = "studio/studio_ui/public/btn_home.png";
const char* const kMusic = "sounds/bg/home_select_map.mp3";
const char* const kTitleVoice = "sounds/home/title Brimvale Tressory.mp3";
const char* const kPlaySound = "sounds/ui/button_play.mp3";
const char* const kRateSound = "sounds/ui/button2.mp3";
const char* const kMoreGamesSound = "sounds/ui/button_common2.mp3";
const char* const kScreenName = "kelda2.0_cover";
constexpr float kStandbyDelay = 1.0f;
// Lower than kButtonPanelZ, so the panel lies in front where the two overlap.
constexpr int kMoreGamesZ = 101;
constexpr int kButtonPanelZ = 120;

// A null timeline makes this do nothing, so callers need no test of their own.
void playTimeline(engine::ui::ActionTimeline* timeline, const char* name, bool loop) {
    if (timeline)
        timeline->play(name, loop);
}
} // namespace

engine::Scene* HomeScene::scene() {
    return sceneWith<HomeScene>("HomeScene");
}

HomeScene* HomeScene::create() {
    return engine::createAutoreleasedWith(new (std::nothrow) HomeScene(),
                                          [&](HomeScene* object) { return object->init(); });
}

bool HomeScene::init() {
    if (!initWithCSBFile(kLogoLayout))
        return false;
    setBackground(kBackground);
    initModel();
    initMoreGameButton();
    initBtnPanel();
    return true;
}

void HomeScene::initModel() {
    _model = engine::SkeletonAnimation::createWithFile(kModelJson, kModelAtlas, 1.0f);
    if (!_model) {
        engine::log("HomeScene: the home model \"%s\" did not load", kModelJson);
        return;
    }
    _model->setScale(1.0f);
    _model->setName("model");
    // With a visible height of 640 the distance passed for the bottom border is 640 / 4 + 30 =
    // 190.
    const engine::Size visible = Director::getInstance()->getVisibleSize();
    QKVisibleRect::setPosition(_model, visible.width - 50, visible.height / 4 + 30, BORDER_CENTER,
                               BORDER_BOTTOM);
    addToContentLayer(_model, 0, 0);
}

void HomeScene::initMoreGameButton() {
    ZPXMoreGameButton* button = ZPXMoreGameButton::create(false);
    if (!button) {
        engine::log("HomeScene: the more-games button could not be made");
        return;
    }
    // Keeps its default size if the picture does not load. With a picture of 100 by 80 and a
    // visible width of 960, the button goes to x = 960 - 100 = 860 and y = 80 * 1.6 = 128.
    engine::Size measured;
    if (engine::Texture2D* picture = Director::getInstance()->getTextureCache()->addImage(kHomeButtonPicture))
        measured = picture->getContentSize();
    const engine::Size visible = Director::getInstance()->getVisibleSize();
    button->setPosition(visible.width - measured.width, measured.height * 1.6f);
    button->setClickCall([this](ZPXMoreGameButton*) { clickedMoreGameButton(); });
    addToUILayer(button, kMoreGamesZ, 0);
}

void HomeScene::initBtnPanel() {
    Node* panel = engine::ui::CSLoader::createNode(kButtonPanel);
    if (!panel) {
        engine::log("HomeScene: the button panel \"%s\" did not load", kButtonPanel);
        return;
    }
    // The size must be set before doLayout, which arranges the children against the panel's
    // current size; the other way round they would stay where the layout file's own size puts
    // them.
    panel->setContentSize(Director::getInstance()->getVisibleSize());
    engine::ui::Helper::doLayout(panel);
    setClickForBtns(panel, nullptr);
    setClickForCheckBoxs(panel, nullptr);
    addToUILayer(panel, kButtonPanelZ, 0);
}

void HomeScene::onEnter() {
    QKAudioUtil::getInstance()->playBackGroundMusic(kMusic);
    QKAudioUtil::getInstance()->playEffect(kTitleVoice);
    StudioLayer::onEnter();
    AdsManager::getInstance()->removeAds(kTypeBannerAds);
    Analytics::getInstance()->sendScreenEvent(kScreenName);
    playTimeline(_actionTimeline, "logo_in", false);
    // Started here and not in initModel, so the loop begins again at each entry.
    if (_model)
        _model->setAnimation(0, "animation", true);
    // The switch to "standby" goes by time, not by the end of "logo_in": if "logo_in" grows longer
    // than kStandbyDelay, raise the delay too. The sequence runs on this layer, so it goes away
    // with the layer.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kStandbyDelay),
        engine::CallFunc::create([this] { playTimeline(_actionTimeline, "standby", true); })));
    GameData::getInstance()->setModelId(0);
}

void HomeScene::onExit() {
    QKAudioUtil::getInstance()->playBackGroundMusic("");
    QKAudioUtil::getInstance()->stopBackGroundMusic();
    StudioLayer::onExit();
}

// Returns at once while the popup waits; the director ends only from the first callback, and the
// null second one leaves nothing for this scene to do.
bool HomeScene::onBackKeyDown() {
    PopupLayer::popShow(
        PopupLayer::POPUP_QUIT, [] { Director::getInstance()->end(); }, nullptr);
    return true;
}

void HomeScene::onButtonClick(engine::Ref* sender, TouchType type) {
    // A button reports each phase of a touch; acting on ENDED alone makes one tap count once.
    if (type != TouchType::ENDED)
        return;
    auto* node = dynamic_cast<Node*>(sender);
    // A sender that is not a node gets an empty name, which matches no branch below.
    const std::string name = node ? node->getName() : "";
    if (name == "btn_play") {
        QKAudioUtil::getInstance()->playEffect(kPlaySound);
        GameController::getInstance()->enterMainScene(false);
    } else if (name == "Button_1") {
        if (engine::Application* application = engine::Application::getInstance())
            application->openURL(kPrivacyPolicyUrl);
    } else if (name == "Button_2") {
        QKAudioUtil::getInstance()->playEffect(kRateSound);
        PopupLayer::popShowRateUs(
            PopupLayer::POPUP_RATE_US, [] { ZPXInternalLibManager::getInstance()->rateUs(); }, nullptr);
    }
}

// The panel's check boxes are wired up in initBtnPanel, but their events change nothing here.
void HomeScene::onCheckBoxClick(engine::Ref*, CheckBoxType) {}

// Reached through the click call set in initMoreGameButton, not through onButtonClick.
void HomeScene::clickedMoreGameButton() {
    QKAudioUtil::getInstance()->playEffect(kMoreGamesSound);
    ZPXInternalLibManager::getInstance()->showMoreGames();
}
