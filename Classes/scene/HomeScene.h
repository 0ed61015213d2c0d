// The title screen: logo and background, the animated home model, the play button (to the reception), the
// rate-us button, the privacy-policy link and the big more-games button. The back key asks whether to quit.
//
//   director->replaceScene(TransitionFade::create(0.5f, HomeScene::scene(), Color3B::WHITE));
#pragma once

#include "commonlayer/StudioLayer.h"

namespace engine {
class Scene;
class SkeletonAnimation;
} // namespace engine

class HomeScene : public StudioLayer {
public:
    // Where "Button_1" leads, in the device's browser.
    static constexpr const char* kPrivacyPolicyUrl =
        "https://www.example.com/brimvale-tressory/privacy-policy.html";

    // A new scene holding one home layer; null when the layer cannot be made.
    static engine::Scene* scene();
    static HomeScene* create();

    bool init() override;
    // The home model, looping "animation" once the screen is on stage.
    virtual void initModel();
    // Music and the spoken title, the logo animation, then "standby" after 1 s; the chosen model goes back
    // to none.
    void onEnter() override;
    // The music stops and its name is forgotten, so that it starts over on the next visit.
    void onExit() override;
    // Always opens a quit popup, also over one that is already open.
    bool onBackKeyDown() override;
    void onButtonClick(engine::Ref* sender, TouchType type) override;
    void onCheckBoxClick(engine::Ref* sender, CheckBoxType type) override;

    void clickedMoreGameButton();
    engine::SkeletonAnimation* getModel() const { return _model; }

protected:
    HomeScene() = default;

private:
    void initMoreGameButton();
    void initBtnPanel();

    engine::SkeletonAnimation* _model = nullptr;
};
