/*
 * Sends touches to buttons, check boxes and panels and checks which callbacks they cause.
 * Callbacks append a string to a shared list in order of arrival, and the tests compare the whole
 * list, so a missing, extra or misplaced call shows up. The number after a button's name is its
 * touch type: 0 began, 1 moved, 2 ended, 3 cancelled. "below" comes from a listener behind the
 * widgets and shows that no widget swallowed the touch. Touches act at once, without a harness
 * step before the list is compared.
 */
#include "engine/app/Harness.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

using Type = Widget::TouchEventType;

class WidgetTouch : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<Harness>(HarnessOptions{.frameWidth = 400, .frameHeight = 400});
        ASSERT_NE(harness->createView(), nullptr);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        harness->step();

        // Whatever no widget swallows ends up here.
        below = EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](Touch*, Event*) {
            events.push_back("below");
            // Returning false declines the touch, so one tap adds one "below" and no later phases.
            return false;
        };
        // Priority 1 puts it after the widgets, so a widget that swallows the touch keeps it from
        // getting here.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    }

    void TearDown() override { harness.reset(); }

    // A 100 x 50 button with its bottom-left corner at `corner` in its parent.
    Button* addButton(Node* parent, const std::string& name, Vec2 corner) {
        Button* button = Button::create();
        button->setName(name);
        button->setContentSize(Size(100, 50));
        button->setAnchorPoint(Vec2::ZERO);
        button->setPosition(corner);
        // The name is captured by value because the listener outlives this call.
        button->addTouchEventListener([this, name](Ref*, Type type) {
            events.push_back(name + ":" + std::to_string(static_cast<int>(type)));
        });
        button->addClickEventListener([this, name](Ref*) { events.push_back(name + ":click"); });
        parent->addChild(button);
        return button;
    }

    std::unique_ptr<Harness> harness;
    Scene* scene = nullptr;
    EventListenerTouchOneByOne* below = nullptr;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(WidgetTouch, TapInsideGivesBeganThenEndedAndAClick) {
    Button* button = addButton(scene, "b", {100, 100});
    harness->touchBegan({150, 120});
    EXPECT_TRUE(button->isHighlighted());
    harness->touchEnded({150, 120});
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(events, (Events{"b:0", "b:2", "b:click"}));
}

TEST_F(WidgetTouch, ReleaseOutsideGivesCancelled) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        Vec2 release;
        Events expected;
    };
    // The button covers (100, 100) to (200, 150). The place of the release decides between ended
    // and cancelled, even with no move before it. A touch that began on the button keeps reporting
    // moves outside it, and coming back makes it a click again.
    const std::vector<Case> cases = {
        {"lifted outside without a move", {}, {300, 300}, {"b:0", "b:3"}},
        {"moved out and lifted outside", {{300, 300}}, {300, 300}, {"b:0", "b:1", "b:3"}},
        {"moved out and back in",
         {{300, 300}, {110, 110}},
         {110, 110},
         {"b:0", "b:1", "b:1", "b:2", "b:click"}},
    };
    Button* button = addButton(scene, "b", {100, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        harness->touchBegan({150, 120});
        for (const Vec2& move : c.moves) {
            harness->touchMoved(move);
            EXPECT_EQ(button->isHighlighted(), button->hitTest(move));
        }
        harness->touchEnded(c.release);
        EXPECT_EQ(events, c.expected);
    }
    events.clear();
    harness->touchBegan({150, 120});
    harness->touchCancelled({150, 120});
    EXPECT_EQ(events, (Events{"b:0", "b:3"}));
}

TEST_F(WidgetTouch, AHiddenOrDisabledWidgetOrAncestorTakesNoTouch) {
    Layout* panel = Layout::create();
    // Covers the whole view, yet a tap on it is expected to reach "below" when the button is off,
    // so a panel takes no touches by default.
    panel->setContentSize(Size(400, 400));
    scene->addChild(panel);
    // A plain node between panel and button: a hidden or disabled panel must have its effect on
    // the button through it.
    Node* holder = Node::create();
    panel->addChild(holder);
    Button* button = addButton(holder, "b", {100, 100});

    struct Case {
        const char* what;
        std::function<void(bool)> set;
    };
    const std::vector<Case> cases = {
        {"hidden parent", [&](bool on) { holder->setVisible(on); }},
        {"hidden grandparent panel", [&](bool on) { panel->setVisible(on); }},
        {"disabled panel", [&](bool on) { panel->setEnabled(on); }},
        {"hidden button", [&](bool on) { button->setVisible(on); }},
        {"disabled button", [&](bool on) { button->setEnabled(on); }},
        {"touch off", [&](bool on) { button->setTouchEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(false);
        events.clear();
        harness->tap({150, 120});
        EXPECT_EQ(events, (Events{"below"})) << "not taken, so not swallowed";
        // Switched back on both to show that the state does not stick and to give the next case a
        // fresh start.
        c.set(true);
        events.clear();
        harness->tap({150, 120});
        EXPECT_EQ(events, (Events{"b:0", "b:2", "b:click"}));
    }
}

TEST_F(WidgetTouch, TheTopmostWidgetSwallowsWhatItClaims) {
    addButton(scene, "low", {100, 100});
    // Overlaps "low" from (120, 110) to (200, 150) and lies on top because it was added later; the
    // tap at (150, 120) is inside both.
    Button* high = addButton(scene, "high", {120, 110});
    harness->tap({150, 120});
    EXPECT_EQ(events, (Events{"high:0", "high:2", "high:click"}));

    high->setSwallowTouches(false);
    events.clear();
    harness->tap({150, 120});
    // "low" now gets the touch too but still swallows it, so "below" is absent. In both phases
    // "high" comes first, and its click comes before the end of "low".
    EXPECT_EQ(events, (Events{"high:0", "low:0", "high:2", "high:click", "low:2", "low:click"}));
}

TEST_F(WidgetTouch, TheHitTestUsesTheRectangleInWorldSpace) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    scene->addChild(parent);
    addButton(parent, "b", {0, 0}); // 200 x 100 on screen from (100, 100)
    struct Case {
        Vec2 point;
        bool hit;
    };
    // (290, 190) would miss the button without the scale, as it would then end at (200, 150). The
    // misses lie just right of, above and left of the scaled one.
    const std::vector<Case> cases = {
        {{101, 101}, true}, {{290, 190}, true}, {{310, 150}, false}, {{150, 210}, false}, {{90, 150}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        events.clear();
        harness->tap(c.point);
        EXPECT_EQ(events, (c.hit ? Events{"b:0", "b:2", "b:click"} : Events{"below"}));
    }
}

TEST_F(WidgetTouch, AClippingPanelHidesTouchesOutsideIt) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(150, 400));
    panel->setClippingEnabled(true);
    scene->addChild(panel);
    addButton(panel, "b", {100, 100}); // sticks out of the panel from x = 150
    harness->tap({120, 120});
    EXPECT_EQ(events, (Events{"b:0", "b:2", "b:click"}));
    events.clear();
    // Inside the button, which reaches x = 200, but past the panel's edge at 150.
    harness->tap({180, 120});
    EXPECT_EQ(events, (Events{"below"}));
}

TEST_F(WidgetTouch, AWidgetPutBackOnStageTakesTouchesAgain) {
    Button* button = addButton(scene, "b", {100, 100});
    // Keeps the button alive while it has no parent; once the scene holds it again the extra
    // reference is given back.
    button->retain();
    button->removeFromParent();
    harness->tap({150, 120});
    EXPECT_EQ(events, (Events{"below"}));
    scene->addChild(button);
    button->release();
    events.clear();
    harness->tap({150, 120});
    EXPECT_EQ(events, (Events{"b:0", "b:2", "b:click"}));
}

TEST_F(WidgetTouch, AListenerMayRemoveItsWidget) {
    Button* button = addButton(scene, "b", {100, 100});
    button->addTouchEventListener([this](Ref* sender, Type type) {
        events.push_back("b:" + std::to_string(static_cast<int>(type)));
        // The widget leaves the scene in the middle of its own release handling, where a click
        // would come next, so it must survive this callback.
        if (type == Type::ENDED)
            static_cast<Node*>(sender)->removeFromParent();
    });
    harness->tap({150, 120});
    harness->step();
    events.clear();
    harness->tap({150, 120});
    EXPECT_EQ(events, (Events{"below"}));
}

TEST_F(WidgetTouch, ACheckBoxFlipsOnATapAndReports) {
    CheckBox* box = CheckBox::create();
    box->setContentSize(Size(40, 40));
    // The position is the centre, so the box covers 180 to 220 on both axes and the tap at (210,
    // 190) is inside.
    box->setPosition(200, 200);
    scene->addChild(box);
    box->addTouchEventListener(
        [this](Ref*, Type type) { events.push_back(std::to_string(static_cast<int>(type))); });
    box->addEventListener([this](Ref* sender, CheckBox::EventType type) {
        // The state is read inside the callback to show that it has changed before the report.
        events.push_back(std::string(type == CheckBox::EventType::SELECTED ? "selected" : "unselected") +
                         (static_cast<CheckBox*>(sender)->isSelected() ? " on" : " off"));
    });
    EXPECT_FALSE(box->isSelected());

    harness->tap({200, 200});
    EXPECT_EQ(events, (Events{"0", "2", "selected on"}));
    EXPECT_TRUE(box->isSelected());
    events.clear();
    harness->tap({210, 190});
    EXPECT_EQ(events, (Events{"0", "2", "unselected off"}));
    EXPECT_FALSE(box->isSelected());

    events.clear();
    box->setSelected(true);
    EXPECT_TRUE(box->isSelected());
    box->setSelected(false);
    EXPECT_TRUE(events.empty()) << "setSelected reports nothing";

    harness->touchBegan({200, 200});
    harness->touchEnded({300, 300});
    EXPECT_EQ(events, (Events{"0", "3"})) << "a release outside does not flip";
    EXPECT_FALSE(box->isSelected());
}

} // namespace
