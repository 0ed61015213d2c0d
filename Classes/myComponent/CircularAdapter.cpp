/*
 * Feeds item nodes to a carousel and keeps its own list of them. After init has registered the
 * adapter with the view, addData lists a node, decorates it through itemView and hands it to the
 * view; setDatas first takes the old items out of the view. The type must be set before items are
 * added, since itemView reads it at that moment.
 */
#include "myComponent/CircularAdapter.h"

#include "myComponent/CircularScrollView.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace {
const char* const kMarkImage = "content/select_state.png";
} // namespace

CircularAdapter* CircularAdapter::create(CircularScrollView* view) {
    return engine::createAutoreleased<CircularAdapter>(view);
}

bool CircularAdapter::init(CircularScrollView* view) {
    if (!view) {
        engine::log("CircularAdapter: no carousel to serve");
        return false;
    }
    // The link back is a plain pointer while the view holds the adapter, so the two do not keep
    // each other alive.
    _view = view;
    view->setAdapter(this);
    return true;
}

CircularAdapter::~CircularAdapter() = default;

void CircularAdapter::setDatas(const engine::Vector<engine::Node*>& nodes) {
    for (engine::Node* item : _items)
        _view->removeItem(item);
    _items.clear();
    addDatas(nodes);
}

void CircularAdapter::addDatas(const engine::Vector<engine::Node*>& nodes) {
    for (engine::Node* node : nodes)
        addData(node);
}

void CircularAdapter::addData(engine::Node* node) {
    if (!node)
        return;
    _items.pushBack(node);
    // The node is already listed, so the size is its number: 1 for the first.
    itemView(node, static_cast<long>(_items.size()));
    _view->addItem(node);
}

void CircularAdapter::refresh() {
    long number = 0;
    for (engine::Node* item : _items)
        itemRefresh(item, ++number);
}

void CircularAdapter::itemView(engine::Node* node, long) {
    // A node that already carries a child with the mark's tag gets no second mark.
    if (_type == "deco2" || _type == "pendant" || _type == "chain" || node->getChildByTag(kMarkTag))
        return;
    engine::Sprite* mark = engine::Sprite::create(kMarkImage);
    if (!mark)
        return;
    const engine::Size size = node->getContentSize();
    mark->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    mark->setVisible(false);
    node->addChild(mark, 1, kMarkTag);
}
