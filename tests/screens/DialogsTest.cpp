// The kit's two confirmation dialogs, opened and answered by scripted taps on their buttons.
#include "ScreenFixture.h"

#include "myComponent/Dialog.h"
#include "myComponent/PopDialog.h"

#include "engine/platform/FileUtils.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using engine::Node;
using engine::Vec2;

namespace {
// Reaches the answer step directly, as a layout with a third button would.
class ProbeDialog : public Dialog {
public:
    static ProbeDialog* create() { return engine::createAutoreleased<ProbeDialog>(); }
    using Dialog::dialogCallback;

protected:
    // Gives the factory access to what ProbeDialog inherits as protected members of Dialog.
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);
};

// The fixture is itself the callback, so answers arrive in the answers vector in the order they
// were given.
class DialogsTest : public ScreenFixture, public DialogCallback {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::FileUtils::getInstance()->addSearchPath("studio/");
    }

    void onDialogYes(Dialog* dialog) override {
        // The dialog still counts as the open one while its callback runs, so the handler may ask
        // for it.
        EXPECT_EQ(dialog, Dialog::getOpenDialog());
        answers.push_back("yes");
    }
    void onDialogNo(Dialog*) override { answers.push_back("no"); }

    // The tests use it with 200, the order at which the dialogs are added, so the result is the
    // number of dialogs in the scene.
    int childrenAt(int z) const {
        int count = 0;
        for (Node* child : scene->getChildren())
            count += child->getLocalZOrder() == z ? 1 : 0;
        return count;
    }

    std::vector<std::string> answers;
};

TEST_F(DialogsTest, ADialogOpensOnceAnswersOnceAndLeaves) {
    Dialog* dialog = Dialog::showDialog(scene, this, DIALOG_TYPE_EXIT, "");
    ASSERT_NE(dialog, nullptr);
    // While a dialog is open, a second request gets that same dialog back. Its type is ignored
    // too: the text checked below is still the question for exit.
    EXPECT_EQ(Dialog::showDialog(scene, this, DIALOG_TYPE_BACK, ""), dialog);
    EXPECT_EQ(childrenAt(200), 1);
    EXPECT_EQ(dialog->getContentText(), "Are you sure you want to exit this game?");
    harness->step();

    // While it comes in, yes is not taken; every touch stops at the dialog.
    harness->tap(centreOf(dialog, "btn_yes"));
    harness->tap(Vec2(20, 20));
    EXPECT_EQ(touchesOnScene, 0);
    harness->runFor(0.5);
    EXPECT_TRUE(answers.empty());
    // Both points are read while the dialog stands still and are kept, because the buttons are on
    // their way out or gone for the later taps.
    const Vec2 yes = centreOf(dialog, "btn_yes");
    const Vec2 no = centreOf(dialog, "btn_no");

    harness->tap(yes);
    // The yes before it has settled the answer, so this press must not add a no.
    harness->tap(no);
    // A single sound although showDialog was called twice, as the second call opened nothing.
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"sounds/tools/slide_in.mp3"});
    harness->runFor(0.5);
    // By now the dialog no longer stops touches, so this tap falls through to the scene and is the
    // first of the two counted below.
    harness->tap(no);
    harness->runFor(0.5);
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
    EXPECT_EQ(Dialog::getOpenDialog(), nullptr);
    EXPECT_EQ(childrenAt(200), 0);
    harness->tap(Vec2(20, 20));
    EXPECT_EQ(touchesOnScene, 2) << "the tap after the answer, and the late tap on no";

    // The next one answers no.
    answers.clear();
    Dialog* next = Dialog::showDialog(scene, this, DIALOG_TYPE_MAP, "");
    ASSERT_NE(next, nullptr);
    harness->runFor(0.5);
    harness->tap(centreOf(next, "btn_no"));
    harness->runFor(0.6);
    EXPECT_EQ(answers, std::vector<std::string>{"no"});
}

TEST_F(DialogsTest, EachTypeAsksItsQuestion) {
    struct Case {
        int type;
        const char* text;
    };
    const Case cases[] = {
        {DIALOG_TYPE_BACK, "Are you sure you want to go back? Your current progress will be lost."},
        {DIALOG_TYPE_MAIN_MENU,
         "Are you sure you want to return to the main menu? Your current progress will be lost."},
        {DIALOG_TYPE_MAP, "Are you sure you want to return to the map? Your current progress will be lost."},
        {DIALOG_TYPE_EXIT, "Are you sure you want to exit this game?"},
        {DIALOG_TYPE_CUSTOM, "Paint the nails?"},
    };
    // A null callback is allowed. The dialog then just closes on an answer.
    Dialog* dialog = Dialog::showDialog(scene, nullptr, DIALOG_TYPE_BACK, "");
    ASSERT_NE(dialog, nullptr);
    for (const Case& c : cases) {
        // The text is passed for every type, but the custom one alone uses it. The other types
        // keep their fixed questions.
        dialog->setDialogType(c.type, "Paint the nails?");
        EXPECT_EQ(dialog->getFuncType(), c.type);
        EXPECT_EQ(dialog->getContentText(), c.text) << c.type;
    }
    // An unknown type is stored but leaves the text as it was. The custom case comes last in the
    // table, so its text is the one still there.
    dialog->setDialogType(999, "ignored");
    EXPECT_EQ(dialog->getContentText(), "Paint the nails?");
    EXPECT_EQ(dialog->getFuncType(), 999);

    // Without a callback an answer still closes it.
    harness->runFor(0.5);
    harness->tap(centreOf(dialog, "btn_yes"));
    harness->runFor(0.6);
    EXPECT_EQ(Dialog::getOpenDialog(), nullptr);
}

TEST_F(DialogsTest, AnUnknownButtonIsLoggedAndTheDialogStays) {
    ProbeDialog* dialog = ProbeDialog::create();
    ASSERT_NE(dialog, nullptr);
    scene->addChild(dialog);
    dialog->setCallback(this);
    // A name that is neither yes nor no is logged. No answer is given and the dialog stays in the
    // scene, so the user can still press a proper button.
    dialog->dialogCallback("btn_maybe");
    EXPECT_TRUE(harness->logs().contains("==== undefine dialog button btn_maybe ===="));
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(dialog->getParent(), scene);
}

TEST_F(DialogsTest, ADialogThatGoesWithItsParentLetsTheNextOneOpen) {
    Node* panel = Node::create();
    scene->addChild(panel);
    ASSERT_NE(Dialog::showDialog(panel, this, DIALOG_TYPE_BACK, ""), nullptr);
    // The dialog goes without an answer here. The record of the open dialog has to be cleared on
    // this way too, or no further one could open.
    panel->removeFromParent();
    harness->step();
    EXPECT_EQ(Dialog::getOpenDialog(), nullptr);
    Dialog* next = Dialog::showDialog(scene, this, DIALOG_TYPE_BACK, "");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getParent(), scene);
    // The open dialog is returned before the parent is looked at, so a null parent does no harm
    // while one is open.
    EXPECT_EQ(Dialog::showDialog(nullptr, this, DIALOG_TYPE_BACK, ""), next);
}

TEST_F(DialogsTest, APopDialogGrowsFromTheDesignCentreWithoutAnOriginAndShrinksBackThere) {
    int yes = 0;
    int no = 0;
    PopDialog::showInNode(
        scene, "Ready?", nullptr, [&] { ++yes; }, [&] { ++no; }, "");
    PopDialog* dialog = PopDialog::m_pPopDialog;
    ASSERT_NE(dialog, nullptr);
    // The second request is dropped whole: the dialog, its text and its callbacks stay those of
    // the first.
    PopDialog::showInNode(scene, "Again?", nullptr, nullptr, nullptr, "");
    EXPECT_EQ(PopDialog::m_pPopDialog, dialog);
    EXPECT_EQ(childrenAt(200), 1);

    // The stage is taller than the design area, so the design point (320, 480) has to be converted
    // to find the centre in the world.
    const Vec2 centre = QKVisibleRect::getPosition(320, 480, BORDER_CENTER, BORDER_CENTER);
    EXPECT_NEAR(QKVisibleRect::getDesignOffset().y, 88.89f, 0.01f);
    Node* box = engine::ui::findNodeByName(dialog, "minigame1_abs");
    Node* bg = engine::ui::findNodeByName(dialog, "minigame1_bg");
    auto* text = dynamic_cast<engine::ui::Text*>(engine::ui::findNodeByName(dialog, "popup_text"));
    ASSERT_TRUE(box && bg && text);
    EXPECT_EQ(text->getString(), "Ready?");
    EXPECT_FALSE(dialog->onBackKeyDown()) << "the back key passes on";
    EXPECT_EQ(dialog->getOriginPos(), centre);
    EXPECT_EQ(box->convertToWorldSpaceAR(Vec2::ZERO), centre);
    // The way in starts with the box at size 0 on the origin and the background clear. Both are
    // checked before a frame runs.
    EXPECT_FLOAT_EQ(box->getScale(), 0);
    EXPECT_EQ(bg->getOpacity(), 0);
    harness->runFor(0.65);
    // The box comes to rest at 0.9, not at 1, and its middle has not moved while growing.
    EXPECT_FLOAT_EQ(box->getScale(), 0.9f);
    EXPECT_EQ(bg->getOpacity(), 255);
    EXPECT_EQ(box->convertToWorldSpaceAR(Vec2::ZERO), centre);

    harness->tap(centreOf(dialog, "popup_btn_no"));
    // The no has already begun the way out, so this press finds the dialog closing and is dropped.
    harness->tap(centreOf(dialog, "popup_btn_yes"));
    harness->step();
    EXPECT_LT(bg->getOpacity(), 255);
    harness->runFor(0.3);
    EXPECT_EQ(bg->getOpacity(), 0);
    // The dialog is removed during the next wait. Holding the box keeps it readable, so its final
    // scale can be checked.
    engine::RefPtr<Node> heldBox(box);
    harness->runFor(0.4);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0) << "the second press during the way out is not an answer";
    EXPECT_FLOAT_EQ(box->getScale(), 0);
    EXPECT_EQ(PopDialog::m_pPopDialog, nullptr);
    EXPECT_EQ(childrenAt(200), 0);
}

TEST_F(DialogsTest, APopDialogGrowsFromItsOriginNodeAndAnswersYes) {
    Node* button = Node::create();
    button->setContentSize(engine::Size(60, 40));
    button->setPosition(Vec2(100, 200));
    scene->addChild(button);
    int yes = 0;
    PopDialog::showInNode(
        scene, "Save?", button, [&] { ++yes; }, nullptr, "");
    PopDialog* dialog = PopDialog::m_pPopDialog;
    ASSERT_NE(dialog, nullptr);
    Node* box = engine::ui::findNodeByName(dialog, "minigame1_abs");
    // The origin is the middle of the button, not its position. A plain node is anchored at its
    // lower left corner, so (100, 200) plus half of 60 x 40 gives (130, 220).
    EXPECT_EQ(dialog->getOriginPos(), Vec2(130, 220));
    EXPECT_EQ(box->convertToWorldSpaceAR(Vec2::ZERO), Vec2(130, 220));
    harness->runFor(0.65);
    harness->tap(centreOf(dialog, "popup_btn_yes"));
    harness->runFor(0.1);
    // Yes is pressed twice, the second time 0.1 seconds into the way out, and must be counted
    // once.
    harness->tap(centreOf(dialog, "popup_btn_yes"));
    engine::RefPtr<Node> heldBox(box);
    harness->runFor(0.6);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(box->convertToWorldSpaceAR(Vec2::ZERO), Vec2(130, 220));

    // Cleared at once, and a missing layout opens nothing.
    PopDialog::showInNode(scene, "Again?", nullptr, nullptr, nullptr, "");
    ASSERT_NE(PopDialog::m_pPopDialog, nullptr);
    // Removes the dialog without the way out: the pointer and the scene are checked with no frame
    // in between.
    PopDialog::clearDialog();
    EXPECT_EQ(PopDialog::m_pPopDialog, nullptr);
    EXPECT_EQ(childrenAt(200), 0);
    EXPECT_EQ(PopDialog::create("studio/missing.csb", nullptr), nullptr);
    // Unlike the path before it, this layout is refused for its content: the log names the node it
    // lacks. In both cases create returns null.
    EXPECT_EQ(PopDialog::create("studio/popup_0.csb", nullptr), nullptr);
    EXPECT_TRUE(harness->logs().contains("lacks \"popup_text\""));
}
} // namespace
