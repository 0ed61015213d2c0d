// A grid on stage by itself: a 200 x 300 view whose lower-left corner is at (100, 200), vertical with one
// item per row and 10 points between rows, items of 100 x 80 made on demand.
#pragma once

#include "kit/SceneStage.h"

#include "depends/component/gridview/GridView.h"

#include "engine/base/Vector.h"

// The base adapter: it dims a pressed item and restores it.
struct PlainAdapter : Adapter {
    static PlainAdapter* create(GridView* grid) { return engine::createAutoreleased<PlainAdapter>(grid); }
    bool init(GridView* grid) { return Adapter::init(grid); }
};

class GridStage : public SceneStage {
protected:
    static constexpr float kItemWidth = 100;
    static constexpr float kItemHeight = 80;
    const engine::Rect kView{100, 200, 200, 300};

    void SetUp() override {
        SceneStage::SetUp();
        scene = engine::Scene::create();
        holder = engine::Node::create();
        scene->addChild(holder);
        grid = GridView::create(kView.size);
        grid->setPosition(kView.origin + engine::Vec2(kView.size.width / 2, kView.size.height / 2));
        grid->setDirection(GridView::Direction::VERTICAL, 1);
        grid->setVSpace(10);
        holder->addChild(grid);
        engine::Director::getInstance()->runWithScene(scene);
        harness->step(kFrame);
    }

    static engine::Vector<engine::Node*> makeItems(int count) {
        engine::Vector<engine::Node*> items;
        for (int i = 0; i < count; ++i) {
            engine::Node* item = engine::Node::create();
            item->setContentSize(engine::Size(kItemWidth, kItemHeight));
            items.pushBack(item);
        }
        return items;
    }

    // Items straight into the grid, laid out by one frame.
    void fill(int count) {
        grid->addGridChildren(makeItems(count));
        harness->step(kFrame);
    }

    // The item's centre on screen.
    engine::Vec2 centreOf(int n) const {
        return grid->getItemNode(n)->convertToWorldSpace(engine::Vec2(kItemWidth / 2, kItemHeight / 2));
    }

    float containerY() const { return grid->getContainer()->getPositionY(); }

    engine::Scene* scene = nullptr;
    engine::Node* holder = nullptr;
    GridView* grid = nullptr;
};
