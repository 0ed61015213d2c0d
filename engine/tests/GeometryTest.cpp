/*
 * Exercises the value types, the reference counting and the log capture by small cases whose
 * results can be worked out by hand. The ownership tests count living objects or watch what
 * destructors print, so they see when an object goes and not just that it goes. A new autoreleased
 * object is held by the pool until the pool is cleared or the process ends.
 */
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace engine;

// The rectangle spans x 10 to 40 and y 20 to 60, and both end corners count as inside.
TEST(Rect, EdgesInsideAndNegativeSizeHoldsNothing) {
    Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.01f, 60}));
    Rect negative(10, 10, -5, -5);
    // (8, 8) lies between the corners (5, 5) and (10, 10), yet a negative size is not turned
    // round.
    EXPECT_FALSE(negative.containsPoint({8, 8}));
    EXPECT_FALSE(negative.containsPoint({10, 10}));
}

TEST(AffineTransform, ComposeAndInvert) {
    AffineTransform t = AffineTransform::translation(5, 7) * AffineTransform::rotationDegrees(90) *
                        AffineTransform::scale(2, 3);
    Vec2 p = t.apply(Vec2(1, 1));
    // scale -> (2,3); rotate 90 ccw -> (-3,2); translate -> (2,9)
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 9, 1e-5);
    Vec2 back = t.inverse().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
}

namespace {
struct Counted : Ref {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    bool init() { return true; }
};
int Counted::alive = 0;
} // namespace

TEST(Ref, PoolAndVectorOwnership) {
    {
        Vector<Counted*> held;
        Counted* a = createAutoreleased<Counted>();
        held.pushBack(a);
        // Clearing drops the pool's reference, so from here the vector's is the last and
        // eraseObject destroys the object.
        AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(Counted::alive, 1); // the vector keeps it
        held.eraseObject(a);
        EXPECT_EQ(Counted::alive, 0);
    }
    createAutoreleased<Counted>();
    EXPECT_EQ(Counted::alive, 1);
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Counted::alive, 0);
}

namespace {
// Says on stderr that it goes; the first one autoreleases another as it goes.
struct Announced : Ref {
    bool last = false;
    bool init(bool isLast) {
        last = isLast;
        return true;
    }
    ~Announced() override {
        std::fputs(last ? "last released\n" : "first released\n", stderr);
        // The flag ends the chain; without it each destructor would autorelease a further object.
        // The second one arrives while the first is being destroyed, so the drain must also
        // release late arrivals.
        if (!last)
            createAutoreleased<Announced>(true);
    }
};
} // namespace

// A process that ends before its next frame (a test, a tool) leaves nothing in the pool.
TEST(Ref, ThePoolDrainsWhenTheProcessEnds) {
    EXPECT_EXIT(
        {
            createAutoreleased<Announced>(false);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "first released\nlast released");
}

TEST(Log, CaptureSeesAssertionFormat) {
    LogCapture capture;
    ENGINE_ASSERT(false, "bad index");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].text.find("bad index function:"), std::string::npos);
    EXPECT_NE(capture.lines()[0].text.find(" line:"), std::string::npos);
}
