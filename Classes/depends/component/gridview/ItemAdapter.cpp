/*
 * Adds a hidden selection sprite to each item as it is decorated, and shows one of them by
 * comparing item positions with a chosen number. The choice is stored under the current category,
 * so setData() must name the category before setChoose() or defaultChoose() is used. The variants
 * differ in the depth of the mark and in passing the grid's press calls on to a callback.
 */
#include "depends/component/gridview/ItemAdapter.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using engine::Node;

ItemAdapter* ItemAdapter::create(GridView* grid, const std::string& selectMarkPath) {
    return engine::createAutoreleased<ItemAdapter>(grid, selectMarkPath);
}

bool ItemAdapter::init(GridView* grid, const std::string& selectMarkPath) {
    _selectMarkPath = selectMarkPath;
    return Adapter::init(grid);
}

void ItemAdapter::setData(const engine::Vector<Node*>& nodes, const std::string& category) {
    // Set before the items because setDatas() calls itemView(), and an override there reads the
    // category.
    _category = category;
    setDatas(nodes);
    // Only records item 1; the marks stay hidden until defaultChoose() or setChoose() shows one.
    if (!_selectMarkPath.empty() && _chosenByCategory.find(_category) == _chosenByCategory.end())
        _chosenByCategory[_category] = 1;
}

// Shows one mark and hides the others in the same pass. Items without a mark still count, so the
// numbers stay in step with the grid's; a number outside the list hides all marks.
void ItemAdapter::showMarkOf(long n) {
    long index = 0;
    for (Node* item : _items) {
        if (Node* mark = item->getChildByTag(kMarkTag))
            mark->setVisible(index == n - 1);
        ++index;
    }
}

// The number is stored without a range check, so one beyond the list is remembered too.
void ItemAdapter::setChoose(long n) {
    if (_selectMarkPath.empty())
        return;
    showMarkOf(n);
    _chosenByCategory[_category] = n;
}

void ItemAdapter::defaultChoose() {
    const auto found = _chosenByCategory.find(_category);
    if (found != _chosenByCategory.end())
        showMarkOf(found->second);
}

long ItemAdapter::getChosen(const std::string& category) const {
    const auto found = _chosenByCategory.find(category);
    return found == _chosenByCategory.end() ? 0 : found->second;
}

bool ItemAdapter::addMark(Node* node, int zOrder) {
    // The tag check keeps a node that is passed in again from getting a second mark; its present
    // mark stays as it is.
    if (!node || _selectMarkPath.empty() || node->getChildByTag(kMarkTag))
        return false;
    engine::Sprite* mark = engine::Sprite::create(_selectMarkPath);
    if (!mark)
        return false;
    const engine::Size size = node->getContentSize();
    mark->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    mark->setTag(kMarkTag);
    mark->setVisible(false);
    node->addChild(mark, zOrder);
    return true;
}

void ItemAdapter::itemView(Node* node, long) {
    addMark(node, 0);
}

ItemGridAdapter* ItemGridAdapter::createR(GridView* grid, const std::string& selectMarkPath) {
    return engine::createAutoreleased<ItemGridAdapter>(grid, selectMarkPath);
}

void ItemGridAdapter::itemView(Node* node, long) {
    // Behind the item's own picture.
    if (addMark(node, -1) && _category == "crown" && node->getName() == "DIYItemCrown") {
        const engine::Size size = node->getContentSize();
        engine::log("=========%f,%f", size.width, size.height);
    }
}

ItemAdapterM* ItemAdapterM::createM(GridView* grid, const std::string& selectMarkPath) {
    return engine::createAutoreleased<ItemAdapterM>(grid, selectMarkPath);
}

void ItemAdapterM::itemDown(Node* node) {
    Adapter::itemDown(node);
    if (_touchCallback)
        _touchCallback(node, TouchEventType::PRESSED);
}

// The grid calls this before its own click callback, so RELEASED arrives ahead of the click.
void ItemAdapterM::itemUp(Node* node) {
    Adapter::itemUp(node);
    if (_touchCallback)
        _touchCallback(node, TouchEventType::RELEASED);
}

// Reached when the touch is cancelled or has moved too far to be a click; no RELEASED follows for
// that press.
void ItemAdapterM::itemCancel(Node* node) {
    Adapter::itemCancel(node);
    if (_touchCallback)
        _touchCallback(node, TouchEventType::CANCELLED);
}

long ItemAdapterM::getIndexByNode(Node* node) const {
    if (!node)
        return -1;
    const long index = _items.getIndex(node);
    return index < 0 ? -1 : index + 1;
}
