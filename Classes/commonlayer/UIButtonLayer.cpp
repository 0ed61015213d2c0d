/*
 * Runs a button bar whose scene changes wait for a yes in a popup, while its settings panel and
 * music switch act at once. StudioLayer routes the touches here; onButtonClick and onCheckBoxClick
 * tell the controls apart by their node names, so renaming a node in the layout disconnects it.
 * The panel's state lives in three places, the "btn_Unfold" box, the timeline and _settingOpen,
 * which the check-box handler and closeSetting keep in step.
 */
#include "commonlayer/UIButtonLayer.h"

#include "bridge/ZPXInternalLibManager.h"
#include "bridge/ZPXMoreGameButton.h"
#include "bridge/ZPXMoreGameManager.h"
#include "commonlayer/PopupLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "manage/GameController.h"
#include "manage/QKAudioUtil.h"

using engine::Node;
using engine::Vec2;
using engine::ui::CheckBox;

namespace {
const char* const kBarSound = "sounds/ui/button_common1.mp3";
const char* const kConfirmedSound = "sounds/ui/Notification_blip.mp3";
const char* const kMoreGamesSound = "sounds/ui/button_common.mp3";
const char* const kSettingInSound = "sounds/ui/button_setting_in.mp3";
const char* const kSettingOutSound = "sounds/ui/button_setting_out.mp3";
constexpr MoreGameAnimationType kMoreGamesAnimation = 2;
constexpr float kEnterActionStay = 1.0f;

void playSound(const char* path) {
    QKAudioUtil::getInstance()->playEffect(path);
}
} // namespace

UIButtonLayer* UIButtonLayer::create(const std::string& layoutPath, bool flag) {
    return engine::createAutoreleasedWith(new (std::nothrow) UIButtonLayer(), [&](UIButtonLayer* layer) {
        return layer->initWithLayout(layoutPath, flag);
    });
}

bool UIButtonLayer::initWithLayout(const std::string& layoutPath, bool /*flag*/) {
    if (!initWithCSBFile(layoutPath))
        return false;
    addMoreGameButton();
    // Selected means sound off. The box changes its own mark on a tap and the handler only flips
    // the audio, so the two must agree from the start or they would stay opposite.
    if (auto* music = findViewByName<CheckBox>(_root, "btn_music"))
        music->setSelected(!QKAudioUtil::getInstance()->getAudioState());
    else
        engine::log("UIButtonLayer: \"%s\" has no music box", layoutPath.c_str());
    return true;
}

void UIButtonLayer::addMoreGameButton() {
    _moreGameButton = ZPXMoreGameButton::create(true);
    if (!_moreGameButton) {
        engine::log("UIButtonLayer: the more-games button could not be made");
        return;
    }
    _moreGameButton->setClickCall([](ZPXMoreGameButton*) {
        ZPXMoreGameManager::getInstance()->show(kMoreGamesAnimation, nullptr);
        playSound(kMoreGamesSound);
    });
    Node* holder = findViewByName<Node>(_root, "btn_more");
    if (!holder) {
        // Without its holder the button has no place on the bar.
        engine::log("UIButtonLayer: no \"btn_more\" to hold the more-games button");
        // The field takes no reference of its own; as a child, the button is kept alive by its
        // holder. Without a holder the pointer is cleared so that getMoreGameButton cannot return
        // a button that is gone.
        _moreGameButton = nullptr;
        return;
    }
    const engine::Size size = holder->getContentSize();
    // The middle of the holder, lowered by 2: a holder of 80 by 60 gives (40, 28).
    _moreGameButton->setPosition(Vec2(size.width / 2, size.height / 2) - Vec2(0, 2));
    holder->addChild(_moreGameButton);
}

void UIButtonLayer::onButtonClick(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    auto* node = dynamic_cast<Node*>(sender);
    const std::string name = node ? node->getName() : "";
    if (name == "btn_home") {
        playSound(kBarSound);
        // The popup goes on the running scene, not on the bar. The yes functor runs only after the
        // popup has slid out and captures nothing, so it does not depend on the bar still
        // existing. With no functor for "no", that answer just closes the popup.
        PopupLayer::popShow(
            PopupLayer::POPUP_GO_HOME,
            [] {
                GameController::getInstance()->enterHomeScene(true);
                playSound(kConfirmedSound);
            },
            nullptr);
    } else if (name == "btn_map") {
        playSound(kBarSound);
        PopupLayer::popShow(
            PopupLayer::POPUP_GO_MAP,
            [] {
                GameController::getInstance()->enterMapScene(false);
                playSound(kConfirmedSound);
            },
            nullptr);
    } else if (name == "btn_rate") {
        playSound(kBarSound);
        // No parent is passed, so this popup lands on the running scene with the default z order
        // instead of 200.
        PopupLayer::popShowRateUs(
            PopupLayer::POPUP_RATE_US, [] { ZPXInternalLibManager::getInstance()->rateUs(); }, nullptr);
    }
    if (_delegate)
        _delegate(sender, type);
}

void UIButtonLayer::onCheckBoxClick(engine::Ref* sender, CheckBoxType type) {
    auto* node = dynamic_cast<Node*>(sender);
    const std::string name = node ? node->getName() : "";
    if (name == "btn_Unfold") {
        if (type == CheckBoxType::SELECTED) {
            playUIAction("in", false);
            playSound(kSettingInSound);
            if (settingOpenCallback)
                settingOpenCallback();
            // Set after the callback, so code called from there still sees the previous value in
            // isSettingOpen.
            _settingOpen = true;
        } else {
            playSound(kSettingOutSound);
            playUIAction("out", false);
            _settingOpen = false;
        }
    } else if (name == "btn_music") {
        QKAudioUtil::getInstance()->switchAllAudio();
    }
}

void UIButtonLayer::closeSetting() {
    auto* unfold = findViewByName<CheckBox>(_root, "btn_Unfold");
    if (!unfold)
        return;
    // The box has to be cleared along with the panel. If it stayed selected, the next tap would
    // unselect it and play "out" again instead of opening the panel.
    unfold->setSelected(false);
    playUIAction("out", false);
    _settingOpen = false;
}

void UIButtonLayer::playUIAction(const std::string& name, bool loop) {
    if (_actionTimeline)
        _actionTimeline->play(name, loop);
}

// The 1 s counts from the start of "in", not from its end. The box and _settingOpen are left
// alone, so this showing does not count as an open panel and settingOpenCallback is not run.
void UIButtonLayer::playEnterAction() {
    playUIAction("in", false);
    runAction(engine::Sequence::create(engine::DelayTime::create(kEnterActionStay),
                                       engine::CallFunc::create([this] { playUIAction("out", false); })));
}

void UIButtonLayer::setMapBtnVisable(bool visible) {
    if (Node* map = findViewByName<Node>(_root, "btn_map"))
        map->setVisible(visible);
}
