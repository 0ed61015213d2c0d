/*
 * Opens, animates and closes a single question dialog. showInNode creates it, adds it to the
 * parent, stores the callbacks and starts dialogShow; a released button leads through
 * onButtonClick to dialogClose, which plays the way out, runs the answer and removes the dialog.
 * m_pPopDialog marks the open one without owning it, so each way out has to clear it: the end of
 * dialogClose, clearDialog and the destructor.
 */
#include "myComponent/PopDialog.h"

#include "manage/QKVisibleRect.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"

using engine::Node;
using engine::Vec2;

namespace {
constexpr const char* kDefaultLayout = "popup_1.csb";
constexpr int kDialogZOrder = 200;
// Box and fade run one after the other, so opening and closing take 0.6 seconds each.
constexpr float kBoxSeconds = 0.4f;
constexpr float kFadeSeconds = 0.2f;

// The centre of the design area in the visible area.
Vec2 designCentre() {
    return QKVisibleRect::getPosition(320, 480, BORDER_CENTER, BORDER_CENTER);
}
} // namespace

PopDialog* PopDialog::m_pPopDialog = nullptr;

void PopDialog::showInNode(Node* parent, const std::string& text, Node* origin, const Callback& yes,
                           const Callback& no, const std::string& layoutPath) {
    if (m_pPopDialog)
        return;
    if (!parent) {
        engine::log("PopDialog::showInNode: no parent to show the dialog on");
        return;
    }
    PopDialog* dialog = create(layoutPath, origin);
    if (!dialog)
        return;
    // Must come before dialogShow, which converts world points into the box's parent space and so
    // needs the dialog in its place in the tree.
    parent->addChild(dialog, kDialogZOrder);
    dialog->setYesBtnCall(yes);
    dialog->setNoBtnCall(no);
    m_pPopDialog = dialog;
    dialog->dialogShow(text);
}

PopDialog* PopDialog::create(const std::string& layoutPath, Node* origin) {
    return engine::createAutoreleased<PopDialog>(layoutPath, origin);
}

void PopDialog::clearDialog() {
    PopDialog* open = m_pPopDialog;
    // Cleared before the removal, which may destroy the dialog.
    m_pPopDialog = nullptr;
    if (open)
        open->removeFromParent();
}

PopDialog::~PopDialog() {
    // Gone with its scene while open: the next dialog must be able to open.
    if (m_pPopDialog == this)
        m_pPopDialog = nullptr;
}

bool PopDialog::init(const std::string& layoutPath, Node* origin) {
    const std::string path = layoutPath.empty() ? kDefaultLayout : layoutPath;
    if (!StudioLayer::initWithCSBFile(path) || !_root)
        return false;
    _text = findViewByName<engine::ui::Text>(_root, "popup_text");
    _bg = findViewByName<Node>(_root, "minigame1_bg");
    _box = findViewByName<Node>(_root, "minigame1_abs");
    if (!_text || !_bg || !_box) {
        engine::log("PopDialog: \"%s\" lacks \"popup_text\", \"minigame1_bg\" or \"minigame1_abs\"",
                    path.c_str());
        return false;
    }
    if (origin) {
        const engine::Size size = origin->getContentSize();
        // The origin's centre is taken once, in world space; the box returns to this place even if
        // the node has moved since.
        _originPos = origin->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    } else {
        _originPos = designCentre();
    }
    // Position and scale must both refer to the box's centre, or it would not grow out of the
    // origin point.
    _box->setIgnoreAnchorPointForPosition(false);
    _box->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

Vec2 PopDialog::inBoxParent(const Vec2& world) const {
    Node* parent = _box->getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

void PopDialog::dialogShow(const std::string& text) {
    setVisible(true);
    _text->setString(text);
    // The start values are set before the actions run, so the finished dialog does not flash up
    // first.
    _bg->setOpacity(0);
    _box->setScale(0);
    _box->setPosition(inBoxParent(_originPos));
    // The dialog itself runs the sequence, and TargetedAction passes each part to the box or the
    // background; stopAllActions on the dialog thus stops them all. The box overshoots its final
    // scale of 0.9 a little and settles back.
    runAction(engine::Sequence::create(
        engine::TargetedAction::create(
            _box,
            engine::Spawn::create(
                engine::EaseBackOut::create(engine::MoveTo::create(kBoxSeconds, inBoxParent(designCentre()))),
                engine::EaseBackOut::create(engine::ScaleTo::create(kBoxSeconds, 0.9f)))),
        engine::TargetedAction::create(_bg, engine::FadeIn::create(kFadeSeconds))));
}

void PopDialog::onButtonClick(engine::Ref* sender, TouchType type) {
    // Other touch phases are ignored, so one press gives one answer.
    if (type != TouchType::ENDED)
        return;
    auto* node = dynamic_cast<Node*>(sender);
    const std::string name = node ? node->getName() : "";
    if (name == "popup_btn_yes")
        dialogClose(true);
    else if (name == "popup_btn_no")
        dialogClose(false);
}

void PopDialog::dialogClose(bool yes) {
    // A second press during the way out would answer twice.
    if (_closing)
        return;
    _closing = true;
    // An answer during the opening ends that sequence; otherwise both would move and scale the box
    // at once.
    stopAllActions();
    runAction(engine::Sequence::create(
        engine::TargetedAction::create(_bg, engine::FadeOut::create(kFadeSeconds)),
        engine::TargetedAction::create(
            _box, engine::Spawn::create(engine::EaseBackIn::create(
                                            engine::MoveTo::create(kBoxSeconds, inBoxParent(_originPos))),
                                        engine::EaseBackIn::create(engine::ScaleTo::create(kBoxSeconds, 0)))),
        engine::CallFunc::create([this, yes] {
            // The answer may take the parent away; the dialog stays alive to the end of the frame.
            retain();
            autorelease();
            // A copy, so the running callback survives if the answer sets new ones on this dialog.
            const Callback answer = yes ? _onYes : _onNo;
            if (answer)
                answer();
            // The answer may have called clearDialog and opened another dialog; the pointer is
            // then that one's and must stay.
            if (m_pPopDialog == this)
                m_pPopDialog = nullptr;
            removeFromParent();
        })));
}
