// The base of the activity scenes: a layout screen with the model every tool works on, the tool shelf read
// from the activity's tool table, the tool manager's callbacks routed to overridable hooks, an item grid fed
// per category with icon pictures, and helpers that change the model's slots.
//
//   bool MyScene::init() {
//       if (!initActivityScreen("studio/make.csb", "content/bg/my_bg.jpg"))   // layout, model, tool manager
//           return false;
//       toolShelf = loadTools("myScene/tools.csv", 200, 20);
//       ...
//   }
//   void MyScene::onEnter() { ...; MakeUpLayer::onEnter(); }   // wires the tool callbacks
//
// A tool whose "targetPath" names a category opens the grid on it (icons "<root>/<category>/icon/1..N.png",
// N counted by the host); a second tap, a tool without a category or a page turn closes it.
#pragma once

#include "commonlayer/StudioLayer.h"

#include "depends/component/gridview/ItemAdapter.h"

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class SkeletonAnimation;
class Sprite;
} // namespace engine

class Tool;
class ToolPageControl;
struct ToolRow;

class MakeUpLayer : public StudioLayer {
public:
    ~MakeUpLayer() override;

    // The layout, then initModel, replaceModel, initSaveBoneNames and initGridAndAdapter. False when the
    // layout does not load: an activity cannot be played without it.
    bool initWithCSBFile(const std::string& path) override;
    bool initWithFile(const std::string& path) override;
    virtual bool initWithNoFile();
    // How every activity scene opens: the layout as initWithCSBFile, the background picture, and the tool
    // manager emptied of the last scene's tools and callbacks and registered on the content layer at z 49.
    bool initActivityScreen(const std::string& layout, const std::string& background);

    void onEnter() override;
    void onEnterTransitionDidFinish() override {}
    void onExitTransitionDidStart() override {}
    // The back key is taken and does nothing.
    bool onBackKeyDown() override { return true; }

    // The shelf with one tool per row of the table. A table that cannot be read gives an empty shelf
    // (logged). `adjust`, when given, may change each row before its tool is made.
    ToolPageControl* loadTools(const std::string& tablePath, float shelfHeight, float marginBottom,
                               const std::function<void(ToolRow&)>& adjust = nullptr);
    void changeBoneSkin(const std::string& slotName, const std::string& imagePath);

    virtual void initModel() {}
    virtual void replaceModel() {}
    virtual void initSaveBoneNames(std::vector<std::string>* names) { (void)names; }
    virtual void initGridAndAdapter() {}
    virtual void showGrid() {}
    virtual void hideGrid() {}
    virtual void clickCallback(engine::Ref* sender, TouchType type) {
        (void)sender;
        (void)type;
    }
    virtual void itemClick(GridView* grid, long index);
    virtual void pageChange(long page);
    virtual void toolAdded(Tool* tool) { (void)tool; }
    virtual bool touchTool(Tool* tool) { return tool != nullptr; }
    virtual void toolCanNotUse(Tool* tool) { (void)tool; }
    virtual void toolBegin(Tool* tool);
    virtual void toolMove(Tool* tool) { (void)tool; }
    virtual void toolEnd(Tool* tool) { (void)tool; }
    virtual void toolClick(Tool* tool);
    virtual std::string getIconPath(const std::string& category);
    virtual std::string getMakeUpRootPath() { return "content/makeup"; }
    virtual engine::Vector<engine::Node*> getIconData(const std::string& category);
    virtual engine::Vector<engine::Node*> getIconDataInMap(const std::string& category);
    virtual bool isIconLoaded(const std::string& category);
    virtual engine::Vector<engine::Node*> loadIconData(const std::string& category);
    virtual void changeGridData(const std::string& category);
    virtual void setMakeUpSizeAndScale(const engine::Size& size, float scale);
    virtual engine::Sprite* saveMakeUpSprite(float, float);
    virtual engine::Sprite* getMakeUpSprite(const std::string& slotName);
    virtual void saveMakeUpInMap(std::map<std::string, engine::Sprite*>* sprites, bool mipmap);
    virtual bool changeClothes(const std::string& name, long index);

    engine::SkeletonAnimation* getModel() const { return model; }
    ToolPageControl* getToolShelf() const { return toolShelf; }
    Tool* getGridTool() const { return gridTool; }
    ItemAdapter* getGridAdapter() const { return gridAdapter.get(); }
    long getCurPage() const { return curPage; }

protected:
    MakeUpLayer() = default;
    // The category of the tool's grid: its "targetPath".
    static std::string categoryOf(Tool* tool);

    engine::Size makeUpSize;
    float makeUpScale = 0;
    std::vector<std::string> saveBoneNames;
    std::unordered_map<std::string, engine::Vector<engine::Node*>> iconCache{10};
    engine::SkeletonAnimation* model = nullptr;
    ToolPageControl* toolShelf = nullptr;
    Tool* gridTool = nullptr;
    long curPage = 0;
    // Set by the scenes that have a grid.
    engine::RefPtr<ItemAdapter> gridAdapter;

private:
    // Without the layout, logged and false; else the model, its dressing, the save names and the grid.
    bool afterLayout(bool loaded, const std::string& path);
};
