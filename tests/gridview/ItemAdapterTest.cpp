// The item adapters: one selection mark per item, the choice remembered per category.
#include "GridStage.h"

#include "depends/component/gridview/ItemAdapter.h"

#include <vector>

namespace {
constexpr const char* kMark = "content/border.png";

class ItemAdapterTest : public GridStage {
protected:
    // Which items show their mark, 1-based.
    static std::vector<long> marked(const Adapter* adapter) {
        std::vector<long> shown;
        long n = 1;
        for (engine::Node* item : adapter->getItems()) {
            engine::Node* mark = item->getChildByTag(ItemAdapter::kMarkTag);
            // An item has no mark child until an adapter has prepared it, and the mark then stays
            // attached and is switched by its visibility, so both are checked.
            if (mark && mark->isVisible())
                shown.push_back(n);
            ++n;
        }
        return shown;
    }
};

TEST_F(ItemAdapterTest, EachCategoryKeepsItsOwnChoiceAndStartsOnItsFirstItem) {
    ItemGridAdapter* adapter = ItemGridAdapter::createR(grid, kMark);
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(grid->getAdapter(), adapter);
    // Both lists are kept because the first goes in twice: its items come back after carrying
    // marks before, and still just one mark may show.
    const engine::Vector<engine::Node*> a = makeItems(4);
    const engine::Vector<engine::Node*> b = makeItems(2);
    adapter->setData(a, "A");
    adapter->defaultChoose();
    EXPECT_EQ(marked(adapter), std::vector<long>{1});
    adapter->setChoose(3);
    EXPECT_EQ(marked(adapter), std::vector<long>{3});

    adapter->setData(b, "B");
    // defaultChoose brings back the number remembered for the current category, or 1 when there is
    // none: A returns to 3 below, while B, new here, starts on 1.
    adapter->defaultChoose();
    EXPECT_EQ(grid->getItems().size(), 2u);
    EXPECT_EQ(a.at(0)->getParent(), nullptr);
    EXPECT_EQ(marked(adapter), std::vector<long>{1});

    adapter->setData(a, "A");
    adapter->defaultChoose();
    EXPECT_EQ(adapter->getType(), "A");
    EXPECT_EQ(marked(adapter), std::vector<long>{3});

    // A number outside the list hides every mark and is still remembered.
    adapter->setChoose(9);
    EXPECT_TRUE(marked(adapter).empty());
    // A has four items, so 9 is stored as given and not clamped to the list.
    EXPECT_EQ(adapter->getChosen("A"), 9);
}

TEST_F(ItemAdapterTest, MarksAreAddedOnceAndTheGridAdapterDrawsThemBehindTheItem) {
    ItemGridAdapter* behind = ItemGridAdapter::createR(grid, kMark);
    engine::Node* item = makeItems(1).at(0);
    behind->itemView(item, 1);
    // The same item may be prepared more than once; the repeated call must leave it with one
    // child.
    behind->itemView(item, 1);
    ASSERT_EQ(item->getChildrenCount(), 1u);
    engine::Node* mark = item->getChildByTag(ItemAdapter::kMarkTag);
    ASSERT_NE(mark, nullptr);
    EXPECT_LT(mark->getLocalZOrder(), 0);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(mark->getPosition(), engine::Vec2(kItemWidth / 2, kItemHeight / 2));

    engine::Node* plain = makeItems(1).at(0);
    ItemAdapter::create(grid, kMark)->itemView(plain, 1);
    ASSERT_NE(plain->getChildByTag(ItemAdapter::kMarkTag), nullptr);
    EXPECT_EQ(plain->getChildByTag(ItemAdapter::kMarkTag)->getLocalZOrder(), 0);
    // A null item is ignored.
    behind->itemView(nullptr, 1);
}

TEST_F(ItemAdapterTest, WithoutAMarkImageNothingIsMarkedOrRemembered) {
    ItemAdapter* adapter = ItemAdapter::create(grid, "");
    adapter->setData(makeItems(3), "A");
    adapter->setChoose(2);
    for (engine::Node* item : adapter->getItems())
        EXPECT_EQ(item->getChildByTag(ItemAdapter::kMarkTag), nullptr);
    // Item numbers start at 1, so 0 means that no choice is stored.
    EXPECT_EQ(adapter->getChosen("A"), 0);
}

TEST_F(ItemAdapterTest, TheTouchAdapterReportsPressReleaseAndCancelAndNumbersItsItems) {
    ItemAdapterM* adapter = ItemAdapterM::createM(grid, kMark);
    const engine::Vector<engine::Node*> items = makeItems(3);
    adapter->setData(items, "A");
    harness->step(kFrame);
    std::vector<ItemAdapterM::TouchEventType> events;
    // The lambda refers to locals of this test, so no touch may reach the adapter after the body
    // ends.
    adapter->setTouchCallback([&](engine::Node* node, ItemAdapterM::TouchEventType type) {
        EXPECT_EQ(node, items.at(1));
        events.push_back(type);
    });
    harness->tap(centreOf(2));
    // Twenty points is past the ten-point limit for a click, so this press ends as CANCELLED, and
    // lifting the finger adds no RELEASED after it.
    harness->touchBegan(centreOf(2));
    harness->touchMoved(centreOf(2) + engine::Vec2(20, 0));
    harness->touchEnded(centreOf(2) + engine::Vec2(20, 0));
    using T = ItemAdapterM::TouchEventType;
    // The extra parentheses keep the commas of the list from being read as separate macro
    // arguments.
    EXPECT_EQ(events, (std::vector<T>{T::PRESSED, T::RELEASED, T::PRESSED, T::CANCELLED}));
    EXPECT_EQ(adapter->getIndexByNode(items.at(2)), 3);
    EXPECT_EQ(adapter->getIndexByNode(nullptr), -1);
    EXPECT_EQ(adapter->getIndexByNode(engine::Node::create()), -1);
}
} // namespace
