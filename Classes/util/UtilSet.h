// The utilities the popups and activity scenes share: a screen lock against touches, rendering nodes into a
// render texture, one-shot delayed calls, and helpers for touch binding, widget look-up, armatures, random
// numbers, dates and text. It holds no data; the one instance is made on first use and kept for the run.
//
//   UtilSet::getInstance()->lockScreen();      // every touch now ends at the lock
//   UtilSet::getInstance()->delayInvoked(0.5f, [this](float) { hidePanel(); });
//   UtilSet::getInstance()->unlockScreen();
//
// Engine thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class EventDispatcher;
class Node;
class RenderTexture;
namespace armature {
class Armature;
}
} // namespace engine

class UtilSet : public engine::Ref {
public:
    // A calendar date and time; `milliseconds` is the whole time stamp it was made from.
    struct kDate {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int64_t milliseconds = 0;
    };
    using TouchType = engine::ui::Widget::TouchEventType;
    using NodeTouchCallback = std::function<void(engine::Node* node, TouchType type)>;

    // The tag of the lock layer, shared with the other utility singleton so that either removes the other's.
    static constexpr int kLockTag = 34817;

    static UtilSet* getInstance();

    // Adds one invisible, touch-swallowing layer over the running scene (over the incoming scene while a
    // transition runs, so that the lock outlives the transition). Locks stack: each call adds one.
    void lockScreen();
    // Removes one lock layer from the same scene, when there is one.
    void unlockScreen();

    // Renders the nodes, scaled to cover `size` from the visible size and centred in it, into a new render
    // texture of that size, cleared to transparent; the picture is there when the call returns and the nodes
    // are put back as they were. Null (logged) without a view or for an empty size.
    engine::RenderTexture* captureScreen(const std::vector<engine::Node*>& nodes, const engine::Size& size);
    // The same at 0.2 more scale, centred at the offset, into RGBA8888 with a depth-stencil buffer.
    engine::RenderTexture* captureScreenHZ(const std::vector<engine::Node*>& nodes, const engine::Size& size,
                                           const engine::Vec2& offset);
    // One node scaled to cover `size` from its own content size, centred at the offset, as captureScreenHZ.
    engine::RenderTexture* captureNode(engine::Node* node, const engine::Size& size,
                                       const engine::Vec2& offset);

    // Calls the callback once after `delay` seconds of scene time, keyed "di_key<n>". The call belongs to the
    // running scene (the incoming one during a transition): when that scene goes, the call goes with it.
    void delayInvoked(float delay, const std::function<void(float)>& callback);

    // True for null; otherwise true only when the node and every ancestor are visible.
    bool isAncestorsVisible(engine::Node* node) const;

    // A swallowing touch listener on the node: a touch that begins inside its box (while it and its ancestors
    // are visible) is taken and reported in every phase; with `move` the node follows the finger.
    void setNodeEvent(engine::Node* node, engine::EventDispatcher* dispatcher, bool move,
                      const NodeTouchCallback& callback);
    void addNodeEvent(engine::Node* node, engine::EventDispatcher* dispatcher,
                      const NodeTouchCallback& callback);
    void addNodeMoveEvent(engine::Node* node, engine::EventDispatcher* dispatcher,
                          const NodeTouchCallback& callback);
    // Binds the display of the named bone, moved to its origin's world position and sized to 0.7 of its
    // scaled size.
    void addBoneEvent(engine::armature::Armature* armature, const std::string& boneName,
                      engine::EventDispatcher* dispatcher, const NodeTouchCallback& callback);
    // Lets the node be dragged and logs its position minus the offset when a drag ends.
    void debugPosition(engine::Node* node, const engine::Vec2& offset);

    // The first node of that name under the root (the root included) when it is a T, else null; a
    // non-empty callback becomes its touch listener when it is a widget.
    template <typename T = engine::ui::Widget>
    T* findViewByName(engine::Node* root, const std::string& name,
                      const engine::ui::Widget::TouchEventCallback& callback = nullptr) const {
        T* found = dynamic_cast<T*>(engine::ui::findNodeByName(root, name));
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(found); widget && callback)
            widget->addTouchEventListener(callback);
        return found;
    }
    // Every widget under the root gets the callback; the search does not go inside a widget.
    void setWidgetsEvent(engine::Node* root, const engine::ui::Widget::TouchEventCallback& callback);
    // The same for buttons; other widgets are searched further.
    void setButtonsEvent(engine::Node* root, const engine::ui::Widget::TouchEventCallback& callback);
    // The widget tree of a layout document; null (logged) when it does not load or its root is no widget.
    engine::ui::Widget* loadWidgetFromJson(const std::string& path);

    // Every bone of the armature blends for premultiplied alpha.
    void setBonesBlendFuncAlpha(engine::armature::Armature* armature);
    // Loads the file afresh, makes the armature and forgets the file again; the armature keeps its data.
    engine::armature::Armature* createArmature(const std::string& exportFile, const std::string& name);

    // min..max inclusive; max below min is reported and answers min.
    int random(int min, int max);
    // min..max in steps of 10^-digits; max below min is reported and answers min.
    float randomF(float min, float max, float digits);
    // True with probability p (0..1).
    bool percentToDo(float p);

    // Wall-clock milliseconds since 1970-01-01 00:00:00 UTC.
    int64_t currentTimeMillis();
    std::string currentTimeMillisString();
    // Now, at a fixed +8 hours whatever the device's time zone.
    kDate currentTimeDate();
    // The date of a millisecond time stamp shifted by `hours`.
    kDate convertToDate(int64_t milliseconds, int hours);
    // The printf-style format applied to year, month, day, hour, minute and second (ints), at most 63
    // characters.
    std::string convertToDateFormat(const kDate& date, const std::string& format);
    std::string getCurrentTimeFormat(const std::string& format);
    // Days since 0001-01-01.
    long absDay(const kDate& date);

    // The pieces between the delimiters, empty ones kept; an empty delimiter gives the whole text.
    std::vector<std::string> split(std::string text, const std::string& delimiter);
    std::string atos(int64_t value);
    // 0 when the text holds no number.
    int64_t stoa(const std::string& text);

    bool isiPhoneSystem() const { return false; }
    bool isAndroidSystem() const { return true; }

private:
    UtilSet() = default;
};
