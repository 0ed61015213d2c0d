/*
 * Shows a yes/no question from a studio layout and passes the answer to a callback object.
 * showDialog() creates the dialog, attaches it to the parent and fills in the text, while init()
 * loads the layout, checks its parts and starts the "in" animation. A press runs through
 * onClick(), which locks the buttons and plays "out"; the last frame of that animation calls
 * dialogCallback(), which answers and removes the dialog. The file-wide pointer gOpenDialog is
 * what limits showDialog() to one dialog at a time.
 */
#include "myComponent/Dialog.h"

#include "manage/QKAudioUtil.h"

#include "engine/base/Log.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"

using engine::Node;

namespace {
constexpr const char* kLayout = "studio/ui/popup.csb";
constexpr const char* kCloseSound = "sounds/tools/slide_in.mp3";
constexpr int kDialogZOrder = 200;
constexpr int kLayoutZOrder = 10;

// Does not own the dialog, whose parent keeps it alive. It is set only in showDialog() and cleared
// when the dialog has answered or is destroyed.
Dialog* gOpenDialog = nullptr;

const char* questionOf(int type) {
    switch (type) {
    case DIALOG_TYPE_BACK:
        return "Are you sure you want to go back? Your current progress will be lost.";
    case DIALOG_TYPE_MAIN_MENU:
        return "Are you sure you want to return to the main menu? Your current progress will be lost.";
    case DIALOG_TYPE_MAP:
        return "Are you sure you want to return to the map? Your current progress will be lost.";
    case DIALOG_TYPE_EXIT:
        return "Are you sure you want to exit this game?";
    // Null covers the custom type as well as unknown values, and setDialogType() leaves the text
    // alone when it gets null.
    default:
        return nullptr;
    }
}
} // namespace

Dialog* Dialog::showDialog(Node* parent, DialogCallback* callback, int type, const std::string& text) {
    // The new callback, type and text are ignored in this case: the caller gets the open dialog
    // with its first question and first callback unchanged.
    if (gOpenDialog)
        return gOpenDialog;
    if (!parent) {
        engine::log("Dialog::showDialog: no parent to show the dialog on");
        return nullptr;
    }
    Dialog* dialog = create();
    if (!dialog)
        return nullptr;
    parent->addChild(dialog, kDialogZOrder);
    dialog->setCallback(callback);
    dialog->setDialogType(type, text);
    gOpenDialog = dialog;
    return dialog;
}

Dialog* Dialog::getOpenDialog() {
    return gOpenDialog;
}

Dialog* Dialog::create() {
    return engine::createAutoreleased<Dialog>();
}

Dialog::~Dialog() {
    // Gone with its scene while open: the next dialog must not answer with this one.
    if (gOpenDialog == this)
        gOpenDialog = nullptr;
}

bool Dialog::init() {
    if (!Layer::init())
        return false;
    Node* root = engine::ui::CSLoader::createNode(kLayout);
    if (!root)
        return false;
    _yes = dynamic_cast<engine::ui::Button*>(engine::ui::findNodeByName(root, "btn_yes"));
    _no = dynamic_cast<engine::ui::Button*>(engine::ui::findNodeByName(root, "btn_no"));
    _text = dynamic_cast<engine::ui::Text*>(engine::ui::findNodeByName(root, "text"));
    _timeline = engine::ui::CSLoader::createTimeline(kLayout);
    // A cast above gives null for a missing node as well as for one of the wrong class, so this
    // single test covers both. The other methods use these members without checking, which makes
    // it the guard for the whole class.
    if (!_yes || !_no || !_text || !_timeline || !_timeline->isAnimationInfoExists("in") ||
        !_timeline->isAnimationInfoExists("out")) {
        engine::log(
            "Dialog: \"%s\" lacks \"btn_yes\", \"btn_no\", \"text\" or the \"in\" and \"out\" animations",
            kLayout);
        return false;
    }
    // The size has to be set before doLayout(), which arranges the children for the root's current
    // size.
    root->setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::ui::Helper::doLayout(root);
    addChild(root, kLayoutZOrder);
    root->runAction(_timeline.get());

    const auto click = [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        onClick(sender, type);
    };
    _yes->addTouchEventListener(click);
    _no->addTouchEventListener(click);
    _yes->setTouchEnabled(false);
    _no->setTouchEnabled(true);
    _timeline->play("in", false);
    _timeline->setLastFrameCallFunc([this] {
        _timeline->clearLastFrameCallFunc();
        // A press may already have started the closing. Switching the buttons on again here would
        // undo the lock set in onClick().
        if (_closing)
            return;
        _yes->setTouchEnabled(true);
        _no->setTouchEnabled(true);
    });

    auto* modal = engine::EventListenerTouchOneByOne::create();
    modal->setSwallowTouches(true);
    // Accepts every touch offered to it, and with swallowing on, a touch taken here is not passed
    // on to listeners behind the dialog.
    modal->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    _touchListener.bind(this, modal);
    return true;
}

void Dialog::setDialogType(int type, const std::string& text) {
    setFuncType(type);
    if (type == DIALOG_TYPE_CUSTOM)
        setContentText(text);
    else if (const char* question = questionOf(type))
        setContentText(question);
}

void Dialog::setContentText(const std::string& text) {
    _text->setString(text);
}

std::string Dialog::getContentText() const {
    return _text->getString();
}

void Dialog::onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // Buttons also report the press, moves and cancels; only a completed click counts, and only
    // the first one.
    if (type != engine::ui::Widget::TouchEventType::ENDED || _closing)
        return;
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (!button)
        return;
    // Both buttons off: a press on the other one during "out" would answer twice.
    _closing = true;
    _yes->setTouchEnabled(false);
    _no->setTouchEnabled(false);
    QKAudioUtil::getInstance()->playEffect(kCloseSound);
    const std::string name = button->getName();
    _timeline->play("out", false);
    // The answer waits for the end of "out". The name is captured by value because onClick()'s
    // local variable is gone by then.
    _timeline->setLastFrameCallFunc([this, name] {
        _timeline->clearLastFrameCallFunc();
        dialogCallback(name);
    });
}

void Dialog::dialogCallback(const std::string& name) {
    if (name != "btn_yes" && name != "btn_no") {
        engine::log("==== undefine dialog button %s ====", name.c_str());
        return;
    }
    // The callback may take the parent away, and the timeline that called here is still stepping: the
    // dialog stays alive to the end of the frame.
    retain();
    autorelease();
    // The dialog is still attached and still counts as open while the callback runs, so a
    // showDialog() call made from inside it returns this dialog. A null callback simply skips the
    // answer, and the dialog closes as usual.
    if (_callback) {
        if (name == "btn_yes")
            _callback->onDialogYes(this);
        else
            _callback->onDialogNo(this);
    }
    // A dialog made directly through create() was never registered, so the pointer may be null or
    // belong to another dialog.
    if (gOpenDialog == this)
        gOpenDialog = nullptr;
    removeFromParent();
}
