// The hair spa, the first activity: five steps, one shelf page each, moved on only by the Next button (the
// shelf is locked):
//
//   1 foam the hair (bubbles only on the hair), the shower pops the bubbles
//   2 conditioner (an alarm clock locks the screen for 9.5 s once it is on), rinse it off
//   3 wrap the hair in the towel
//   4 dry the hair: the progress bar fills while the dryer moves; wet hair at half, messy hair when full
//   5 comb it into the default five-piece curls; then Next, or the finish star, leads to the hair style
//
//   director->replaceScene(HairSpaScene::scene());
//
// The tools come from "hairSpa/hairSpa.csv" (positions (page, place) fixed below); the scene reacts to their
// logics' "logic_done" and "logic_move" events. Next lights only once a step's work has been done: foam that
// made bubbles, a conditioner that has been left on and then rinsed off, the towel on the hair, a full bar.
#pragma once

#include "depends/module/makeup/MakeUpLayer.h"
#include "scene/HairActivityKit.h"

#include <string>

namespace engine {
class EventCustom;
class EventListenerCustom;
class EventListenerTouchOneByOne;
class Layer;
class Scene;
class Sprite;
class Touch;
namespace ui {
class ActionTimeline;
class Button;
} // namespace ui
} // namespace engine

class UIButtonLayer;

class HairSpaScene : public MakeUpLayer {
public:
    static constexpr const char* kLayout = "studio/make.csb";
    static constexpr const char* kToolTable = "hairSpa/hairSpa.csv";
    static constexpr const char* kAlarmLayout = "studio/alarm_clock.csb";
    static constexpr const char* kModelSkeleton = "animation/hair/skeleton.json";
    static constexpr const char* kModelAtlas = "animation/hair/skeleton.atlas";
    static constexpr const char* kHairExSkeleton = "animation/hairSpaEx/skeleton.json";
    static constexpr const char* kHairExAtlas = "animation/hairSpaEx/skeleton.atlas";
    static constexpr float kProgressTick = 0.1f;
    static constexpr float kClockRingAt = 1.0f;
    static constexpr float kClockQuietAt = 7.0f;
    static constexpr float kClockHideAfterQuiet = 2.5f;

    // A new scene holding one spa; null when the spa cannot be made.
    static engine::Scene* scene();
    CREATE_FUNC(HairSpaScene);
    ~HairSpaScene() override;
    bool init() override;

    void initModel() override;
    void replaceModel() override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override {}
    bool onBackKeyDown() override { return true; }
    void onButtonClick(engine::Ref* sender, TouchType type) override;
    void onCheckBoxClick(engine::Ref*, CheckBoxType) override {}
    void initSaveBoneNames(std::vector<std::string>*) override {}
    void initGridAndAdapter() override {}
    void showGrid() override {}
    void hideGrid() override {}
    void itemClick(GridView*, long) override {}
    void pageChange(long page) override;
    void toolBegin(Tool* tool) override;
    void toolMove(Tool*) override {}
    void toolEnd(Tool* tool) override;
    void toolClick(Tool* tool) override;
    std::string getMakeUpRootPath() override { return "content/hairSpa"; }

    void logicDone(engine::EventCustom* event);
    void logicMove(engine::EventCustom* event);
    void initProgress();
    void schedulerPregressCall(float dt);
    void initNextButton();
    void nextButtonShine();
    void nextButtonHide();
    void initAlarmClock();
    void showAlarmClock();
    void hideAlarmClocl();
    // The draggable cloak; the game does not use it.
    void initCloak();
    void onCloakTouchMove(engine::Touch* touch, engine::Event* event);
    void onCloakTouchEnd(engine::Touch* touch, engine::Event* event);

    int getStep() const { return step; }
    int getProgressValue() const { return progress.value; }
    bool isProgressActive() const { return progress.active; }
    engine::ui::Button* getNextButton() const { return nextButton; }
    engine::Node* getAlarmClock() const { return alarmClock; }
    engine::SkeletonAnimation* getHairEx() const { return hairEx; }
    engine::Sprite* getProgressFrame() const { return progress.getFrame(); }
    // The share of the bar shown, 0 to 100.
    float getProgressPercentage() const { return progress.getPercent(); }
    // The shelf's tool at (page, place), 1-based; null when the table has none there.
    Tool* toolAt(int page, int place) const;

protected:
    HairSpaScene() = default;

private:
    bool isFoam(Tool* tool) const;
    void setConditionerAlpha(float alpha);
    float conditionerAlpha() const;
    // Each leaving road runs once: a second press or tap while the switch is under way does nothing.
    void leaveToHairStyle();
    void startProgressTick();
    void stopProgressTick();

    bool bubblesAdopted = false;
    bool wetHairShown = false;
    UIButtonLayer* buttonLayer = nullptr;
    engine::EventListenerCustom* logicDoneListener = nullptr;
    engine::EventListenerCustom* logicMoveListener = nullptr;
    HairProgress progress;
    engine::Layer* cloakLayer = nullptr;
    engine::Sprite* cloakSprite = nullptr;
    engine::EventListenerTouchOneByOne* cloakListener = nullptr;
    engine::SkeletonAnimation* hairEx = nullptr;
    engine::Node* alarmClock = nullptr;
    engine::ui::ActionTimeline* alarmTimeline = nullptr;
    engine::ui::Button* nextButton = nullptr;
    int step = 1;
    bool tickScheduled = false;
    // The conditioner has been left on (its alarm clock ran): rinsing it off may light Next.
    bool conditionerDone = false;
    bool leaving = false;
};
