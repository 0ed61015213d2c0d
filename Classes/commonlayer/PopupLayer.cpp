/*
 * Asks a yes/no question over a scene and runs the caller's callback for the answer. Both popShow
 * functions go through show, which builds the popup, adds it to a host node and then stores the
 * callbacks. Entering the scene locks the screen for a timed slide-in; a tap on an answer button
 * reaches popClose, which slides the popup out, runs one callback and removes the popup. _closing
 * is set there and not cleared, so each new question needs a new popup.
 */
#include "commonlayer/PopupLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/ImageView.h"
#include "manage/QKAudioUtil.h"
#include "util/UtilSet.h"

#include <cstdio>

using engine::Director;
using engine::Node;

namespace {
constexpr float kSlideInSeconds = 0.6f;
constexpr float kSlideOutSeconds = 0.5f;
constexpr int kRateUsZOrder = 200;
const char* const kButtonSound = "sounds/ui/button_common2.mp3";

// The timeline is null when the layout did not load or has none; the popup then keeps the same
// delays and locking, only without motion.
void playAnimation(engine::ui::ActionTimeline* timeline, const char* name) {
    if (timeline)
        timeline->play(name, false);
}
} // namespace

PopupLayer* PopupLayer::popShow(int type, const Callback& yes, const Callback& no) {
    return show(type, yes, no, nullptr, 0);
}

PopupLayer* PopupLayer::popShowRateUs(int type, const Callback& yes, const Callback& no, Node* parent) {
    return show(type, yes, no, parent, kRateUsZOrder);
}

PopupLayer* PopupLayer::show(int type, const Callback& yes, const Callback& no, Node* parent, int zOrder) {
    Node* host = parent ? parent : Director::getInstance()->getRunningScene();
    if (!host) {
        engine::log("PopupLayer: no scene to show popup %d on", type);
        return nullptr;
    }
    PopupLayer* popup = create(type);
    if (!popup)
        return nullptr;
    if (parent)
        host->addChild(popup, zOrder);
    else
        host->addChild(popup);
    // Setting the callbacks after addChild is early enough, because they are first read when the
    // closing delay has run out.
    popup->setYesCallback(yes);
    popup->setNoCallback(no);
    return popup;
}

PopupLayer* PopupLayer::create(int type) {
    return engine::createAutoreleasedWith(new (std::nothrow) PopupLayer(),
                                          [&](PopupLayer* popup) { return popup->initWithType(type); });
}

PopupLayer::~PopupLayer() {
    Director::getInstance()->getTextureCache()->removeUnusedTextures();
    if (_touchListener) {
        getEventDispatcher()->removeEventListener(_touchListener);
        _touchListener->release();
    }
}

bool PopupLayer::initWithType(int type) {
    const char* layout = type == POPUP_RATE_US ? "studio/popup_0.csb" : "studio/popup_invatation.csb";
    if (!StudioLayer::initWithCSBFile(layout))
        return false;
    _type = type;

    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128));
    if (!shade)
        return false;
    addChild(shade, -1);
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->retain();
    _touchListener->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on it goes no further down. The shade
    // sits at -1, below the popup's own sub-layers, so the buttons are asked first.
    _touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, shade);

    if (type != POPUP_RATE_US) {
        if (auto* question = findViewByName<engine::ui::ImageView>(_root, "signature_box")) {
            // Type 4 gives "studio/studio_ui/popup/text4.png". The longest int takes 11
            // characters, which makes a path of 42 plus the terminating zero, so 64 bytes are
            // enough.
            char path[64];
            std::snprintf(path, sizeof(path), "studio/studio_ui/popup/text%d.png", type);
            question->loadTexture(path);
        }
    }
    return true;
}

void PopupLayer::onEnter() {
    UtilSet::getInstance()->lockScreen();
    playAnimation(_actionTimeline, "in");
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kSlideInSeconds), engine::CallFunc::create([this] {
                                     playAnimation(_actionTimeline, "standby");
                                     UtilSet::getInstance()->unlockScreen();
                                 })));
    WQLayer::onEnter();
}

void PopupLayer::onButtonClick(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    QKAudioUtil::getInstance()->playEffect(kButtonSound);
    auto* node = dynamic_cast<Node*>(sender);
    const std::string name = node ? node->getName() : "";
    // Two pairs of names are accepted: "btn_yes" and "Button_11_0" answer yes, "btn_no" and
    // "Button_11" answer no. Other names, and a sender that is not a node, reach only the
    // delegate.
    if (name == "btn_yes" || name == "btn_no")
        popClose(name == "btn_yes");
    else if (name == "Button_11_0" || name == "Button_11")
        popClose(name == "Button_11_0");
    if (_delegate)
        _delegate(sender, type);
}

void PopupLayer::popClose(bool yes) {
    // Two closes would run two callbacks: two scene switches, or two saves.
    if (_closing)
        return;
    _closing = true;
    playAnimation(_actionTimeline, "out");
    runAction(engine::Sequence::create(engine::DelayTime::create(kSlideOutSeconds),
                                       engine::CallFunc::create([this, yes] {
                                           // The callback may replace the scene; the popup stays alive to the
                                           // end of the frame.
                                           retain();
                                           autorelease();
                                           // The copy keeps the functor alive while it runs, even
                                           // if it calls cleanCallback or sets a new callback on
                                           // this popup.
                                           const Callback callback = yes ? _yesCallback : _noCallback;
                                           if (callback)
                                               callback();
                                           removeFromParent();
                                       })));
}

// Because the callbacks are read only at the end of the slide-out, this also works during a close:
// the popup still leaves, but nothing is run.
void PopupLayer::cleanCallback() {
    _yesCallback = nullptr;
    _noCallback = nullptr;
}
