// The data source of a carousel: it owns the item nodes, gives each its decoration (a hidden selection
// mark "content/select_state.png" unless the family is "deco2", "pendant" or "chain") and hears of
// presses. Made for one carousel, which keeps it; derive to react to presses.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

#include <string>

namespace engine {
class Node;
}

class CircularScrollView;

class CircularAdapter : public engine::Ref {
public:
    // The tag of the selection mark on an item.
    static constexpr int kMarkTag = 10;

    // Registered with the carousel, which retains it.
    static CircularAdapter* create(CircularScrollView* view);
    bool init(CircularScrollView* view);
    ~CircularAdapter() override;

    // The carousel's items become these.
    virtual void setDatas(const engine::Vector<engine::Node*>& nodes);
    virtual void addDatas(const engine::Vector<engine::Node*>& nodes);
    virtual void addData(engine::Node* node);
    virtual void refresh();
    virtual long getCount() const { return static_cast<long>(_items.size()); }
    virtual bool isEmpty() const { return _items.empty(); }
    virtual void itemDown(engine::Node*) {}
    virtual void itemUp(engine::Node*) {}
    virtual void itemCancel(engine::Node*) {}
    // The item's decoration; `number` counts from 1.
    virtual void itemView(engine::Node* node, long number);
    virtual void itemRefresh(engine::Node*, long) {}
    virtual const std::string& getType() const { return _type; }
    virtual void setType(const std::string& type) { _type = type; }

    const engine::Vector<engine::Node*>& getItems() const { return _items; }

protected:
    CircularAdapter() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

    CircularScrollView* _view = nullptr;
    engine::Vector<engine::Node*> _items;
    std::string _type;
};
