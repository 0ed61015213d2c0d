// The game's modal yes/no popup: the confirmations before leaving for the map or the home scene, the quit
// question, the tiara save question and the rate-us invitation. The type picks the layout and, for the
// confirmations, the picture that carries the question ("studio/studio_ui/popup/text<type>.png").
//
//   PopupLayer::popShow(PopupLayer::POPUP_GO_HOME, [] { GameController::getInstance()->enterHomeScene(true);
//   },
//                       nullptr);
//   PopupLayer::popShowRateUs(PopupLayer::POPUP_RATE_US, rateUs, nullptr, getUILayer());
//
// The popup dims the screen and swallows every touch outside its buttons. It slides in with the screen
// locked for 0.6 s, and on a yes or no button slides out and runs that callback 0.5 s later, then removes
// itself. It never takes the back key. Engine thread only.
#pragma once

#include "commonlayer/StudioLayer.h"

#include <functional>

namespace engine {
class EventListenerTouchOneByOne;
}

class PopupLayer : public StudioLayer {
public:
    enum PopupType {
        POPUP_GO_MAP = 2,
        POPUP_QUIT = 3,
        POPUP_GO_HOME = 4,
        POPUP_TIARA_SAVE = 5,
        POPUP_RATE_US = 0xFFF,
    };
    using Callback = std::function<void()>;
    // Hears every ended button touch after the popup has handled it.
    using Delegate = std::function<bool(engine::Ref* sender, TouchType type)>;

    // The popup on the running scene (default z order); null when it cannot be made or there is no scene.
    static PopupLayer* popShow(int type, const Callback& yes, const Callback& no);
    // The same on the parent at z order 200, or on the running scene without a parent.
    static PopupLayer* popShowRateUs(int type, const Callback& yes, const Callback& no,
                                     engine::Node* parent = nullptr);
    static PopupLayer* create(int type);
    ~PopupLayer() override;

    virtual bool initWithType(int type);
    // Locks the screen, slides in, and after 0.6 s plays "standby" and unlocks.
    void onEnter() override;
    bool onBackKeyDown() override { return false; }
    // On touch end: the yes and no buttons close the popup.
    void onButtonClick(engine::Ref* sender, TouchType type) override;

    // Slides out, then after 0.5 s runs the yes or the no callback and removes the popup. Only the first
    // call acts: a second tap while the popup slides out changes nothing.
    void popClose(bool yes);
    void setYesCallback(const Callback& callback) { _yesCallback = callback; }
    void setNoCallback(const Callback& callback) { _noCallback = callback; }
    void cleanCallback();
    void setDelegate(const Delegate& delegate) { _delegate = delegate; }
    int getType() const { return _type; }
    bool isClosing() const { return _closing; }

protected:
    PopupLayer() = default;

private:
    static PopupLayer* show(int type, const Callback& yes, const Callback& no, engine::Node* parent,
                            int zOrder);

    Delegate _delegate;
    Callback _yesCallback;
    Callback _noCallback;
    int _type = 0;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    bool _closing = false;
};
