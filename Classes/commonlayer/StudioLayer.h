// A screen built from a layout document: the layout's root sized to the visible area in the UI sub-layer, its
// timeline running on the root (the scenes play "in", "out", "standby" ... through getActionTimeLine()), an
// optional background picture, and every button and check box of the layout routed to onButtonClick and
// onCheckBoxClick, each followed by the sound of its "<name>_Audio" node.
#pragma once

#include "commonlayer/WQLayer.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
namespace ui {
class ActionTimeline;
}
} // namespace engine

class StudioLayer : public WQLayer {
public:
    using TouchType = engine::ui::Widget::TouchEventType;
    using CheckBoxType = engine::ui::CheckBox::EventType;
    using ButtonClickFunc = std::function<void(engine::Ref* sender, TouchType type)>;
    using CheckBoxClickFunc = std::function<void(engine::Ref* sender, CheckBoxType type)>;

    // With a layout document read by initWithFile; null when the layer cannot be made.
    static StudioLayer* create(const std::string& path);
    // With a layout document and its timeline, read by initWithCSBFile.
    static StudioLayer* createWithCSB(const std::string& path);
    ~StudioLayer() override;

    // Also succeeds when the document does not load (logged): the layer then stays empty.
    virtual bool initWithCSBFile(const std::string& path);
    // The layout only: no timeline, no routing.
    virtual bool initWithFile(const std::string& path);

    // The first call places the picture at the centre of the visible area in the background sub-layer; later
    // calls only change its picture.
    void setBackground(const std::string& path);

    // Every button under the node (the node included) reports its touches to the functor, or to onClick when
    // the functor is empty.
    void setClickForBtns(engine::Node* node, const ButtonClickFunc& func);
    // The same for check boxes and onCBClick.
    void setClickForCheckBoxs(engine::Node* node, const CheckBoxClickFunc& func);

    // The click functor, else onButtonClick; then the button's sound on touch end.
    virtual void onClick(engine::Ref* sender, TouchType type);
    // The check-box functor, else onCheckBoxClick; then the box's sound on every event.
    virtual void onCBClick(engine::Ref* sender, CheckBoxType type);
    virtual void onButtonClick(engine::Ref* sender, TouchType type);
    virtual void onCheckBoxClick(engine::Ref* sender, CheckBoxType type);

    // Plays the sound of the node "<name>_Audio" in the node's tree, when the audio settings allow layout
    // sounds; nothing when there is no such node or it carries no sound of that name.
    void playEffectByNode(engine::Node* node);

    engine::ui::ActionTimeline* getActionTimeLine() const { return _actionTimeline; }
    engine::Node* getRootNode() const { return _root; }
    engine::Sprite* getBackground() const { return _background; }

    // The first node of that name under the root (the root included) when it is a T, else null. A non-empty
    // functor becomes its touch listener. For T = Node any node is found, and the functor is given to it only
    // when it is a widget.
    template <typename T>
    static T* findViewByName(engine::Node* root, const std::string& name,
                             const engine::ui::Widget::TouchEventCallback& func = nullptr);

    // The check box of that name toggles the master audio switch (then plays `sound`, when given) and is
    // shown selected while the layout sounds are off.
    void setMusicClick(const std::string& name);
    void setMusicClick(const std::string& name, const std::string& sound);
    // The functor becomes the touch listener of every widget directly under the node.
    void setBtnClickCall(engine::Node* node, const engine::ui::Widget::TouchEventCallback& func);

protected:
    StudioLayer() = default;

    ButtonClickFunc _buttonClickFunc;
    CheckBoxClickFunc _checkBoxClickFunc;
    engine::Node* _root = nullptr;
    engine::Sprite* _background = nullptr;
    engine::ui::ActionTimeline* _actionTimeline = nullptr;
};

template <typename T>
T* StudioLayer::findViewByName(engine::Node* root, const std::string& name,
                               const engine::ui::Widget::TouchEventCallback& func) {
    auto* view = dynamic_cast<T*>(engine::ui::findNodeByName(root, name));
    if (view && func) {
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(view))
            widget->addTouchEventListener(func);
    }
    return view;
}
