// The common part of the hair style and hair dye scenes: the activity screen with the model, the shelf on
// the table, the button bar, the item grid in its panel, the progress bar with its 0.1 s count, the three
// tool listeners and the grow point handed to the pull effect.
//
//   bool MyHairScene::init() {
//       if (!initActivity([this] { return loadTools(kTable, 200, 20); }))
//           return false;
//       ...
//   }
//   void MyHairScene::onEnter() { enterActivity("screen", "music.mp3", "guide.mp3"); }
#pragma once

#include "depends/module/makeup/MakeUpLayer.h"
#include "scene/HairActivityKit.h"

#include "engine/base/RefPtr.h"

#include <functional>
#include <string>

namespace engine {
class EventCustom;
class EventListenerCustom;
namespace ui {
class ImageView;
} // namespace ui
} // namespace engine

class GridView;
class ItemGridAdapter;
class UIButtonLayer;
struct LogicData;

class HairActivityLayer : public MakeUpLayer {
public:
    ~HairActivityLayer() override;

    void initModel() override;
    void onExit() override;
    bool onBackKeyDown() override { return true; }
    void onCheckBoxClick(engine::Ref*, CheckBoxType) override {}
    void initSaveBoneNames(std::vector<std::string>*) override {}
    void initGridAndAdapter() override;
    void showGrid() override;
    void hideGrid() override;
    void changeGridData(const std::string& category) override;

    virtual void logicDone(engine::EventCustom* event) = 0;
    virtual void logicMove(engine::EventCustom* event) = 0;
    virtual void afterEffectDone(engine::EventCustom* event) = 0;
    virtual void schedulerPregressCall(float dt);
    // The pull effect starts from the slot's grow point.
    void setGrowEffectPos(const std::string& slotName, int n);

    bool isTickScheduled() const { return tickScheduled; }
    engine::ui::ImageView* getGridPanel() const { return gridPanel; }
    GridView* getGridView() const { return gridView; }
    UIButtonLayer* getButtonLayer() const { return buttonLayer; }
    const HairProgress& getProgress() const { return progress; }

protected:
    explicit HairActivityLayer(const char* name) : sceneName(name) {}

    // The layout "studio/make.csb" with the model, the background, the tool manager on the content layer,
    // the shelf from `loadShelf` on the table, the button bar and the listeners. False when the layout
    // does not load.
    bool initActivity(const std::function<ToolPageControl*()>& loadShelf);
    // Screen name, music and guide, the tool callbacks, the rate-us popup when it is due.
    void enterActivity(const char* screen, const char* music, const char* guide);
    void startTick();
    void stopTick();
    // The tool's {page, position} on the shelf; {0, 0} off it.
    std::pair<int, int> placeOf(const Tool* tool) const { return HairKit::placeOf(toolShelf, tool); }
    // The "logic_done" record, its name and tool kept and logged with the piece number `n` (0 for none);
    // null, logged, for an event that carries no named record.
    const LogicData* keepReport(engine::EventCustom* event, int& n);

    const char* const sceneName;
    bool gridHasItems = false;
    UIButtonLayer* buttonLayer = nullptr;
    GridView* gridView = nullptr;
    engine::RefPtr<ItemGridAdapter> itemAdapter;
    engine::ui::ImageView* gridPanel = nullptr;
    engine::EventListenerCustom* logicDoneListener = nullptr;
    engine::EventListenerCustom* logicMoveListener = nullptr;
    engine::EventListenerCustom* afterEffectListener = nullptr;
    HairProgress progress;
    bool tickScheduled = false;
    std::string lastPieceName;
    Tool* lastPieceTool = nullptr;
};
