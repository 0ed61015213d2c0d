/*
 * Turns JSON layout documents into node trees and timelines through CSLoader and checks what comes
 * out. Some tests read a prepared document from the data folder; the others write their own into a
 * temporary folder that serves as the resource root, and both are then loaded by plain name. Good
 * documents are checked node by node, for kind, geometry, pictures, sound and touch. Bad ones must
 * give null and exactly one log message that names the file and the place, which a LogCapture made
 * before the load collects.
 */
#include "engine/app/Harness.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/AudioComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "kit/Found.h"
#include "kit/Pictures.h"
#include "kit/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// Derived from the path of this source file, so the source tree must still be in place when the
// tests run.
const std::string kDataDir = (std::filesystem::path(__FILE__).parent_path() / "data" / "ui").string();

// Gives each test a view, an empty resource root of its own and a few white pictures. The picture
// sizes matter, since widgets without a size of their own take it from them: 80 x 40 for the
// button, 30 x 30 for the box.
class LayoutDocument : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<Harness>(
            HarnessOptions{.frameWidth = 64, .frameHeight = 64, .resourceRoot = root});
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the harness without checking it again.
        ASSERT_NE(harness->createView(), nullptr);
        // The prepared documents are not under the resource root, so their folder has to be added
        // before a test can load them by name.
        FileUtils::getInstance()->addSearchPath(kDataDir);
        writeImage("ui/btn_normal.png", 80, 40);
        writeImage("ui/btn_pressed.png", 80, 40);
        writeImage("ui/box.png", 30, 30);
        writeImage("ui/cross.png", 30, 30);
        writeImage("ui/picture.png", 64, 32);
    }

    void TearDown() override { harness.reset(); }

    // The name is relative to the resource root, in the same form in which the documents refer to
    // the picture.
    void writeImage(const std::string& name, int w, int h) {
        kit::writeSolidImage(root + "/" + name, w, h, Color4B(255, 255, 255, 255), false);
    }

    void writeDocument(const std::string& name, const std::string& content) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // loader reads a complete file. Writing the same name again replaces the content, which
        // the tables of bad documents rely on.
        std::ofstream(root + "/" + name) << content;
    }

    // The order of these members matters. root is built from folder, and since members are
    // destroyed in reverse, the folder outlives the harness that reads from it.
    kit::TempFolder folder;
    std::string root = folder.path();
    std::unique_ptr<Harness> harness;
};

// Walks through one prepared document and checks values that were set in it against the widgets'
// getters, together with the sizes that come from pictures.
TEST_F(LayoutDocument, WidgetsLoadWithTheirKindsNamesAndGeometry) {
    LogCapture capture;
    Node* scene = CSLoader::createNode("widgets.csb");
    ASSERT_NE(scene, nullptr);
    // The text after << is evaluated only when the check fails. There is at least one line then,
    // so front() is valid.
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().text;
    EXPECT_EQ(scene->getName(), "Scene");
    EXPECT_EQ(scene->getContentSize(), Size(640, 960));

    auto* panel = dynamic_cast<Layout*>(findNodeByName(scene, "panel_main"));
    ASSERT_NE(panel, nullptr);
    // Compared by pointer, so the panel must hang directly under the root and not under some node
    // in between.
    EXPECT_EQ(panel->getParent(), scene);
    EXPECT_EQ(panel->getPosition(), Vec2(40, 60));
    EXPECT_EQ(panel->getContentSize(), Size(560, 840));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0, 0));
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_EQ(panel->getBackgroundColor(), Color4B(10, 20, 30, 200));
    EXPECT_FALSE(panel->isTouchEnabled());

    Button* button = dynamic_cast<Button*>(Helper::seekWidgetByName(scene, "btn_play"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getParent(), panel);
    EXPECT_EQ(button->getTag(), 7);
    EXPECT_EQ(button->getLocalZOrder(), 3);
    EXPECT_EQ(button->getContentSize(), Size(80, 40)) << "the normal picture gives the size";
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(button->getPosition(), Vec2(280, 100));
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 1.5f);
    EXPECT_EQ(button->getTitleText(), "Play");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 18);
    EXPECT_TRUE(button->isTouchEnabled());
    // Its box in the scene: centre (40 + 280, 60 + 100), 120 x 60.
    Rect box = button->getBoundingBox();
    // The box is in the panel's space, with its origin at (280 - 60, 100 - 30) = (220, 70). The
    // panel's anchor is its lower left corner, so its position (40, 60) is simply added, which
    // gives (260, 130).
    Vec2 corner = panel->convertToWorldSpace(box.origin);
    EXPECT_FLOAT_EQ(corner.x, 40 + 280 - 60);
    EXPECT_FLOAT_EQ(corner.y, 60 + 100 - 30);

    auto* box2 = dynamic_cast<CheckBox*>(findNodeByName(scene, "btn_music"));
    ASSERT_NE(box2, nullptr);
    EXPECT_TRUE(box2->isSelected());
    EXPECT_EQ(box2->getContentSize(), Size(30, 30));
    EXPECT_EQ(box2->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(box2->getPosition(), Vec2(100, 700));
    EXPECT_FLOAT_EQ(box2->getRotation(), 90);

    auto* image = dynamic_cast<ImageView*>(findNodeByName(scene, "signature_box"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize(), Size(200, 150)) << "a size in the document beats the picture's";
    EXPECT_EQ(image->getOpacity(), 128);
    EXPECT_EQ(image->getColor(), Color3B(255, 200, 100));
    // This picture is 30 x 30. A size that was given outright must survive the switch, whereas a
    // widget without one takes the picture's size.
    image->loadTexture("ui/box.png");
    EXPECT_EQ(image->getContentSize(), Size(200, 150)) << "a new picture is stretched over the given size";
    EXPECT_NE(image->getTexture(), nullptr);

    auto* text = dynamic_cast<Text*>(findNodeByName(scene, "popup_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Hello");
    EXPECT_FLOAT_EQ(text->getFontSize(), 24);
    EXPECT_EQ(text->getTextColor(), Color4B(255, 0, 0, 255));
    EXPECT_FALSE(text->isVisible());
    // The exact extent depends on the font, so these are loose bounds: one line of five letters is
    // wider than high, and at size 24 it is higher than 20.
    EXPECT_GT(text->getContentSize().width, text->getContentSize().height);
    EXPECT_GT(text->getContentSize().height, 20);

    // Looked up by the wrong kind, or by a name nobody has.
    EXPECT_EQ(Helper::seekWidgetByName(scene, "btn_play_Audio"), nullptr);
    EXPECT_EQ(findNodeByName(scene, "nobody"), nullptr);
    EXPECT_EQ(findNodeByName(scene, "Scene"), scene) << "the root itself is searched";
}

// The order of the search decides which of two nodes with the same name is found. It goes down
// into "a" before it looks at the next child of "top", so it meets tag 1 first; a search level by
// level would give tag 2.
TEST_F(LayoutDocument, FindByNameTakesTheFirstDepthFirst) {
    writeDocument("twins.csb", R"({"root": {"name": "top", "children": [
        {"name": "a", "children": [{"name": "twin", "tag": 1}]},
        {"name": "twin", "tag": 2}]}})");
    Node* top = CSLoader::createNode("twins.csb");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(findNodeByName(top, "twin"), nullptr);
    EXPECT_EQ(FOUND(findNodeByName(top, "twin"))->getTag(), 1) << "the deeper one comes first in pre-order";
    // A null root gives null and does not crash, so the result of a failed load can be searched.
    EXPECT_EQ(findNodeByName(nullptr, "twin"), nullptr);
}

TEST_F(LayoutDocument, AudioComponentPlaysItsSoundThroughTheAudioEngine) {
    Node* scene = CSLoader::createNode("widgets.csb");
    ASSERT_NE(scene, nullptr);
    // The sound sits on a node of its own, and its component is registered under the same name as
    // that node.
    Node* holder = findNodeByName(scene, "btn_play_Audio");
    ASSERT_NE(holder, nullptr);
    auto* audio = dynamic_cast<AudioComponent*>(holder->getComponent("btn_play_Audio"));
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->getFile(), "sounds/ui/button_play.mp3");

    unsigned id = audio->playEffect();
    EXPECT_NE(id, 0u);
    // The harness's audio backend records the calls it receives, so the test can check the path
    // and the loop flag without any sound being heard.
    const auto& calls = harness->audio()->effectCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].path.name, "sounds/ui/button_play.mp3");
    EXPECT_FALSE(calls[0].loop);
}

// Builds the kinds that the prepared document is not checked for, each with fields of its own. The
// casts prove the class, the getters that the fields arrived.
TEST_F(LayoutDocument, EveryKindIsBuilt) {
    writeDocument("kinds.csb", R"({"root": {"kind": "node", "children": [
        {"kind": "sprite", "name": "s", "image": "ui/box.png"},
        {"kind": "loadingbar", "name": "bar", "image": "ui/picture.png", "percent": 40, "direction": "right"},
        {"kind": "scrollview", "name": "scroll", "size": [100, 50], "innerSize": [300, 50],
         "direction": "horizontal", "bounce": false, "children": [{"name": "inside"}]},
        {"kind": "layer", "name": "layer"},
        {"kind": "colorlayer", "name": "tint", "color": [255, 0, 0], "opacity": 100, "size": [10, 10]}]}})");
    Node* top = CSLoader::createNode("kinds.csb");
    ASSERT_NE(top, nullptr);

    auto* sprite = dynamic_cast<Sprite*>(findNodeByName(top, "s"));
    ASSERT_NE(sprite, nullptr);
    // The document gives no size here, so the sprite has that of box.png.
    EXPECT_EQ(sprite->getContentSize(), Size(30, 30));

    auto* bar = dynamic_cast<LoadingBar*>(findNodeByName(top, "bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::RIGHT);

    auto* scroll = dynamic_cast<ScrollView*>(findNodeByName(top, "scroll"));
    ASSERT_NE(scroll, nullptr);
    // "size" is the window and "innerSize" the content behind it. The view's getContentSize
    // reports the content, so the two must not be confused.
    EXPECT_EQ(scroll->getViewSize(), Size(100, 50));
    EXPECT_EQ(scroll->getContentSize(), Size(300, 50));
    EXPECT_EQ(scroll->getDirection(), ScrollView::Direction::HORIZONTAL);
    EXPECT_FALSE(scroll->isBounceable());
    ASSERT_NE(findNodeByName(top, "inside"), nullptr);
    // Children listed under a scroll view go into its container, not directly under the view;
    // otherwise they would not move with the content.
    EXPECT_EQ(FOUND(findNodeByName(top, "inside"))->getParent(), scroll->getContainer());

    EXPECT_NE(dynamic_cast<Layer*>(findNodeByName(top, "layer")), nullptr);
    auto* tint = dynamic_cast<LayerColor*>(findNodeByName(top, "tint"));
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->getColor(), Color3B(255, 0, 0));
    // The opacity comes from its own field, as the colour in the document has just three parts.
    EXPECT_EQ(tint->getOpacity(), 100);
    EXPECT_EQ(tint->getContentSize(), Size(10, 10));
}

// A picture that cannot be found is no reason to give up the document: the button is still built
// and returned, and the log names the picture. Compare the malformed documents below, which give
// null.
TEST_F(LayoutDocument, AMissingPictureIsLoggedAndTheNodeStays) {
    writeDocument("nopicture.csb", R"({"root": {"kind": "button", "name": "b", "normal": "ui/none.png"}})");
    LogCapture capture;
    Node* button = CSLoader::createNode("nopicture.csb");
    ASSERT_NE(dynamic_cast<Button*>(button), nullptr);
    EXPECT_TRUE(capture.contains("ui/none.png"));
}

TEST_F(LayoutDocument, AMissingFileGivesNullAndOneMessage) {
    LogCapture capture;
    EXPECT_EQ(CSLoader::createNode("studio/none.csb"), nullptr);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].text.find("studio/none.csb"), std::string::npos);
    EXPECT_NE(capture.lines()[0].text.find("not found"), std::string::npos);

    // Emptied so that the count for the timeline starts from zero. Both ways of loading must
    // report a missing file, once each.
    capture.clear();
    EXPECT_EQ(CSLoader::createTimeline("studio/none.csb"), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
}

// A node `depth` levels deep, each a child of the one above.
std::string nested(int depth) {
    // Each level adds an opening and a closing piece, so the brackets match at any depth:
    // nested(1) gives {"root": {"children": [{}]}}, and nested(0) a bare root.
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"children": [)";
        close += "]}";
    }
    return R"({"root": )" + open + "{}" + close + "}";
}

// Runs through documents that are broken in different ways: as JSON, in their outer shape, in a
// single field, or by their depth. Whatever the fault, the whole load gives null; no half-built
// tree is returned.
TEST_F(LayoutDocument, AMalformedFileGivesNullAndOneMessageWithThePlace) {
    // The last case keeps a pointer into this string, so it must be declared before the table and
    // outlive it.
    const std::string deep = nested(10000);
    struct Case {
        const char* what;
        const char* content;
        // Each of these must occur somewhere in the message; their order is not checked. A place
        // is given as a path of names from the root, with the index standing in for a child
        // without a name, as in root/[0].
        std::vector<std::string> fragments;
    };
    const std::vector<Case> cases = {
        {"syntax error", "{\n  \"root\": {\n    \"name\": \"a\",,\n  }\n}", {"line 3, column 17"}},
        {"empty file", "", {"missing or empty"}},
        {"not an object", "[1, 2]", {"JSON object"}},
        {"no root", "{\"timeline\": {}}", {"\"root\"", "missing"}},
        {"wrong field type",
         R"({"root": {"name": "top", "children": [{"name": "panel", "children": [
             {"kind": "button", "name": "btn_home", "position": [1]}]}]}})",
         {"node \"top/panel/btn_home\"", "\"position\"", "two numbers"}},
        {"unknown kind",
         R"({"root": {"children": [{"kind": "slider"}]}})",
         {"root/[0]", "\"kind\"", "slider"}},
        {"colour out of range", R"({"root": {"color": [0, 300, 0]}})", {"node \"root\"", "\"color\""}},
        {"children not a list", R"({"root": {"children": {}}})", {"\"children\"", "an array"}},
        {"audio without a file",
         R"({"root": {"name": "b", "audio": {}}})",
         {"node \"b\", audio", "\"file\""}},
        {"margin not an object",
         R"({"root": {"children": [{"name": "m", "layout": {"margin": 5}}]}})",
         {"node \"root/m\", layout", "\"margin\""}},
        {"number beyond a double", R"({"root": {"rotation": 1e555}})", {"not valid JSON", "1e555"}},
        {"number beyond a float", R"({"root": {"rotation": 1e39}})", {"node \"root\" \"rotation\"", "1e+39"}},
        {"nested 10,000 deep", deep.c_str(), {"nests deeper than 256 levels", "line 1, column "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeDocument("bad.csb", c.content);
        // A new capture for each case, made after the file is written and before it is loaded, so
        // the single line counted below belongs to this load.
        LogCapture capture;
        EXPECT_EQ(CSLoader::createNode("bad.csb"), nullptr);
        // Fatal, because the next line reads the first entry. A second message for the same fault
        // would fail here as well.
        ASSERT_EQ(capture.lines().size(), 1u);
        const std::string& message = capture.lines()[0].text;
        EXPECT_NE(message.find("bad.csb"), std::string::npos) << message;
        for (const std::string& fragment : c.fragments)
            EXPECT_NE(message.find(fragment), std::string::npos) << message << " lacks " << fragment;
    }
}

// The counterpart for timelines, loaded through createTimeline. Places are given as indexes into
// the lists, such as timeline.tracks[0].keyframes[1], counted from 0.
TEST_F(LayoutDocument, AMalformedTimelineGivesNullAndOneMessageWithThePlace) {
    struct Case {
        const char* what;
        const char* timeline;
        std::vector<std::string> fragments;
    };
    // Frames must strictly increase: in the third case a second keyframe at frame 10 is refused,
    // and the message points to keyframes[1], the later of the two. A repeated animation name is
    // likewise reported at its second use.
    const std::vector<Case> cases = {
        {"end before start",
         R"({"animations": [{"name": "in", "start": 10, "end": 5}]})",
         {"timeline.animations[0]", "\"end\""}},
        {"twice the same name",
         R"({"animations": [{"name": "in", "start": 0, "end": 5}, {"name": "in", "start": 5, "end": 9}]})",
         {"timeline.animations[1]", "\"in\""}},
        {"keyframes out of order",
         R"({"tracks": [{"node": "a", "property": "position", "keyframes": [
             {"frame": 10, "value": [0, 0]}, {"frame": 10, "value": [1, 1]}]}]})",
         {"timeline.tracks[0].keyframes[1]", "\"frame\""}},
        {"unknown property",
         R"({"tracks": [{"node": "a", "property": "skew", "keyframes": []}]})",
         {"timeline.tracks[0]", "skew"}},
        {"opacity out of range",
         R"({"tracks": [{"node": "a", "property": "opacity", "keyframes": [{"frame": 0, "value": 300}]}]})",
         {"timeline.tracks[0].keyframes[0]", "\"value\""}},
        {"unknown tween",
         R"({"tracks": [{"node": "a", "property": "rotation", "keyframes": [
             {"frame": 0, "value": 1, "tween": "ease"}]}]})",
         {"keyframes[0]", "\"tween\""}},
        {"no value",
         R"({"tracks": [{"node": "a", "property": "visible", "keyframes": [{"frame": 0}]}]})",
         {"keyframes[0]", "\"value\"", "missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The root is valid and empty, so whatever goes wrong comes from the timeline put in
        // beside it.
        writeDocument("badtime.csb", std::string(R"({"root": {}, "timeline": )") + c.timeline + "}");
        LogCapture capture;
        EXPECT_EQ(CSLoader::createTimeline("badtime.csb"), nullptr);
        ASSERT_EQ(capture.lines().size(), 1u);
        const std::string& message = capture.lines()[0].text;
        EXPECT_NE(message.find("badtime.csb"), std::string::npos) << message;
        for (const std::string& fragment : c.fragments)
            EXPECT_NE(message.find(fragment), std::string::npos) << message << " lacks " << fragment;
    }
}

// Every node entering the stage looks up its own listeners; a screen of many buttons enters in one pass.
TEST_F(LayoutDocument, ManyButtonsEnterTheStageAndTheLastTakesATap) {
    // Each of the 30,000 buttons ends in a comma, and the button named "last" closes the list, so
    // the result is valid JSON.
    std::string children;
    for (int i = 0; i < 30000; ++i)
        children += R"({"kind": "button", "normal": "ui/box.png", "size": [1, 1], "position": [0, 0]}, )";
    writeDocument("many.csb",
                  R"({"root": {"children": [)" + children +
                      R"({"kind": "button", "name": "last", "normal": "ui/box.png", "size": [10, 10],
                                      "anchor": [0, 0], "position": [40, 40]}]}})");
    Node* root = CSLoader::createNode("many.csb");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 30001u);
    auto* last = dynamic_cast<Button*>(root->getChildByName("last"));
    ASSERT_NE(last, nullptr);
    // The listener holds a reference to this local, so no tap may reach the button once the test
    // body has ended.
    int clicks = 0;
    last->addClickEventListener([&clicks](Ref*) { ++clicks; });
    Scene* scene = Scene::create();
    scene->addChild(root);
    Director::getInstance()->runWithScene(scene);
    // The scene needs a step to get on stage before its buttons can take touches.
    harness->step();
    // The point lies inside the last button, which covers 40 to 50 both ways, and well away from
    // the small ones at the origin.
    harness->touchBegan({45, 45});
    harness->touchEnded({45, 45});
    EXPECT_EQ(clicks, 1);
}

} // namespace
