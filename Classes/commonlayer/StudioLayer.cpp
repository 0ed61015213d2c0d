/*
 * Loads a layout, places it in the UI sub-layer and sends the touches of its buttons and check
 * boxes to handlers that subclasses override. A touch passes from the listener set at load time to
 * onClick or onCBClick, then to a stored functor or the virtual handler, and last to
 * playEffectByNode for the sound. The root, background and timeline pointers each hold a reference
 * that the destructor releases. They stay null until something is loaded, so code that uses them
 * has to allow for null.
 */
#include "commonlayer/StudioLayer.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/AudioComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CSLoader.h"
#include "manage/QKAudioUtil.h"
#include "manage/QKVisibleRect.h"

#include <functional>

using engine::Node;
using engine::Ref;
using engine::ui::Button;
using engine::ui::CheckBox;

namespace {
// The node and all its descendants, each before its children.
void forEachInTree(Node* node, const std::function<void(Node*)>& visit) {
    visit(node);
    for (Node* child : node->getChildren())
        forEachInTree(child, visit);
}

} // namespace

StudioLayer* StudioLayer::create(const std::string& path) {
    return engine::createAutoreleasedWith(new (std::nothrow) StudioLayer(),
                                          [&](StudioLayer* layer) { return layer->initWithFile(path); });
}

StudioLayer* StudioLayer::createWithCSB(const std::string& path) {
    return engine::createAutoreleasedWith(new (std::nothrow) StudioLayer(),
                                          [&](StudioLayer* layer) { return layer->initWithCSBFile(path); });
}

StudioLayer::~StudioLayer() {
    engine::safeRelease(_actionTimeline);
    engine::safeRelease(_background);
    engine::safeRelease(_root);
}

bool StudioLayer::initWithCSBFile(const std::string& path) {
    // The base init comes first because it makes the sub-layers; without them addToUILayer would
    // only log and drop the root.
    if (!WQLayer::init())
        return false;
    Node* root = engine::ui::CSLoader::createNode(path);
    if (!root) {
        engine::log("StudioLayer: layout \"%s\" did not load; the screen stays empty", path.c_str());
        // Success here leaves _root and _actionTimeline null, so a subclass that goes on with its
        // own init cannot take true to mean that the layout is there.
        return true;
    }
    engine::assignRetained(_root, root);
    // Percentages and edge margins of the layout follow the visible area.
    root->setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::ui::Helper::doLayout(root);
    addToUILayer(root, 100, 0);
    // The empty functor selects listeners that call the virtual onClick and onCBClick at touch
    // time. A subclass therefore gets its own handlers even though the routing is set up during
    // init.
    setClickForBtns(root, nullptr);
    setClickForCheckBoxs(root, nullptr);
    if (engine::ui::ActionTimeline* timeline = engine::ui::CSLoader::createTimeline(path)) {
        // The layer's own reference keeps the timeline valid for later play calls, independent of
        // the action running on the root.
        engine::assignRetained(_actionTimeline, timeline);
        root->runAction(timeline);
    }
    return true;
}

bool StudioLayer::initWithFile(const std::string& path) {
    if (!WQLayer::init())
        return false;
    Node* root = engine::ui::CSLoader::createNode(path);
    if (!root) {
        engine::log("StudioLayer: layout \"%s\" did not load; the screen stays empty", path.c_str());
        return true;
    }
    engine::assignRetained(_root, root);
    addToUILayer(root, 100, 0);
    return true;
}

void StudioLayer::setBackground(const std::string& path) {
    if (_background) {
        // Only the picture is exchanged, so the sprite keeps its place and its reference, and
        // getBackground returns the same pointer as before.
        _background->setTexture(path);
        return;
    }
    engine::Sprite* sprite = engine::Sprite::create(path);
    if (!sprite) {
        engine::log("StudioLayer::setBackground: \"%s\" cannot be shown", path.c_str());
        return;
    }
    engine::assignRetained(_background, sprite);
    QKVisibleRect::setPositionAdapted(sprite, 320, 480, BORDER_CENTER, BORDER_CENTER);
    addToBgLayer(sprite, 0, 0);
}

void StudioLayer::setClickForBtns(Node* node, const ButtonClickFunc& func) {
    if (!node)
        return;
    // The functor is chosen once, before the walk, and the same one goes to each button found. A
    // functor given here bypasses onClick, and with it _buttonClickFunc and the button's sound.
    const ButtonClickFunc listener =
        func ? func : [this](Ref* sender, TouchType type) { onClick(sender, type); };
    forEachInTree(node, [&](Node* each) {
        if (auto* button = dynamic_cast<Button*>(each))
            button->addTouchEventListener(listener);
    });
}

void StudioLayer::setClickForCheckBoxs(Node* node, const CheckBoxClickFunc& func) {
    if (!node)
        return;
    const CheckBoxClickFunc listener =
        func ? func : [this](Ref* sender, CheckBoxType type) { onCBClick(sender, type); };
    forEachInTree(node, [&](Node* each) {
        if (auto* box = dynamic_cast<CheckBox*>(each))
            box->addEventListener(listener);
    });
}

void StudioLayer::onClick(Ref* sender, TouchType type) {
    // The handler may take the layer or the sender off the scene.
    const engine::RefPtr<Ref> holdLayer(this);
    const engine::RefPtr<Ref> holdSender(sender);
    if (_buttonClickFunc)
        _buttonClickFunc(sender, type);
    else
        onButtonClick(sender, type);
    // The handler hears all touch phases, but the sound waits for the end, so one tap plays it
    // once. It comes after the handler, when the sender may already be off the scene; holdSender
    // keeps its name readable.
    if (type == TouchType::ENDED) {
        if (auto* node = dynamic_cast<Node*>(sender))
            playEffectByNode(node);
    }
}

void StudioLayer::onCBClick(Ref* sender, CheckBoxType type) {
    // The handler may take the layer or the sender off the scene.
    const engine::RefPtr<Ref> holdLayer(this);
    const engine::RefPtr<Ref> holdSender(sender);
    if (_checkBoxClickFunc)
        _checkBoxClickFunc(sender, type);
    else
        onCheckBoxClick(sender, type);
    if (auto* node = dynamic_cast<Node*>(sender))
        playEffectByNode(node);
}

void StudioLayer::onButtonClick(Ref*, TouchType) {
    engine::log("do something here...");
}

void StudioLayer::onCheckBoxClick(Ref*, CheckBoxType) {
    engine::log("do something here...");
}

void StudioLayer::playEffectByNode(Node* node) {
    if (!node)
        return;
    // The name serves twice: for a button "btn_home", a node "btn_home_Audio" is looked up in its
    // tree, and on that node a component also called "btn_home_Audio".
    const std::string name = node->getName() + "_Audio";
    Node* holder = engine::ui::findNodeByName(node, name);
    if (!holder)
        return;
    auto* sound = dynamic_cast<engine::ui::AudioComponent*>(holder->getComponent(name));
    // The audio state is read after the click handler has run, so a change made by that handler
    // already counts for this sound.
    if (sound && QKAudioUtil::getInstance()->getAudioState())
        sound->playEffect();
}

void StudioLayer::setMusicClick(const std::string& name) {
    setMusicClick(name, "");
}

void StudioLayer::setMusicClick(const std::string& name, const std::string& sound) {
    auto* box = findViewByName<CheckBox>(_root, name);
    if (!box) {
        engine::log("StudioLayer::setMusicClick: no check box \"%s\"", name.c_str());
        return;
    }
    // The sound name is captured by value because the parameter is gone by the time of a tap. This
    // listener does not go through onCBClick, so it plays the given sound and not the box's
    // "_Audio" one.
    box->addEventListener([sound](Ref*, CheckBoxType) {
        QKAudioUtil::getInstance()->switchAllAudio();
        if (!sound.empty())
            QKAudioUtil::getInstance()->playEffect(sound);
    });
    box->setSelected(!QKAudioUtil::getInstance()->getAudioState());
}

// Unlike setClickForBtns, this does not descend: a button inside a panel under the node is left
// alone, while the panel itself gets the functor if it is a widget.
void StudioLayer::setBtnClickCall(Node* node, const engine::ui::Widget::TouchEventCallback& func) {
    if (!node)
        return;
    for (Node* child : node->getChildren()) {
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(child))
            widget->addTouchEventListener(func);
    }
}
