// The button bar laid over the reception, the map and the activities ("studio/btn.csb"): home and map
// buttons, each behind a confirmation popup, a rate-us button, the small more-games button, and a settings
// panel that folds out with the music switch.
//
//   UIButtonLayer* bar = UIButtonLayer::create("studio/btn.csb", true);
//   bar->setMapBtnVisable(false);            // on the reception and the map
//   bar->playEnterAction();                  // slides in, and back out after 1 s
//   addToUILayer(bar);
//
// The bar never takes the back key. Engine thread only.
#pragma once

#include "commonlayer/StudioLayer.h"

#include <functional>
#include <string>

class ZPXMoreGameButton;

class UIButtonLayer : public StudioLayer {
public:
    // Hears every ended button touch after the bar has handled it.
    using Delegate = std::function<bool(engine::Ref* sender, TouchType type)>;

    static constexpr const char* kLayout = "studio/btn.csb";

    // The flag has no effect. Null when the layout's layer cannot be made.
    static UIButtonLayer* create(const std::string& layoutPath, bool flag);

    virtual bool initWithLayout(const std::string& layoutPath, bool flag);
    virtual bool getISAtReception() const { return _atReception; }
    virtual void setISAtReception(bool atReception) { _atReception = atReception; }

    bool onBackKeyDown() override { return false; }
    // On touch end: "btn_home" and "btn_map" ask first and then switch; "btn_rate" offers the rating.
    void onButtonClick(engine::Ref* sender, TouchType type) override;
    // "btn_Unfold" opens and closes the settings panel; "btn_music" flips all sound on or off.
    void onCheckBoxClick(engine::Ref* sender, CheckBoxType type) override;

    // Closes the settings panel without a sound.
    void closeSetting();
    bool isSettingOpen() const { return _settingOpen; }
    // Runs when the settings panel opens, so that a scene can close its open item grid.
    std::function<void()> settingOpenCallback;

    void playUIAction(const std::string& name, bool loop);
    // "in", then "out" 1 s later.
    void playEnterAction();
    void setMapBtnVisable(bool visible);
    void setDelegate(const Delegate& delegate) { _delegate = delegate; }
    ZPXMoreGameButton* getMoreGameButton() const { return _moreGameButton; }

protected:
    UIButtonLayer() = default;

private:
    void addMoreGameButton();

    Delegate _delegate;
    bool _settingOpen = false;
    ZPXMoreGameButton* _moreGameButton = nullptr;
    bool _atReception = false;
};
