/*
 * Runs scenes through the Director inside a Harness and checks the order of scene handlers, where
 * touches go, what a fade shows and how the scene stack behaves. RecordingScene appends each
 * handler call to the shared gEvents list, and addTouchCounter() gives a scene a layer that counts
 * its touches. Every scene change is followed by stepped frames before its result is checked.
 */
#include "engine/app/Harness.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by all RecordingScene objects in the order their handlers ran, so a test clears it before
// comparing a new phase.
std::vector<std::string> gEvents;

class RecordingScene : public Scene {
public:
    static RecordingScene* create(const std::string& name) {
        auto* scene = new RecordingScene();
        scene->_label = name;
        scene->init();
        // The caller gets no reference of its own; the scene has to be handed to the director or
        // retained to outlive the pool.
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        // In each of the four handlers the base class runs first, so an entry means its work is
        // already done.
        Scene::onEnter();
        gEvents.push_back(_label + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        gEvents.push_back(_label + " enterFinished");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        gEvents.push_back(_label + " exitStarted");
    }
    void onExit() override {
        Scene::onExit();
        gEvents.push_back(_label + " exit");
    }

private:
    std::string _label;
};

// A full-screen layer whose swallowing listener counts the touches it gets.
int* addTouchCounter(Scene* scene) {
    // Static storage keeps the returned pointers valid after the call. Each call takes a fresh
    // slot out of the four and never gives it back.
    static int counters[4];
    static int used = 0;
    int* counter = &counters[used++];
    *counter = 0;
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 0));
    scene->addChild(layer);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The pointer is captured by value because the local variable ends with this function.
    // Returning true claims the touch, and swallowing then keeps it from listeners beneath.
    listener->onTouchBegan = [counter](Touch*, Event*) {
        ++*counter;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return counter;
}

} // namespace

TEST(SceneTransition, FadeRunsHandlersInOrderAndBlocksInput) {
    Harness harness({.frameWidth = 64, .frameHeight = 96});
    harness.createView();
    Director* director = Director::getInstance();

    RecordingScene* first = RecordingScene::create("A");
    int* touchesA = addTouchCounter(first);
    director->runWithScene(first);
    harness.step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A enter", "A enterFinished"}));
    harness.tap({10, 10});
    EXPECT_EQ(*touchesA, 1);

    gEvents.clear();
    RecordingScene* second = RecordingScene::create("B");
    int* touchesB = addTouchCounter(second);
    director->replaceScene(TransitionFade::create(0.5f, second, Color3B::WHITE));
    harness.step();
    // At the start: the outgoing scene is told, the incoming scene enters.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A exitStarted", "B enter"}));
    // While the fade runs, the transition itself is the running scene; B takes its place only at
    // the end.
    EXPECT_NE(dynamic_cast<TransitionScene*>(director->getRunningScene()), nullptr);

    // Taps at the start and midway, and the back key, must reach neither scene: A keeps its one
    // earlier touch and B has none.
    harness.tap({10, 10});
    harness.pressBack();
    harness.stepFrames(15);
    harness.tap({10, 10});
    EXPECT_EQ(*touchesA, 1);
    EXPECT_EQ(*touchesB, 0);

    // The fade lasts 0.5 s, or 30 frames at 60 per second, so 15 and 20 more frames carry it past
    // its end.
    harness.stepFrames(20);
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A exitStarted", "B enter", "A exit", "B enterFinished"}));
    harness.tap({10, 10});
    EXPECT_EQ(*touchesB, 1);
    EXPECT_EQ(*touchesA, 1);
}

TEST(SceneTransition, FadeShowsTheColourHalfway) {
    Harness harness({.frameWidth = 32, .frameHeight = 32});
    harness.createView();
    Director* director = Director::getInstance();
    Scene* first = Scene::create();
    first->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    director->runWithScene(first);
    harness.step();
    EXPECT_EQ(harness.pixelAt({16, 16}), Color4B(255, 0, 0, 255));

    Scene* second = Scene::create();
    second->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    director->replaceScene(TransitionFade::create(0.5f, second, Color3B::WHITE));
    harness.stepFrames(16); // a quarter second in: the white curtain is fully up
    Color4B mid = harness.pixelAt({16, 16});
    // The margin leaves room for the curtain being a frame away from full white.
    EXPECT_GE(mid.r, 240);
    EXPECT_GE(mid.g, 240);
    EXPECT_GE(mid.b, 240);
    harness.stepFrames(20);
    EXPECT_EQ(harness.pixelAt({16, 16}), Color4B(0, 0, 255, 255));
}

TEST(SceneStack, PushPopAndTheLastSceneStays) {
    Harness harness({.frameWidth = 32, .frameHeight = 32});
    harness.createView();
    Director* director = Director::getInstance();
    Scene* base = Scene::create();
    director->runWithScene(base);
    harness.step();
    Scene* top = Scene::create();
    director->pushScene(top);
    harness.step();
    EXPECT_EQ(director->getRunningScene(), top);
    // The covered scene stops running but stays on the stack, and popScene() brings back the same
    // object.
    EXPECT_FALSE(base->isRunning());
    director->popScene();
    harness.step();
    EXPECT_EQ(director->getRunningScene(), base);
    EXPECT_TRUE(base->isRunning());

    LogCapture capture;
    // With one scene left, the pop is refused with a message and the scene keeps running.
    director->popScene();
    harness.step();
    EXPECT_EQ(director->getRunningScene(), base);
    EXPECT_TRUE(capture.contains("only scene"));
}
