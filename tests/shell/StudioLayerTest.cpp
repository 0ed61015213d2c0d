/*
 * Drives StudioLayer through real touches on a small layout and checks what reaches its click
 * handlers, the recorded sound effects and the scene tree. The fixture stores the layout as a
 * resource and opens a 720 x 1280 stage; stage() then loads a JournalStudio from it, whose
 * overridden handlers note each event in a journal. Comparing the journal with effects() shows
 * whether an event went through the layer's own routing, which also plays the layout's sound, or
 * to a functor that took its place.
 */
#include "commonlayer/StudioLayer.h"
#include "engine/tests/kit/Found.h"

#include "engine/app/Harness.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "manage/QKAudioUtil.h"
#include "manage/QKVisibleRect.h"

#include "engine/tests/kit/Pictures.h"
#include "engine/tests/kit/TempFolder.h"
#include "kit/ResourceStage.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Vec2;
using engine::ui::Button;
using engine::ui::CheckBox;

namespace {
// A button's sound is a child node named after it with "_Audio" added; btn_quiet has none, to
// cover the silent case. btn_music sits one level deeper, inside a plain node, so finding it needs
// a recursive walk. The tap points below repeat the positions given here and must change with
// them.
const char* const kLayout = R"({
  "version": 1,
  "root": {"kind": "node", "name": "root", "size": [640, 960], "children": [
    {"kind": "button", "name": "btn_play", "size": [100, 60], "anchor": [0.5, 0.5], "position": [320, 480],
     "children": [{"kind": "node", "name": "btn_play_Audio", "audio": {"file": "sounds/ui/button_play.mp3"}}]},
    {"kind": "button", "name": "btn_quiet", "size": [100, 60], "anchor": [0.5, 0.5], "position": [320, 800]},
    {"kind": "node", "name": "panel", "children": [
      {"kind": "checkbox", "name": "btn_music", "size": [80, 80], "anchor": [0.5, 0.5], "position": [320, 200],
       "children": [{"kind": "node", "name": "btn_music_Audio",
                     "audio": {"file": "sounds/ui/button_common.mp3"}}]}]},
    {"kind": "node", "name": "corner", "size": [10, 10], "anchor": [0, 0],
     "layout": {"margin": {"right": 20, "top": 30}}},
    {"kind": "text", "name": "label", "text": "hello", "position": [100, 100]}
  ]},
  "timeline": {"animations": [{"name": "in", "start": 0, "end": 30}],
               "tracks": [{"node": "corner", "property": "opacity",
                           "keyframes": [{"frame": 0, "value": 0}, {"frame": 30, "value": 255}]}]}
})";

const Vec2 kPlay(320, 480);
const Vec2 kQuiet(320, 800);
const Vec2 kMusic(320, 200);

// Records what reaches the overridable click handlers.
class JournalStudio : public StudioLayer {
public:
    // Two-step creation: autorelease follows only a successful init, because an object already in
    // the pool would be released again after the delete. A failed init deletes the layer and gives
    // null.
    static JournalStudio* create(const std::string& path) {
        auto* layer = new (std::nothrow) JournalStudio();
        if (layer && layer->initWithCSBFile(path)) {
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }
    // The base handler is not called, so its log line does not appear for this class. The number
    // is the touch type: 0 for began, 2 for ended, 3 for cancelled.
    void onButtonClick(engine::Ref* sender, TouchType type) override {
        journal.push_back(static_cast<engine::Node*>(sender)->getName() + " " +
                          std::to_string(static_cast<int>(type)));
    }
    // The word "box" keeps these entries apart from button entries, whose numbers mean something
    // else: here 0 is selected and 1 unselected.
    void onCheckBoxClick(engine::Ref* sender, CheckBoxType type) override {
        journal.push_back(static_cast<engine::Node*>(sender)->getName() + " box " +
                          std::to_string(static_cast<int>(type)));
    }
    std::vector<std::string> journal;
};

void writePicture(const std::string& path, int width, int height) {
    kit::writeSolidImage(path, width, height, engine::Color4B(200, 200, 200, 200));
}

// The harness, the scene and the resource folder come from ResourceStage.
class StudioLayerTest : public ResourceStage {
protected:
    void SetUp() override {
        resources.put("studio/test.csb", kLayout);
        startStage(720, 1280);
    }

    // The layer is autoreleased, so the scene has to take it before the step; until then nothing
    // else here holds it. The step gives the layer one frame before touches are sent.
    JournalStudio* stage() {
        JournalStudio* layer = JournalStudio::create("studio/test.csb");
        scene->addChild(layer);
        harness->step();
        return layer;
    }
    // The files of the effects played so far, in call order. The list grows through a whole test
    // unless the audio backend is cleared.
    std::vector<std::string> effects() const {
        std::vector<std::string> names;
        for (const auto& call : harness->audio()->effectCalls())
            names.push_back(call.path.name);
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(StudioLayerTest, TheLayoutFillsTheVisibleAreaInTheUiLayerWithItsTimeline) {
    JournalStudio* layer = stage();
    engine::Node* root = layer->getRootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), layer->getUILayer());
    EXPECT_EQ(root->getLocalZOrder(), 100);
    EXPECT_EQ(root->getTag(), 0);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(root->getContentSize(), visible);
    // Edge margins measured from the visible area, not from the document's 640 x 960.
    engine::Node* corner = FOUND(root->getChildByName("corner"));
    // The right margin of 20 and the node's own width of 10 come off the visible width, as its
    // anchor is at the lower left: 20 + 10 = 30. In the same way the top takes 30 + 10 = 40.
    EXPECT_NEAR(corner->getPositionX(), visible.width - 30, 0.01f);
    EXPECT_NEAR(corner->getPositionY(), visible.height - 40, 0.01f);

    engine::ui::ActionTimeline* timeline = layer->getActionTimeLine();
    ASSERT_NE(timeline, nullptr);
    // The timeline already runs on the root as an action, so play() has something to drive and the
    // caller need not start it.
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
    timeline->play("in", false);
    // A quarter of a second reaches about the middle of the 30 frames, where the opacity is near
    // 127; the bounds leave room for frame steps. The later half second runs past the end, and
    // without looping the last value stays.
    harness->step(0.25f);
    EXPECT_GT(corner->getOpacity(), 100);
    EXPECT_LT(corner->getOpacity(), 155);
    harness->runFor(0.5);
    EXPECT_EQ(corner->getOpacity(), 255);
}

// A failed load is not a failed creation: the layer is returned with no root and no timeline, so
// callers have to check getRootNode() rather than the layer.
TEST_F(StudioLayerTest, AMissingLayoutGivesAnEmptyLayerThatStillInitialises) {
    StudioLayer* layer = StudioLayer::createWithCSB("studio/none.csb");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getRootNode(), nullptr);
    EXPECT_EQ(layer->getActionTimeLine(), nullptr);
    EXPECT_EQ(layer->getUILayer()->getChildrenCount(), 0u);
    EXPECT_TRUE(harness->logs().contains("layout \"studio/none.csb\" did not load"));

    StudioLayer* plain = StudioLayer::create("studio/test.csb");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(plain->getRootNode(), nullptr);
    // The plain create loads the same layout but leaves the timeline out, even though the file has
    // one.
    EXPECT_EQ(plain->getActionTimeLine(), nullptr);
}

// Effects add up over this test while the journal is cleared between steps, so an unchanged effect
// count means the step was silent.
TEST_F(StudioLayerTest, AButtonSoundsOnTouchEndAndACheckBoxOnEveryEvent) {
    JournalStudio* layer = stage();

    harness->touchBegan(kPlay);
    EXPECT_EQ(layer->journal, (Names{"btn_play 0"}));
    EXPECT_TRUE(effects().empty());
    harness->touchEnded(kPlay);
    EXPECT_EQ(layer->journal, (Names{"btn_play 0", "btn_play 2"}));
    EXPECT_EQ(effects(), (Names{"sounds/ui/button_play.mp3"}));

    // Lifted outside: cancelled, silent.
    layer->journal.clear();
    harness->touchBegan(kPlay);
    // The point (20, 20) lies outside the button, which covers x 270 to 370 and y 450 to 510, so
    // the lift counts as cancelled.
    harness->touchEnded(Vec2(20, 20));
    EXPECT_EQ(layer->journal, (Names{"btn_play 0", "btn_play 3"}));
    EXPECT_EQ(effects().size(), 1u);

    // A button without a sound node reaches its handler and plays nothing.
    layer->journal.clear();
    harness->tap(kQuiet);
    EXPECT_EQ(layer->journal, (Names{"btn_quiet 0", "btn_quiet 2"}));
    EXPECT_EQ(effects().size(), 1u);

    // The check box (inside a plain node) reports selected, then unselected, with its sound each time.
    layer->journal.clear();
    harness->tap(kMusic);
    harness->tap(kMusic);
    EXPECT_EQ(layer->journal, (Names{"btn_music box 0", "btn_music box 1"}));
    EXPECT_EQ(effects(), (Names{"sounds/ui/button_play.mp3", "sounds/ui/button_common.mp3",
                                "sounds/ui/button_common.mp3"}));
}

// Both switches must be on for a layout sound; either one off silences the button and the check
// box alike.
TEST_F(StudioLayerTest, LayoutSoundsFollowTheAudioState) {
    stage();
    struct Row {
        bool allAudio;
        bool voice;
        size_t sounds;
    };
    const Row rows[] = {{true, true, 2}, {false, true, 0}, {true, false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "AllAudio " << row.allAudio << ", VoiceAudio " << row.voice);
        engine::UserDefault::getInstance()->setBoolForKey("AllAudio", row.allAudio);
        engine::UserDefault::getInstance()->setBoolForKey("VoiceAudio", row.voice);
        // Loads the values just stored, so the row's switches are in force before the taps.
        // Without it the state of the row before would still apply.
        QKAudioUtil::getInstance()->loadAudioConfig();
        // Drops the effects of the previous row, so each count starts at zero. The check box keeps
        // its state between rows, which does not matter because it sounds on both changes.
        harness->audio()->clear();
        harness->tap(kPlay);
        harness->tap(kMusic);
        EXPECT_EQ(effects().size(), row.sounds);
    }
}

// The two setters take a node to start from, and all widgets of their kind below it get the
// functor. The lambdas write to the local list by reference, so the taps must happen while it is
// in scope.
TEST_F(StudioLayerTest, ClickFunctorsTakeThePlaceOfTheHandlers) {
    JournalStudio* layer = stage();
    Names seen;
    layer->setClickForBtns(layer->getRootNode(), [&](engine::Ref*, StudioLayer::TouchType type) {
        seen.push_back("button " + std::to_string(static_cast<int>(type)));
    });
    layer->setClickForCheckBoxs(layer->getRootNode()->getChildByName("panel"),
                                [&](engine::Ref*, StudioLayer::CheckBoxType type) {
                                    seen.push_back("box " + std::to_string(static_cast<int>(type)));
                                });
    harness->tap(kPlay);
    harness->tap(kMusic);
    EXPECT_EQ(seen, (Names{"button 0", "button 2", "box 0"}));
    EXPECT_TRUE(layer->journal.empty());
    // A functor given straight to the widgets skips the routing, and with it the layout sound.
    EXPECT_TRUE(effects().empty());
}

// A name that is missing or belongs to another kind gives null and leaves the widget's present
// listener in place, which the journal proves: the tap still makes its two entries.
TEST_F(StudioLayerTest, FindViewByNameChecksTheKindBeforeAttaching) {
    JournalStudio* layer = stage();
    engine::Node* root = layer->getRootNode();
    int attached = 0;
    const auto listener = [&](engine::Ref*, engine::ui::Widget::TouchEventType) { ++attached; };

    EXPECT_EQ(StudioLayer::findViewByName<CheckBox>(root, "btn_play", listener), nullptr);
    EXPECT_EQ(StudioLayer::findViewByName<Button>(root, "missing", listener), nullptr);
    harness->tap(kPlay);
    EXPECT_EQ(attached, 0);
    EXPECT_EQ(layer->journal.size(), 2u);

    EXPECT_NE(StudioLayer::findViewByName<CheckBox>(root, "btn_music"), nullptr);
    EXPECT_NE(StudioLayer::findViewByName<engine::ui::Text>(root, "label"), nullptr);
    // A plain node has no touch events, so it is found and returned and the listener is left
    // unused. The search also includes the node it starts from, as the next check shows.
    EXPECT_EQ(StudioLayer::findViewByName<engine::Node>(root, "corner", listener),
              root->getChildByName("corner"));
    EXPECT_EQ(StudioLayer::findViewByName<engine::Node>(root, "root"), root);

    Button* play = StudioLayer::findViewByName<Button>(root, "btn_play", listener);
    ASSERT_NE(play, nullptr);
    harness->tap(kPlay);
    // The tap brings began and ended to the new listener, and the journal stays at 2 because the
    // layer's own routing was replaced.
    EXPECT_EQ(attached, 2);
    EXPECT_EQ(layer->journal.size(), 2u);
}

TEST_F(StudioLayerTest, TheBackgroundIsCentredOnceAndThenOnlyChangesItsPicture) {
    // The two pictures differ in size, so the sprite's content size tells which one is shown.
    writePicture(resources / "content/bg/first.png", 8, 4);
    writePicture(resources / "content/bg/second.png", 6, 2);
    JournalStudio* layer = stage();
    layer->setBackground("content/bg/first.png");
    engine::Sprite* background = layer->getBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getParent(), layer->getBgLayer());
    EXPECT_EQ(background->getTag(), 0);
    EXPECT_EQ(background->getLocalZOrder(), 0);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_NEAR(background->getPositionX(), visible.width / 2, 0.01f);
    EXPECT_NEAR(background->getPositionY(), visible.height / 2, 0.01f);
    EXPECT_EQ(background->getContentSize(), engine::Size(8, 4));

    // Moved away from the centre on purpose: a second setBackground that centred again or made a
    // new sprite would lose this position.
    background->setPosition(Vec2(1, 2));
    layer->setBackground("content/bg/second.png");
    EXPECT_EQ(layer->getBackground(), background);
    EXPECT_EQ(layer->getBgLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(background->getContentSize(), engine::Size(6, 2));
    EXPECT_EQ(background->getPosition(), Vec2(1, 2));
}

// A selected box means sound off, so the box starts unselected while the audio is on, and every
// tap flips the master switch.
TEST_F(StudioLayerTest, TheMusicBoxTogglesTheMasterSwitch) {
    JournalStudio* layer = stage();
    layer->setMusicClick("btn_music", "sounds/ui/button_setting_in.mp3");
    CheckBox* box = StudioLayer::findViewByName<CheckBox>(layer->getRootNode(), "btn_music");
    EXPECT_FALSE(box->isSelected());

    harness->tap(kMusic);
    EXPECT_FALSE(QKAudioUtil::getInstance()->getAudioState());
    // The default is true, so false can only come from a value that was stored.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("AllAudio", true));
    EXPECT_TRUE(effects().empty());
    harness->tap(kMusic);
    EXPECT_TRUE(QKAudioUtil::getInstance()->getAudioState());
    // The sound given to setMusicClick is the one heard, not the button_common sound from the
    // layout, because the box's listener was replaced. The first tap stayed silent since it had
    // switched the audio off.
    EXPECT_EQ(effects(), (Names{"sounds/ui/button_setting_in.mp3"}));

    QKAudioUtil::getInstance()->switchAllAudio();
    // Calling it again brings the box in line with the switch, which was changed behind its back.
    // The sound may be left out.
    layer->setMusicClick("btn_music");
    EXPECT_TRUE(box->isSelected());
    layer->setMusicClick("nothing");
    EXPECT_TRUE(harness->logs().contains("no check box \"nothing\""));
}

TEST_F(StudioLayerTest, TheDefaultHandlersOnlyLog) {
    StudioLayer* layer = StudioLayer::createWithCSB("studio/test.csb");
    scene->addChild(layer);
    harness->step();
    harness->tap(kQuiet);
    harness->tap(kMusic);
    // The button logs for began and for ended, the check box once for its change: 2 + 1 = 3.
    EXPECT_EQ(harness->logs().count("do something here..."), 3u);
}
} // namespace
