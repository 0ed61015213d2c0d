/*
 * Checks in which order layers are offered the back key, what ends that walk, and how layers join
 * and leave it. Layers that note their name when asked are added to a running scene, the harness
 * sends the key, and the shared journal then holds the order of asking. A layer registers with the
 * dispatch centre on entering the scene and gives up one entry on leaving, so the scene must be
 * running before layers are added. The last tests need no scene: they check the sub-layers of a
 * WQLayer and its visibility query.
 */
#include "commonlayer/KeypadDispatchCenter.h"
#include "commonlayer/WQLayer.h"

#include "engine/app/Harness.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// A layer that writes its name into a shared journal when it is offered the key, then answers.
class JournalLayer : public WQLayer {
public:
    // Returns an autoreleased layer, so the caller must add it to a parent to keep it. The journal
    // is only pointed to and must outlive every key the layer is offered.
    static JournalLayer* create(const std::string& name, std::vector<std::string>* journal, bool answer) {
        auto* layer = new (std::nothrow) JournalLayer();
        if (layer && layer->init()) {
            layer->autorelease();
            layer->setName(name);
            layer->_journal = journal;
            layer->_answer = answer;
            return layer;
        }
        // Reached when allocation or init fails; deleting null does nothing, so one path serves
        // both.
        delete layer;
        return nullptr;
    }
    bool onBackKeyDown() override {
        // Noted before the hook runs, so the journal keeps the order of asking even when the hook
        // changes the scene.
        _journal->push_back(getName());
        if (onOffered)
            onOffered();
        // Read after the hook, so a layer whose hook removes it from its parent must stay alive
        // until this returns. True takes the key, false passes it on.
        return _answer;
    }
    // Run while the key is offered, before answering.
    std::function<void()> onOffered;

private:
    std::vector<std::string>* _journal = nullptr;
    bool _answer = false;
};

class BackKeyTest : public testing::Test {
protected:
    // The view comes first, then the scene; the step runs a frame so that the scene is running
    // before a test adds layers.
    void SetUp() override {
        harness.createView();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        harness.step();
    }

    JournalLayer* layer(const std::string& name, bool answer) {
        return JournalLayer::create(name, &journal, answer);
    }
    // Empties the journal first, so the returned copy holds the names from this one key only.
    std::vector<std::string> pressBack() {
        journal.clear();
        harness.pressBack();
        return journal;
    }

    // Declared first, so it is set up before the other members and destroyed after them.
    engine::Harness harness;
    engine::Scene* scene = nullptr;
    std::vector<std::string> journal;
};

using Names = std::vector<std::string>;

TEST_F(BackKeyTest, TheNewestLayerIsAskedFirstAndTheFirstThatTakesTheKeyEndsTheWalk) {
    // An activity: the scene layer with the button bar inside it, and a popup added to the scene later.
    JournalLayer* below = layer("below", true);
    scene->addChild(below);
    JournalLayer* activity = layer("activity", true);
    scene->addChild(activity);
    activity->addToUILayer(layer("bar", false), 100);
    scene->addChild(layer("popup", false));

    // The bar entered after the activity that contains it, so it is asked before it. The
    // activity's true ends the walk, and "below" is never reached although it would take the key
    // too.
    EXPECT_EQ(pressBack(), (Names{"popup", "bar", "activity"}));
}

TEST_F(BackKeyTest, APopupOpenedByAnAnswerWaitsForTheNextKey) {
    // The home scene: every back key opens a quit popup on top, which passes the key on.
    JournalLayer* home = layer("home", true);
    scene->addChild(home);
    int popups = 0;
    // Adds a layer in the middle of a walk. The new popup must not be asked for the same key, so
    // the first journal holds "home" alone.
    home->onOffered = [&] { scene->addChild(layer("quit" + std::to_string(++popups), false)); };

    EXPECT_EQ(pressBack(), (Names{"home"}));
    EXPECT_EQ(pressBack(), (Names{"quit1", "home"}));
    EXPECT_EQ(pressBack(), (Names{"quit2", "quit1", "home"}));
    EXPECT_EQ(popups, 3);
}

TEST_F(BackKeyTest, ALayerRemovedWhileTheKeyIsOfferedIsNotAskedAgain) {
    JournalLayer* activity = layer("activity", true);
    scene->addChild(activity);
    JournalLayer* bar = layer("bar", false);
    activity->addToUILayer(bar);
    JournalLayer* popup = layer("popup", false);
    scene->addChild(popup);
    // The bar is older than the popup and still waiting its turn when it is removed, while the
    // popup removes itself during its own call. The walk must skip the one and survive the other,
    // then go on to the activity.
    popup->onOffered = [&] {
        bar->removeFromParent();
        popup->removeFromParent();
    };

    EXPECT_EQ(pressBack(), (Names{"popup", "activity"}));
    EXPECT_EQ(pressBack(), (Names{"activity"}));
}

TEST_F(BackKeyTest, ALayerOffStageIsNotAskedAndDuplicatesLeaveOnePerExit) {
    JournalLayer* first = layer("first", false);
    scene->addChild(first);
    JournalLayer* second = layer("second", false);
    scene->addChild(second);
    second->removeFromParent();
    EXPECT_EQ(pressBack(), (Names{"first"}));

    // Registered once more by hand: one exit removes one entry only.
    KeypadDispatchCenter::getInstance()->addDelegate(first);
    // The layer had two entries, one from entering and one added by hand. Leaving drops one, so it
    // is still asked although it is off stage.
    first->removeFromParent();
    EXPECT_EQ(pressBack(), (Names{"first"}));
    KeypadDispatchCenter::getInstance()->removeDelegate(first);
    EXPECT_EQ(pressBack(), Names{});
}

TEST_F(BackKeyTest, ObjectsThatAreNoDelegateAreSkipped) {
    scene->addChild(layer("layer", true));
    engine::Node* plain = engine::Node::create();
    KeypadDispatchCenter::getInstance()->addDelegate(plain);
    KeypadDispatchCenter::getInstance()->addDelegate(nullptr);
    // The plain node is newer than the layer but cannot answer, so the walk passes over it; null
    // is refused with a log line.
    EXPECT_EQ(pressBack(), (Names{"layer"}));
    EXPECT_TRUE(harness.logs().contains("addDelegate: no object"));
    // The node never entered a scene, so no exit will take its entry out.
    KeypadDispatchCenter::getInstance()->removeDelegate(plain);
}

TEST_F(BackKeyTest, OtherKeysAreOnlyLoggedAndTheBackKeyActsOnRelease) {
    scene->addChild(layer("layer", true));
    // One log line names the centre once a layer has been added and before any key is pressed.
    EXPECT_EQ(harness.logs().count("KeypadDispatchCenter"), 1u);

    for (int code : {0, 5, 7, 82}) {
        SCOPED_TRACE(code);
        journal.clear();
        harness.logs().clear();
        harness.keyPressed(code);
        harness.keyReleased(code);
        EXPECT_TRUE(journal.empty());
        EXPECT_TRUE(harness.logs().contains("operator() " + std::to_string(code) + " onKeyPressed"));
        EXPECT_TRUE(harness.logs().contains("operator() " + std::to_string(code) + " onKeyReleased"));
    }

    journal.clear();
    // Code 6 is the back key here: pressing it is only logged, and the layers are asked on
    // release.
    harness.keyPressed(6);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(harness.logs().contains("operator() 6 onKeyPressed"));
    harness.keyReleased(6);
    EXPECT_EQ(journal, (Names{"layer"}));
}

TEST_F(BackKeyTest, APlainLayerAnswersWithItsBackFunctor) {
    WQLayer* plain = WQLayer::create();
    scene->addChild(plain);
    JournalLayer* newer = layer("newer", false);
    scene->addChild(newer);

    // Without a functor the layer passes the key on.
    EXPECT_FALSE(plain->onBackKeyDown());
    int calls = 0;
    plain->setBackFunc([&] {
        ++calls;
        return true;
    });
    JournalLayer* behind = layer("behind", true);
    scene->addChild(behind, -1);
    // Registration order counts, not z order: "behind" entered last, is asked first and takes the key.
    EXPECT_EQ(pressBack(), (Names{"behind"}));
    behind->removeFromParent();
    EXPECT_EQ(pressBack(), (Names{"newer"}));
    // The plain layer writes no journal, so the counter stands in for it: it was not asked while
    // "behind" took the key, and asked once after "newer" passed it on.
    EXPECT_EQ(calls, 1);
}

TEST(WQLayerTest, HasThreeSubLayersAtTheOriginInZOrder) {
    engine::Harness harness;
    harness.createView();
    WQLayer* layer = WQLayer::create();
    ASSERT_NE(layer, nullptr);
    struct Row {
        engine::Layer* subLayer;
        int z;
    };
    const Row rows[] = {{layer->getBgLayer(), 0}, {layer->getContentLayer(), 50}, {layer->getUILayer(), 100}};
    for (const Row& row : rows) {
        ASSERT_NE(row.subLayer, nullptr);
        EXPECT_EQ(row.subLayer->getParent(), layer);
        EXPECT_EQ(row.subLayer->getLocalZOrder(), row.z);
        EXPECT_EQ(row.subLayer->getPosition(), engine::Vec2::ZERO);
    }

    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    engine::Node* c = engine::Node::create();
    // The numbers are the z order inside the sub-layer and the tag, which is how the node is found
    // again below.
    layer->addToBgLayer(a, 3, 7);
    layer->addToContentLayer(b, 49, 8);
    layer->addToUILayer(c);
    EXPECT_EQ(layer->getBgLayer()->getChildByTag(7), a);
    EXPECT_EQ(a->getLocalZOrder(), 3);
    EXPECT_EQ(layer->getContentLayer()->getChildByTag(8), b);
    EXPECT_EQ(b->getLocalZOrder(), 49);
    EXPECT_EQ(c->getParent(), layer->getUILayer());

    layer->addToUILayer(nullptr);
    EXPECT_TRUE(harness.logs().contains("addToUILayer: no node"));
}

TEST(WQLayerTest, ANodeIsVisibleOnlyWithAllItsAncestors) {
    engine::Harness harness;
    harness.createView();
    WQLayer* layer = WQLayer::create();
    engine::Node* node = engine::Node::create();
    layer->addToContentLayer(node);
    EXPECT_TRUE(layer->isNodeVisiable(node));
    // The node's own flag stays on throughout; only an ancestor is hidden, first the sub-layer and
    // then the layer itself.
    layer->getContentLayer()->setVisible(false);
    EXPECT_FALSE(layer->isNodeVisiable(node));
    layer->getContentLayer()->setVisible(true);
    layer->setVisible(false);
    EXPECT_FALSE(layer->isNodeVisiable(node));
    EXPECT_FALSE(layer->isNodeVisiable(nullptr));
}
} // namespace
