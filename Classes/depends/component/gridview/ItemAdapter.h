// The adapters of the activities' item grids. ItemAdapter marks the chosen item of each category with a
// selection sprite (a child tagged 10, hidden until chosen) and remembers the choice per category, so that
// reopening a category shows its choice again:
//
//   adapter->setData(icons, "crown");   // a category seen for the first time starts with item 1 chosen
//   adapter->defaultChoose();           // shows the remembered mark
//   adapter->setChoose(3);              // on an item click
//
// ItemGridAdapter (the one the activities use) draws the mark behind the item's own image; ItemAdapterM
// also reports item touches to a callback.
#pragma once

#include "depends/component/gridview/GridView.h"

#include <functional>
#include <map>
#include <string>

class ItemAdapter : public Adapter {
public:
    static constexpr int kMarkTag = 10;

    static ItemAdapter* create(GridView* grid, const std::string& selectMarkPath);
    ~ItemAdapter() override = default;

    void setData(const engine::Vector<engine::Node*>& nodes, const std::string& category);
    // Marks item n (1-based) and remembers it for the category; nothing without a mark image.
    void setChoose(long n);
    // Shows the category's remembered choice; nothing when it has none.
    void defaultChoose();
    std::string getType() const { return _category; }
    // The remembered choice of the category; 0 when none.
    long getChosen(const std::string& category) const;

    void itemDown(engine::Node* node) override { Adapter::itemDown(node); }
    void itemUp(engine::Node* node) override { Adapter::itemUp(node); }
    void itemCancel(engine::Node* node) override { Adapter::itemCancel(node); }
    void itemView(engine::Node* node, long number) override;
    void itemRefresh(engine::Node*, long) override {}

protected:
    ItemAdapter() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);
    bool init(GridView* grid, const std::string& selectMarkPath);
    // Adds the hidden mark at the item's centre, once; false when none was added.
    bool addMark(engine::Node* node, int zOrder);
    void showMarkOf(long n);

    std::string _selectMarkPath;
    std::string _category;
    std::map<std::string, long> _chosenByCategory;
};

class ItemGridAdapter : public ItemAdapter {
public:
    static ItemGridAdapter* createR(GridView* grid, const std::string& selectMarkPath);
    ~ItemGridAdapter() override = default;

    void itemView(engine::Node* node, long number) override;
    void itemRefresh(engine::Node*, long) override {}

private:
    ItemGridAdapter() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);
};

class ItemAdapterM : public ItemAdapter {
public:
    enum class TouchEventType { PRESSED = 0, RELEASED = 1, CANCELLED = 2 };
    using TouchCallback = std::function<void(engine::Node*, TouchEventType)>;

    static ItemAdapterM* createM(GridView* grid, const std::string& selectMarkPath);
    ~ItemAdapterM() override = default;

    void setTouchCallback(const TouchCallback& callback) { _touchCallback = callback; }
    void itemDown(engine::Node* node) override;
    void itemUp(engine::Node* node) override;
    void itemCancel(engine::Node* node) override;
    void itemView(engine::Node* node, long number) override { ItemAdapter::itemView(node, number); }
    void itemRefresh(engine::Node*, long) override {}
    // 1-based; -1 for null or a node that is not an item.
    long getIndexByNode(engine::Node* node) const;

private:
    ItemAdapterM() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

    TouchCallback _touchCallback;
};
