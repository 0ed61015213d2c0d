/*
 * Checks how a 640 x 960 design area is fitted into frames of other shapes and how border codes
 * turn design coordinates into scene positions. fittedHarness opens a view and does the fit, and
 * the tests then read the outcome through static calls on QKVisibleRect, so the fit is shared
 * state set by the latest successful setup. A parameterised test covers the fit itself, a table
 * covers which code bit wins when several are set, and the remaining tests cover the list and
 * rectangle forms and the inputs that are refused.
 */
#include "manage/QKVisibleRect.h"

#include "engine/app/Harness.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {
// Expected values are written with two decimals, for example 88.89 for 88.888..., so the rounding
// alone would fail an exact comparison.
constexpr float kTolerance = 0.01f;

// The view has to exist before setupVisibleRect runs, because without one the setup logs and
// changes nothing. The caller owns the harness and must hold on to it while it asks for positions.
std::unique_ptr<engine::Harness> fittedHarness(int frameWidth, int frameHeight) {
    engine::HarnessOptions options;
    options.frameWidth = frameWidth;
    options.frameHeight = frameHeight;
    auto harness = std::make_unique<engine::Harness>(options);
    harness->createView();
    QKVisibleRect::setupVisibleRect(640, 960);
    return harness;
}

// 100 x 60 with the anchor in the middle, the shape the edge cases are worked for.
engine::Node* middleAnchoredNode() {
    engine::Node* node = engine::Node::create();
    node->setContentSize(Size(100, 60));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    return node;
}

// A macro rather than a function, so that a failure is reported at the line of the calling test.
// The copy in value_ evaluates the actual expression once, and do/while makes the two checks one
// statement.
#define EXPECT_VEC2_NEAR(actual, ex, ey)                                                                     \
    do {                                                                                                     \
        const Vec2 value_ = (actual);                                                                        \
        EXPECT_NEAR(value_.x, (ex), kTolerance);                                                             \
        EXPECT_NEAR(value_.y, (ey), kTolerance);                                                             \
    } while (0)

// One frame and the results expected for it. The scale is the smaller of frame width / 640 and
// frame height / 960, the real size is the frame divided by that scale, and the offset is half of
// what the real size has beyond 640 x 960.
struct Fit {
    int frameWidth, frameHeight;
    float scale; // the fit scale
    float realWidth, realHeight;
    float offsetX, offsetY;
};

class QKVisibleRectFitTest : public testing::TestWithParam<Fit> {};

// Runs once for each Fit in the Frames list below, with a harness of its own every time.
TEST_P(QKVisibleRectFitTest, FitsTheDesignAreaIntoTheWholeFrame) {
    const Fit fit = GetParam();
    auto harness = fittedHarness(fit.frameWidth, fit.frameHeight);

    // The stored scale is the inverse of the fit scale, design units per frame pixel: 1 / 1.125 =
    // 0.8889 for the 720 x 1280 frame.
    EXPECT_NEAR(QKVisibleRect::getRealDesignScale(), 1.0f / fit.scale, 1e-4f);
    EXPECT_NEAR(QKVisibleRect::getRealDesignSize().width, fit.realWidth, kTolerance);
    EXPECT_NEAR(QKVisibleRect::getRealDesignSize().height, fit.realHeight, kTolerance);
    EXPECT_VEC2_NEAR(QKVisibleRect::getDesignOffset(), fit.offsetX, fit.offsetY);
    EXPECT_EQ(QKVisibleRect::getDesignSize(), Size(640, 960));
    EXPECT_VEC2_NEAR(QKVisibleRect::getDesignCenter(), 320, 480);
    EXPECT_EQ(QKVisibleRect::getFrameSize(), Size(fit.frameWidth, fit.frameHeight));

    // The view shows exactly the real design size: nothing cut off, no border.
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // This policy could crop if the two aspects differed. The real design size has the aspect of
    // the frame, 640 x 1137.78 for 720 x 1280, so the whole of it is visible and the visible
    // origin stays at zero.
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::NO_BORDER);
    const Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_NEAR(visible.width, fit.realWidth, kTolerance);
    EXPECT_NEAR(visible.height, fit.realHeight, kTolerance);
    EXPECT_VEC2_NEAR(engine::Director::getInstance()->getVisibleOrigin(), 0, 0);
    EXPECT_VEC2_NEAR(QKVisibleRect::getCenterOfScene(), fit.realWidth / 2, fit.realHeight / 2);

    // Edge codes keep a node's distance to the visible edges whatever the screen.
    engine::Node* node = middleAnchoredNode();
    // A distance of 0 puts the node's edge on the screen edge, so the position is the anchor's
    // share of the size: 0.5 * 100 = 50 and 0.5 * 60 = 30.
    QKVisibleRect::setPosition(node, 0, 0, BORDER_LEFT, BORDER_BOTTOM);
    EXPECT_VEC2_NEAR(node->getPosition(), 50, 30);
    QKVisibleRect::setPosition(node, 0, 0, BORDER_RIGHT, BORDER_TOP);
    EXPECT_VEC2_NEAR(node->getPosition(), fit.realWidth - 50, fit.realHeight - 30);
    // The centre code shifts into the centred design area.
    QKVisibleRect::setPosition(node, Vec2(320, 480), BORDER_CENTER, BORDER_CENTER);
    EXPECT_VEC2_NEAR(node->getPosition(), fit.realWidth / 2, fit.realHeight / 2);
    // The adapted form adds the offset to a design point without looking at the node's size, so
    // the design centre lands on the scene centre here too: 480 + 88.89 = 568.89, half of 1137.78.
    QKVisibleRect::setPositionAdapted(node, QKVisibleRect::getDesignCenter(), BORDER_CENTER, BORDER_CENTER);
    EXPECT_VEC2_NEAR(node->getPosition(), fit.realWidth / 2, fit.realHeight / 2);

    const Rect moveRect = QKVisibleRect::getMoveRect(node);
    EXPECT_VEC2_NEAR(moveRect.origin, 50, 30);
    // The size part carries the largest allowed coordinates, not the distance from the origin: at
    // a width of 640 it is 640 - 50 = 590, although the node can travel just 540.
    EXPECT_NEAR(moveRect.size.width, fit.realWidth - 50, kTolerance);
    EXPECT_NEAR(moveRect.size.height, fit.realHeight - 30, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Frames, QKVisibleRectFitTest,
                         testing::Values(Fit{720, 1280, 1.125f, 640, 1137.78f, 0, 88.89f},
                                         Fit{1536, 2048, 2.1333f, 720, 960, 40, 0},
                                         Fit{640, 960, 1.0f, 640, 960, 0, 0}),
                         [](const testing::TestParamInfo<Fit>& info) {
                             return std::to_string(info.param.frameWidth) + "x" +
                                    std::to_string(info.param.frameHeight);
                         });

// 1280 x 1920 is exactly twice the design size, so the offset is zero and the centre code has
// nothing to add.
TEST(QKVisibleRectTest, OnTheDesignAspectCentreAndNoCodePlaceAlike) {
    auto harness = fittedHarness(1280, 1920);
    EXPECT_VEC2_NEAR(QKVisibleRect::getDesignOffset(), 0, 0);
    engine::Node* node = middleAnchoredNode();
    QKVisibleRect::setPosition(node, 123, 456, BORDER_CENTER, BORDER_CENTER);
    const Vec2 centred = node->getPosition();
    QKVisibleRect::setPosition(node, 123, 456, BORDER_NONE, BORDER_NONE);
    // Compared exactly, not within the tolerance: adding a zero offset must not change the value
    // at all.
    EXPECT_EQ(node->getPosition(), centred);
    EXPECT_VEC2_NEAR(centred, 123, 456);
}

enum class Operation { SetPosition, GetPosition, GetPositionAdapted };

// The three operations resolve combined codes differently, so the same bits can give different
// places. The rows fix each order, and a change to one operation's tests shows up here.
TEST(QKVisibleRectTest, EachOperationTestsTheBitsInItsOwnOrder) {
    // Phone 720x1280: visible 640 x 1137.78, offset (0, 88.89). Tablet 1536x2048: visible 720 x 960,
    // offset (40, 0). The node is 100 x 60 with anchor (0.5, 0.5).
    struct Row {
        int frameWidth, frameHeight;
        Operation operation;
        // Raw bits, kept as int because rows combine them: 1 centre, 2 left, 4 right, 8 top, 16
        // bottom. So 6 is left with right and 24 is top with bottom.
        int bx, by;
        float x, y;
        float ex, ey;
    };
    const float H = 1137.78f;
    // On the phone with x 10, setPosition with right gives 640 - 10 - 50 = 580 because half the
    // node's width comes off, while getPosition has no node and gives 640 - 10 = 630. For y 20,
    // getPositionAdapted first adds the offset, 108.89; top then adds it again, 197.78, and bottom
    // takes it away, 20.
    const Row rows[] = {
        // setPosition: x tests 1, 2, 4; y tests 1, 16, 8.
        {720, 1280, Operation::SetPosition, 0, 0, 10, 20, 10, 20},
        {720, 1280, Operation::SetPosition, 1, 1, 10, 20, 10, 108.89f},
        {720, 1280, Operation::SetPosition, 3, 0, 10, 20, 10, 20}, // centre wins over left
        {720, 1280, Operation::SetPosition, 6, 0, 10, 20, 60, 20}, // left wins over right
        {720, 1280, Operation::SetPosition, 4, 0, 10, 20, 580, 20},
        {720, 1280, Operation::SetPosition, 0, 24, 10, 20, 10, 50}, // bottom wins over top
        {720, 1280, Operation::SetPosition, 0, 8, 10, 20, 10, H - 50},
        {720, 1280, Operation::SetPosition, 0, 17, 10, 20, 10, 108.89f},
        {1536, 2048, Operation::SetPosition, 5, 0, 10, 20, 50, 20}, // centre wins over right
        // getPosition: left and bottom leave the value as it is.
        {720, 1280, Operation::GetPosition, 2, 16, 10, 20, 10, 20},
        {720, 1280, Operation::GetPosition, 4, 8, 10, 20, 630, H - 20},
        {720, 1280, Operation::GetPosition, 6, 24, 10, 20, 630, H - 20},
        {720, 1280, Operation::GetPosition, 1, 1, 10, 20, 10, 108.89f},
        {1536, 2048, Operation::GetPosition, 3, 0, 10, 20, 50, 20},
        // getPositionAdapted: x tests 2 before 4, y tests 8 before 16, on top of the centring shift.
        {720, 1280, Operation::GetPositionAdapted, 0, 0, 10, 20, 10, 108.89f},
        {720, 1280, Operation::GetPositionAdapted, 0, 8, 10, 20, 10, 197.78f},
        {720, 1280, Operation::GetPositionAdapted, 0, 16, 10, 20, 10, 20},
        {720, 1280, Operation::GetPositionAdapted, 0, 24, 10, 20, 10, 197.78f}, // top wins over bottom
        {1536, 2048, Operation::GetPositionAdapted, 2, 0, 10, 20, 10, 20},
        {1536, 2048, Operation::GetPositionAdapted, 4, 0, 10, 20, 90, 20},
        {1536, 2048, Operation::GetPositionAdapted, 6, 0, 10, 20, 10, 20}, // left wins over right
        {1536, 2048, Operation::GetPositionAdapted, 1, 0, 10, 20, 50, 20},
    };
    std::unique_ptr<engine::Harness> harness;
    int frameWidth = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.frameWidth << "x" << row.frameHeight << " operation "
                     << static_cast<int>(row.operation) << " codes " << row.bx << "," << row.by);
        // Rows of one frame stand together, so the harness is rebuilt just where the frame
        // changes. Comparing widths is enough because the two frames differ in width; a new frame
        // with a width already used would need its height compared too.
        if (row.frameWidth != frameWidth) {
            // Destroys the old harness first. The assignment alone would build the new one while
            // the old one still existed.
            harness.reset();
            harness = fittedHarness(row.frameWidth, row.frameHeight);
            frameWidth = row.frameWidth;
        }
        const auto bx = static_cast<BorderType>(row.bx);
        const auto by = static_cast<BorderType>(row.by);
        switch (row.operation) {
        case Operation::SetPosition: {
            // A fresh node for every row, so a call that moved nothing could not pass on the
            // position left by the row before.
            engine::Node* node = middleAnchoredNode();
            QKVisibleRect::setPosition(node, row.x, row.y, bx, by);
            EXPECT_VEC2_NEAR(node->getPosition(), row.ex, row.ey);
            break;
        }
        case Operation::GetPosition:
            EXPECT_VEC2_NEAR(QKVisibleRect::getPosition(row.x, row.y, bx, by), row.ex, row.ey);
            break;
        case Operation::GetPositionAdapted:
            EXPECT_VEC2_NEAR(QKVisibleRect::getPositionAdapted(Vec2(row.x, row.y), bx, by), row.ex, row.ey);
            break;
        }
    }
}

TEST(QKVisibleRectTest, ListAndRectangleFormsMapInPlace) {
    auto harness = fittedHarness(720, 1280);
    std::vector<Vec2> points = {Vec2(0, 0), Vec2(10, 20)};
    // Top adds twice the offset, 2 * 88.89 = 177.78, to every y, and the vector passed in holds
    // the results afterwards.
    QKVisibleRect::getPositionAdapted(points, BORDER_LEFT, BORDER_TOP);
    EXPECT_VEC2_NEAR(points[0], 0, 177.78f);
    EXPECT_VEC2_NEAR(points[1], 10, 197.78f);

    std::vector<Vec2> far = {Vec2(10, 20)};
    QKVisibleRect::getPosition(far, BORDER_RIGHT, BORDER_TOP);
    EXPECT_VEC2_NEAR(far[0], 630, 1117.78f);

    // The single form returns its result. Bottom cancels the centring shift, so y stays 20, and
    // the size passes through unscaled.
    const Rect rect = QKVisibleRect::getRectAdapted(10, 20, 30, 40, BORDER_CENTER, BORDER_BOTTOM);
    EXPECT_VEC2_NEAR(rect.origin, 10, 20);
    EXPECT_EQ(rect.size, Size(30, 40));
    std::vector<Rect> rects = {Rect(10, 20, 30, 40), Rect(0, 0, 5, 5)};
    QKVisibleRect::getRectAdapted(rects, BORDER_CENTER, BORDER_CENTER);
    EXPECT_VEC2_NEAR(rects[0].origin, 10, 108.89f);
    EXPECT_VEC2_NEAR(rects[1].origin, 0, 88.89f);
    EXPECT_EQ(rects[1].size, Size(5, 5));
}

// Both refusals must leave the static values at their unfitted state, scale 1 and offset zero. A
// fit left over from another test in the same process, such as 1 / 1.125, would fail here.
TEST(QKVisibleRectTest, SetUpWithoutAUsableViewChangesNothing) {
    engine::Harness harness;
    QKVisibleRect::setupVisibleRect(640, 960);
    EXPECT_TRUE(harness.logs().contains("no GL view"));
    EXPECT_FLOAT_EQ(QKVisibleRect::getRealDesignScale(), 1.0f);

    harness.createView();
    // One zero side is enough for the refusal, even with a view present and a valid height.
    QKVisibleRect::setupVisibleRect(0, 960);
    EXPECT_TRUE(harness.logs().contains("is empty"));
    EXPECT_FLOAT_EQ(QKVisibleRect::getRealDesignScale(), 1.0f);
    EXPECT_EQ(QKVisibleRect::getDesignOffset(), Vec2::ZERO);

    // A null node is logged and the call returns, so callers may pass the result of a failed
    // lookup.
    QKVisibleRect::setPosition(nullptr, 0, 0, BORDER_LEFT, BORDER_TOP);
    EXPECT_TRUE(harness.logs().contains("setPosition: no node"));
}
} // namespace
