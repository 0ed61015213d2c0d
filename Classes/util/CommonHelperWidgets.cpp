// CommonHelper's widget helpers: look-ups, listeners and layout margins.
#include "util/CommonHelper.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutParameter.h"

using engine::ui::Margin;
using engine::ui::Widget;

namespace {
// Each side given as something other than the keep marker goes through `change`.
Margin adjusted(Margin margin, float left, float top, float right, float bottom,
                float (*change)(float current, float given)) {
    // The margin came in by value, so only this copy changes and the caller has to set the result.
    // The marker is compared exactly, which means that its own value can never be given as a
    // margin.
    auto side = [change](float& current, float given) {
        if (given != CommonHelper::kMarginKeep)
            current = change(current, given);
    };
    side(margin.left, left);
    side(margin.top, top);
    side(margin.right, right);
    side(margin.bottom, bottom);
    return margin;
}
} // namespace

Widget* CommonHelper::findViewByName(engine::Node* root, const std::string& name,
                                     const Widget::TouchEventCallback& callback) {
    return UtilSet::getInstance()->findViewByName<Widget>(root, name, callback);
}

void CommonHelper::addWidgetEvent(Widget* widget, const std::string& name,
                                  const Widget::TouchEventCallback& callback) {
    // The name is looked up below the given widget, and a miss is only logged, so a misspelt name
    // shows up as a silent control and a log line.
    Widget* found = engine::ui::Helper::seekWidgetByName(widget, name);
    if (!found) {
        engine::log("CommonHelper::addWidgetEvent: no widget \"%s\"", name.c_str());
        return;
    }
    found->addTouchEventListener(callback);
}

Widget* CommonHelper::loadWidgetFromJson(const std::string& path) {
    return UtilSet::getInstance()->loadWidgetFromJson(path);
}

void CommonHelper::setWidgetsEvent(engine::Node* root, const Widget::TouchEventCallback& callback) {
    UtilSet::getInstance()->setWidgetsEvent(root, callback);
}

void CommonHelper::setButtonsEvent(engine::Node* root, const Widget::TouchEventCallback& callback) {
    UtilSet::getInstance()->setButtonsEvent(root, callback);
}

// Replaces the sides that are given: with left at 10, giving 5 for left and the marker for the
// rest yields left 5 and leaves the others alone.
void CommonHelper::widgetMarginTo(Widget* widget, float left, float top, float right, float bottom) {
    if (!widget)
        return;
    engine::ui::LayoutParameter* parameter = widget->getLayoutParameter();
    parameter->setMargin(
        adjusted(parameter->getMargin(), left, top, right, bottom, [](float, float given) { return given; }));
}

// Adds to the sides that are given, so a left of 10 given 5 becomes 15. Unlike widgetMarginTo,
// repeating the call moves the widget further.
void CommonHelper::widgetMarginBy(Widget* widget, float left, float top, float right, float bottom) {
    if (!widget)
        return;
    engine::ui::LayoutParameter* parameter = widget->getLayoutParameter();
    parameter->setMargin(adjusted(parameter->getMargin(), left, top, right, bottom,
                                  [](float current, float given) { return current + given; }));
}

// Moves a widget by an action and then writes matching margins, so that a later layout pass based
// on them agrees with the new position. A null widget gives a null action.
engine::FiniteTimeAction* CommonHelper::widgetMoveBy(Widget* widget, float duration, engine::Vec2& delta) {
    if (!widget) {
        engine::log("CommonHelper::widgetMoveBy: no widget");
        return nullptr;
    }
    engine::ui::LayoutParameter* parameter = widget->getLayoutParameter();
    Margin margin = parameter->getMargin();
    // Opposite sides change by opposite amounts, with y pointing up: margins of 20 all round and a
    // delta of (10, 5) become left 30, right 10, top 15, bottom 25.
    margin.left += delta.x;
    margin.right -= delta.x;
    margin.top -= delta.y;
    margin.bottom += delta.y;
    if (duration == 0) {
        parameter->setMargin(margin);
        widget->setPosition(widget->getPosition() + delta);
        // The move has just been applied, so the delta is cleared to keep the returned action from
        // applying it again. It is a reference: the caller's own vector becomes zero.
        delta = engine::Vec2::ZERO;
    }
    return engine::Sequence::create(engine::MoveBy::create(duration, delta),
                                    engine::CallFuncN::create([margin](engine::Node* node) {
                                        // Sets the totals worked out when the action was created,
                                        // so margin changes made in between are overwritten.
                                        engine::ui::LayoutParameter::forNode(node)->setMargin(margin);
                                    }));
}
