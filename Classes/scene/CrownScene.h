// The tiara workshop, between the hair dye and the make-up: the player picks one of six tiaras, works it over
// on four locked shelf pages moved on by Next, decorates its stone sockets with jewels and saves it into the
// tiara ring, where the make-up scene finds it.
//
//   1 drill (tool 1): 100, 150 and 200 moves smooth the metal, 240 lights Next
//   2 polishing towel (tool 1): the gold comes up, the drilled metal turns silver half way
//   3 crack brush (tool 1): the cracks fade out
//   4 colour brushes (tools 2 to 4) paint the chosen tiara's colours; any release lights Next
//   then the jewel panel: jewels dragged out of the list onto the stones, lifted off again by a press on
//   them; Next has become the save button, which asks whether to keep the tiara and goes on to the make-up.
//
//   director->replaceScene(CrownScene::scene());
//
// The tools come from "content/crown/crownConfig.csv"; their logics report with "logic_move".
#pragma once

#include "depends/module/makeup/MakeUpLayer.h"

#include <string>
#include <vector>

namespace engine {
class EventCustom;
class EventListenerCustom;
class EventListenerTouchOneByOne;
class Layer;
class Scene;
class Sprite;
class Touch;
struct spSlot;
namespace ui {
class ActionTimeline;
class Button;
} // namespace ui
} // namespace engine

class CircularAdapter;
class DecorationListView;
class UIButtonLayer;

class CrownScene : public MakeUpLayer {
public:
    static constexpr const char* kLayout = "studio/crown_1.csb";
    static constexpr const char* kStoneLayout = "studio/crown_2.csb";
    static constexpr const char* kToolTable = "content/crown/crownConfig.csv";
    static constexpr int kTiaraCount = 6;
    static constexpr int kMaxStones = 12;
    // What checkWhichJewelSlot answers for a point on no stone.
    static constexpr int kNoStone = kMaxStones + 1;
    // Drill reports at which the drilled metal changes, and at which Next lights.
    static constexpr int kDrillSecond = 100;
    static constexpr int kDrillThird = 150;
    static constexpr int kDrillFourth = 200;
    static constexpr int kDrillDone = 240;
    static constexpr float kAlphaStep = 0.005f;
    static constexpr float kSaveWidth = 324;
    static constexpr float kSaveHeight = 189;
    static constexpr float kIconScale = 0.34f;
    static constexpr float kLeaveDelay = 0.5f;

    // A new scene holding one tiara workshop; null when it cannot be made.
    static engine::Scene* scene();
    CREATE_FUNC(CrownScene);
    ~CrownScene() override;
    bool init() override;

    void initModel() override {}
    void replaceModel() override {}
    void initSaveBoneNames(std::vector<std::string>*) override {}
    void initGridAndAdapter() override {}
    void showGrid() override {}
    void hideGrid() override {}
    void pageChange(long) override {}
    void toolClick(Tool*) override {}
    void toolMove(Tool*) override {}
    void toolBegin(Tool*) override {}
    bool touchTool(Tool*) override { return true; }
    void toolEnd(Tool* tool) override;
    std::string getMakeUpRootPath() override { return "content/crown"; }
    bool onBackKeyDown() override { return true; }
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override {}
    void onButtonClick(engine::Ref* sender, TouchType type) override;
    void onCheckBoxClick(engine::Ref*, CheckBoxType) override {}

    void logicDone(engine::EventCustom* event);
    void logicMove(engine::EventCustom* event);
    void initPopCrown();
    void showPopCrown();
    void HidePopCrown();
    void myInitModel();
    void initSlotJewel();
    void initTools();
    void updataColorBrush();
    void initNextButton();
    void nextButtonShine();
    void initStonePanel();
    void initCircularScrollView();
    engine::Vector<engine::Node*> loadItemData(const std::string& category);
    void showStonePanel();
    void changeNextBtnToSave();
    void initMoveJewelLayer();
    engine::Sprite* createNoticeSprite(engine::spSlot* slot);
    // 1 to the number of stones for the first stone slot holding the point (world space), kNoStone for none.
    int checkWhichJewelSlot(const engine::Vec2& point) const;
    bool itemBeginCallback(long index, const engine::Vec2& point);
    void itemEndCallback(long index, const engine::Vec2& point);

    int getCrownIndex() const { return _crownIndex; }
    int getDrillMoves() const { return _drillMoves; }
    int getStep() const { return _step; }
    bool isTowelDone() const { return _towelDone; }
    bool isCrackDone() const { return _crackDone; }
    engine::ui::Button* getNextButton() const { return _nextButton; }
    engine::Node* getPopCrown() const { return _popCrown; }
    engine::Node* getStonePanel() const { return _stonePanel; }
    DecorationListView* getJewelList() const { return _jewelList; }
    const std::vector<engine::spSlot*>& getStoneSlots() const { return _stoneSlots; }
    const std::vector<int>& getStoneJewels() const { return _stoneJewels; }
    const engine::Vector<engine::Sprite*>& getNotices() const { return _notices; }
    engine::Sprite* getMovingJewel() const { return _movingJewel; }
    // Tool (page, place) of the shelf, both from 1; null when there is none.
    Tool* toolAt(int page, int place) const;

protected:
    CrownScene() = default;

private:
    engine::spSlot* slot(const char* name) const;
    void setSlotAlpha(const char* name, float alpha);
    // The success burst over the tiara.
    void playSuccess();
    void openSavePopup();
    // Saves the tiara (yes) or not, then goes on to the make-up once.
    void finishTiara(bool save);
    void saveTiara();
    bool onMoveJewelBegan(engine::Touch* touch, engine::Event* event);
    void onMoveJewelMoved(engine::Touch* touch, engine::Event* event);
    void onMoveJewelEnded(engine::Touch* touch, engine::Event* event);

    bool _popupShown = false;
    bool _toolsLoaded = false;
    bool _towelDone = false;
    bool _crackDone = false;
    bool _drillSilver = false;
    int _crownIndex = 0;
    int _drillMoves = 0;
    int _step = 1;
    engine::ui::Button* _nextButton = nullptr;
    UIButtonLayer* _buttonBar = nullptr;
    engine::EventListenerCustom* _doneEventListener = nullptr;
    engine::EventListenerCustom* _moveEventListener = nullptr;
    engine::Node* _popCrown = nullptr;
    engine::Node* _stonePanel = nullptr;
    engine::ui::ActionTimeline* _stonePanelTimeline = nullptr;
    DecorationListView* _jewelList = nullptr;
    CircularAdapter* _jewelAdapter = nullptr;
    std::vector<engine::spSlot*> _stoneSlots;
    std::vector<int> _stoneJewels;
    engine::Vector<engine::Sprite*> _notices;
    engine::Layer* _moveJewelLayer = nullptr;
    engine::Sprite* _movingJewel = nullptr;
    engine::EventListenerTouchOneByOne* _moveJewelListener = nullptr;
    // The save question has been asked: the save button does nothing more.
    bool _saveAsked = false;
    // The way to the make-up has been taken.
    bool _leaving = false;
};
