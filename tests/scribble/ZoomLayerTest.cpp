// The zoom layer under one and two fingers: the pan keeps the content over the whole layer, the pinch
// scales about its midpoint within 1 to 4, and a finger a swallowing listener keeps never reaches it.
#include "kit/ScribbleTestKit.h"

#include "depends/component/scribble/ZoomLayer.h"

#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Fingers that report together, as a device does.
struct Fingers {
    std::vector<RefPtr<Touch>> touches;
    explicit Fingers(std::vector<Vec2> at) {
        for (size_t i = 0; i < at.size(); ++i) {
            RefPtr<Touch> touch(new Touch());
            touch->release();
            touch->setTouchInfo(static_cast<int>(i), at[i].x, at[i].y);
            touches.push_back(touch);
        }
        send(EventTouch::EventCode::BEGAN);
    }
    void move(std::vector<Vec2> to) {
        for (size_t i = 0; i < to.size(); ++i)
            touches[i]->setTouchInfo(static_cast<int>(i), to[i].x, to[i].y);
        send(EventTouch::EventCode::MOVED);
    }
    ~Fingers() { send(EventTouch::EventCode::ENDED); }
    void send(EventTouch::EventCode code) {
        EventTouch event;
        event.setEventCode(code);
        std::vector<Touch*> raw;
        for (const auto& t : touches)
            raw.push_back(t.get());
        event.setTouches(raw);
        Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    }
};

struct ZoomStage : PaintStage {
    Node* content = Node::create();
    ZoomLayer* zoom = nullptr;
    ZoomStage() {
        content->setContentSize(Size(100, 80));
        zoom = ZoomLayer::create(content);
        if (zoom)
            scene->addChild(zoom);
    }
    // The content's box in the layer.
    Rect box() const { return content->getBoundingBox(); }
    bool covers() const {
        const Rect b = box();
        return b.getMinX() <= 0.001f && b.getMinY() <= 0.001f && b.getMaxX() >= 99.999f &&
               b.getMaxY() >= 79.999f;
    }
};

TEST(ZoomLayer, PinchScalesAboutItsMidpointWithinOneToFour) {
    ZoomStage stage;
    ASSERT_NE(stage.zoom, nullptr);
    EXPECT_EQ(stage.zoom->getContentSize(), Size(100, 80));
    {
        Fingers pinch({Vec2(40, 40), Vec2(60, 40)});
        EXPECT_EQ(stage.content->getUserData(), ZoomLayer::kTapping);
        pinch.move({Vec2(30, 40), Vec2(70, 40)}); // twice as far apart
        EXPECT_EQ(stage.content->getUserData(), ZoomLayer::kMoved);
        EXPECT_FLOAT_EQ(stage.content->getScale(), 2.0f);
        // The midpoint stays under the fingers.
        EXPECT_NEAR(stage.box().getMinX(), 50 - 50 * 2, 0.01f);
        EXPECT_NEAR(stage.box().getMinY(), 40 - 40 * 2, 0.01f);
        pinch.move({Vec2(0, 40), Vec2(100, 40)}); // 2.5 times again: 5, held at 4
        EXPECT_FLOAT_EQ(stage.content->getScale(), 4.0f);
        pinch.move({Vec2(49, 40), Vec2(51, 40)}); // far closer: below 1, held at 1
        EXPECT_FLOAT_EQ(stage.content->getScale(), 1.0f);
        EXPECT_TRUE(stage.covers());
    }
}

TEST(ZoomLayer, PanKeepsTheContentOverTheLayer) {
    ZoomStage stage;
    ASSERT_NE(stage.zoom, nullptr);
    {
        Fingers pinch({Vec2(45, 40), Vec2(55, 40)});
        pinch.move({Vec2(40, 40), Vec2(60, 40)});
    }
    ASSERT_FLOAT_EQ(stage.content->getScale(), 2.0f);
    {
        Fingers drag({Vec2(50, 40)});
        drag.move({Vec2(60, 45)});
        EXPECT_NEAR(stage.box().getMinX(), -50 + 10, 0.01f);
        EXPECT_NEAR(stage.box().getMinY(), -40 + 5, 0.01f);
        drag.move({Vec2(500, -300)}); // far beyond the edges
        EXPECT_TRUE(stage.covers());
        EXPECT_NEAR(stage.box().getMinX(), 0, 0.01f);
        EXPECT_NEAR(stage.box().getMaxY(), 80, 0.01f);
        drag.move({Vec2(-900, 900)});
        EXPECT_TRUE(stage.covers());
        EXPECT_NEAR(stage.box().getMaxX(), 100, 0.01f);
        EXPECT_NEAR(stage.box().getMinY(), 0, 0.01f);
    }
}

TEST(ZoomLayer, FingersASwallowingListenerKeepsDoNotReachIt) {
    ZoomStage stage;
    ASSERT_NE(stage.zoom, nullptr);
    // Claims the finger at x < 50, as a painter above the page would.
    auto* painter = EventListenerTouchOneByOne::create();
    painter->setSwallowTouches(true);
    painter->onTouchBegan = [](Touch* touch, Event*) { return touch->getLocation().x < 50; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(painter, -1);
    {
        Fingers two({Vec2(40, 40), Vec2(60, 40)});
        two.move({Vec2(20, 40), Vec2(80, 40)});
        // Only the free finger arrived: a pan (held at the edges at scale 1), no pinch.
        EXPECT_FLOAT_EQ(stage.content->getScale(), 1.0f);
        EXPECT_EQ(stage.content->getUserData(), ZoomLayer::kMoved);
    }
    Director::getInstance()->getEventDispatcher()->removeEventListener(painter);
}

} // namespace
