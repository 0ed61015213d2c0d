// The second utility object, used by the reception and the map: a single screen lock, delayed calls,
// touch binding for plain nodes, colour-layer placement and ancestor visibility. The rest (armature,
// widget, image, debugging, random and date helpers) serves tools and prototypes.
//
//   CommonHelper::getInstance()->lockScreen();           // one lock at most, taken by tag
//   CommonHelper::getInstance()->delayInvoked(5.5f, [] { ... }, nullptr);   // on the scheduler
//   CommonHelper::getInstance()->delayInvoked(1.0f, [] { ... }, node);      // dies with the node
//   CommonHelper::getInstance()->unlockScreen();         // also removes a UtilSet lock (same tag)
//
// A plain object, made on first use and kept for the whole run. Engine thread only.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/ui/Widget.h"
#include "util/UtilSet.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Event;
class FiniteTimeAction;
class LayerColor;
class Node;
class RenderTexture;
class Sprite;
class Touch;
namespace armature {
class Armature;
class Bone;
} // namespace armature
} // namespace engine

class CommonHelper {
public:
    // The tag of the lock layer, shared with UtilSet so that either removes the other's lock.
    static constexpr int kLockTag = 34817;
    // What the margin helpers read as "leave this side alone".
    static constexpr float kMarginKeep = -32768.0f;
    // The marker that ends the names given to sequenceAniamtions.
    static constexpr const char* kSequenceEnd = "SequenceEnd";

    // What touch callbacks receive: the bound node, the phase (0 began, 1 moved, 2 ended, 3 cancelled),
    // the touch and the event.
    struct _EventParams {
        engine::Ref* ref = nullptr;
        int phase = 0;
        engine::Touch* touch = nullptr;
        engine::Event* event = nullptr;

        // The ref as T, or null when it is not one.
        template <typename T> T* getRef() const { return dynamic_cast<T*>(ref); }
    };
    using EventCallback = std::function<void(const _EventParams&)>;
    using kDate = UtilSet::kDate;

    static CommonHelper* getInstance();

    // Covers the running scene's visible area with an invisible layer that takes every touch starting on
    // it; while a transition runs, the scene it brings in. Nothing when there is no scene or it is already
    // locked.
    void lockScreen();
    // Removes that scene's lock layer, whoever made it.
    void unlockScreen();

    // Runs the callback once after the delay: as an action of the node (stopped with it), or without a
    // node on the director's scheduler (paused while the director is). Returns the scheduler key.
    std::string delayInvoked(float delay, const std::function<void()>& callback, engine::Node* node);

    // Size and centre of the visible area, anchored at its middle.
    void setLayerColorCenterOfScreen(engine::LayerColor* layer);
    // True for null; otherwise the node and all its ancestors must be visible.
    bool isAncestorsVisible(engine::Node* node);
    // A colour layer whose middle sits on the rectangle's origin until the caller moves its anchor.
    engine::LayerColor* createLayerColor(const engine::Rect& rect, const engine::Color4B& color);

    // Touch binding: a one-by-one listener on the node's scene-graph priority that takes touches starting
    // inside the node's bounding box while the node and its ancestors are visible. With `move` the node
    // follows the finger. The callback may be empty.
    void setNodeEvent(engine::Node* node, bool move, const EventCallback& callback, bool swallow);
    void addNodeEvent(engine::Node* node, const EventCallback& callback, bool swallow = true);
    void addNodeMoveEvent(engine::Node* node, const EventCallback& callback);

    // 36 random letters with dashes at 8, 13, 18 and 23.
    std::string randomUUID(bool lowerCase);

    // Widgets.
    engine::ui::Widget* findViewByName(engine::Node* root, const std::string& name,
                                       const engine::ui::Widget::TouchEventCallback& callback = nullptr);
    // The named widget under `widget` gets the callback as its touch listener.
    void addWidgetEvent(engine::ui::Widget* widget, const std::string& name,
                        const engine::ui::Widget::TouchEventCallback& callback);
    engine::ui::Widget* loadWidgetFromJson(const std::string& path);
    void setWidgetsEvent(engine::Node* root, const engine::ui::Widget::TouchEventCallback& callback);
    void setButtonsEvent(engine::Node* root, const engine::ui::Widget::TouchEventCallback& callback);
    // Sides given as kMarginKeep stay as they are.
    void widgetMarginTo(engine::ui::Widget* widget, float left, float top, float right, float bottom);
    void widgetMarginBy(engine::ui::Widget* widget, float left, float top, float right, float bottom);
    // Shifts the margins by the delta and returns the move that shows it, for the caller to run; with a
    // duration of 0 the widget is moved at once and the delta is reset to zero.
    engine::FiniteTimeAction* widgetMoveBy(engine::ui::Widget* widget, float duration, engine::Vec2& delta);

    // Nodes.
    void setPositionBy(engine::Node* node, float dx, float dy);
    // The node's origin in world space with its unscaled content size.
    engine::Rect getNodeRect(engine::Node* node);
    bool isPointInNode(const engine::Vec2& point, engine::Node* node);

    // Armatures.
    // An invisible node over the bone's display, added to the parent and bound like addNodeEvent.
    void addBoneEvent(engine::Node* parent, engine::armature::Armature* armature, const std::string& boneName,
                      const EventCallback& callback);
    // Shows the sprite's picture as the bone's display 0; false when there is no such bone.
    bool changeBoneSkin(engine::armature::Armature* armature, const std::string& boneName,
                        engine::Sprite* sprite);
    bool changeBoneSkin(engine::armature::Armature* armature, const std::string& boneName,
                        const std::string& imagePath);
    void hideBone(engine::armature::Armature* armature, const std::string& boneName);
    void showBone(engine::armature::Armature* armature, const std::string& boneName);
    bool isTouchInBone(engine::armature::Bone* bone, const engine::Vec2& point);
    // Plays the movements one after another; the names end at kSequenceEnd (or at the last one given).
    template <typename... Names>
    void sequenceAniamtions(engine::armature::Armature* armature, const std::string& first,
                            const Names&... more) {
        std::vector<std::string> names{first, std::string(more)...};
        playSequence(armature, names);
    }
    void setBonesBlendFuncAlpha(engine::armature::Armature* armature);
    // The node becomes display 0 of the bone, offset so that it scales about the bone's setup origin.
    void changeSkinWithScale(engine::armature::Armature* armature, const std::string& boneName,
                             engine::Node* node, float scale);

    // Images.
    // A new sprite showing the sprite drawn at that scale.
    engine::Sprite* getScaleSprite(engine::Sprite* sprite, float scale);
    // The nodes drawn centred into a render texture of the size, scaled to fill it (or at scale 1 when
    // keepScale is set); every node gets its scale, anchor, position and anchor flag back.
    engine::RenderTexture* captureScreen(const std::vector<engine::Node*>& nodes, const engine::Size& size,
                                         bool keepScale);

    // Debugging aids, active only in debug mode.
    void setDebugModel(bool debug) { _debugModel = debug; }
    bool isDebugModel() const { return _debugModel; }
    // A draggable yellow rectangle that logs where it is.
    void debugRect(const engine::Rect& rect, engine::Node* node);
    // A yellow square at the point that runs the callback when tapped.
    void debugEnter(const engine::Vec2& point, engine::Node* node, const std::function<void()>& callback);
    // The node follows the finger and logs its position minus the offset.
    void debugPosition(engine::Node* node, const engine::Vec2& offset);
    // Two yellow squares on the node that lower and raise its scale by the step.
    void debugScale(engine::Node* node, float step);

    // Numbers, dates and text, as UtilSet has them.
    bool percentToDo(float percent);
    int randomI(int min, int max);
    float randomF(float min, float max, float digits);
    std::string getCurrentTimeFormat(const std::string& format);
    kDate currentTimeDate();
    int64_t currentTimeMillis();
    std::string currentTimeMillisString();
    std::string convertToDateFormat(const kDate& date, const std::string& format);
    kDate convertToDate(int64_t milliseconds, int hours);
    long absDay(const kDate& date);
    std::vector<std::string> split(const std::string& text, const std::string& delimiter);
    bool isiPhoneSystem() { return false; }
    bool isAndroidSystem() { return true; }
    std::string atos(int64_t value);
    // The text between the last character of `left` and the first character of `right` after it; empty
    // when either is missing or they are out of order.
    std::string splitEdges(const std::string& text, const std::string& left, const std::string& right);

private:
    CommonHelper() = default;
    void playSequence(engine::armature::Armature* armature, const std::vector<std::string>& names);

    bool _debugModel = false;
    // The movement playing and those still to come in a sequence.
    std::string _sequenceCurrent;
    std::vector<std::string> _sequence;
};
