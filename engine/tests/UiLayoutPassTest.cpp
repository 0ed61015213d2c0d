/*
 * Loads a prepared document whose nodes carry margins and percentages, resizes its root and checks
 * where a layout pass puts them. A change of size or margin is followed by a call to
 * Helper::doLayout before anything is measured. The pass works on the tree itself, so no scene is
 * run and no frame is stepped.
 */
#include "engine/app/Harness.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace engine;
using namespace engine::ui;

namespace {

const std::string kDataDir = (std::filesystem::path(__FILE__).parent_path() / "data" / "ui").string();

// The node's box in its parent's space.
Rect boxOf(Node* node) {
    const Size& size = node->getContentSize();
    const float w = size.width * node->getScaleX(), h = size.height * node->getScaleY();
    const Vec2 anchor = node->getAnchorPoint();
    // The position is where the anchor point sits, so the anchor's share of the scaled size is
    // taken off. A node 80 wide with anchor 0.5 at x = 580 starts at 540 and ends at 620. Rotation
    // and skew are not considered.
    return Rect(node->getPositionX() - anchor.x * w, node->getPositionY() - anchor.y * h, w, h);
}

class LayoutPass : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<Harness>(HarnessOptions{.frameWidth = 64, .frameHeight = 64});
        FileUtils::getInstance()->addSearchPath(kDataDir);
        root = CSLoader::createNode("margins.csb");
        ASSERT_NE(root, nullptr);
    }

    Node* node(const char* name) {
        Node* found = findNodeByName(root, name);
        // Reports the missing name without ending the test, as a function that returns a value
        // cannot use ASSERT.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::unique_ptr<Harness> harness;
    Node* root = nullptr;
};

TEST_F(LayoutPass, MarginsAndPercentagesFollowTheRootAtEachDesignSize) {
    // The same tree is laid out three times in a row, so each pass has to work from the stored
    // margins and not from where the pass before left the nodes.
    for (Size size : {Size(640, 960), Size(720, 1280), Size(1536, 2048)}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        root->setContentSize(size);
        Helper::doLayout(root);
        const float W = size.width, H = size.height;

        Rect close = boxOf(node("btn_close"));
        EXPECT_FLOAT_EQ(W - close.getMaxX(), 20) << "distance to the right edge";
        EXPECT_FLOAT_EQ(H - close.getMaxY(), 30) << "distance to the top edge";
        EXPECT_EQ(close.size, Size(80, 40));

        Rect bar = boxOf(node("bar"));
        EXPECT_EQ(bar, Rect(0, 0, W, 50));

        EXPECT_EQ(node("centre")->getPosition(), Vec2(W * 0.5f, H * 0.25f));

        Rect stretch = boxOf(node("stretch"));
        // With 10 kept free on each side, the width is 620 at a root width of 640 and 700 at 720.
        EXPECT_EQ(stretch, Rect(10, 400, W - 20, 40)) << "pinned on both sides it stretches; y stays";
        Rect corner = boxOf(node("corner"));
        // Measured against the new width of "stretch". Had the child been placed before its parent
        // was resized, it would be off by the difference between the old and new widths.
        EXPECT_FLOAT_EQ(stretch.size.width - corner.getMaxX(), 5) << "against its own parent, laid out first";
        EXPECT_FLOAT_EQ(40 - corner.getMaxY(), 5);

        Rect scaled = boxOf(node("scaled"));
        EXPECT_FLOAT_EQ(scaled.getMaxX(), W) << "the scale counts in the box";
        EXPECT_FLOAT_EQ(scaled.getMinY(), 100);
        EXPECT_FLOAT_EQ(scaled.size.width, 100);
    }
}

TEST_F(LayoutPass, AChangedMarginTakesEffectOnTheNextPass) {
    auto* close = dynamic_cast<Widget*>(node("btn_close"));
    ASSERT_NE(close, nullptr);
    LayoutParameter* parameter = close->getLayoutParameter();
    ASSERT_EQ(parameter, LayoutParameter::find(close)) << "the document's parameter, not a new one";
    // The order is left, top, right, bottom: the same 30 to the top and 20 to the right that the
    // first test measures.
    EXPECT_EQ(parameter->getMargin(), Margin(0, 30, 20, 0));
    EXPECT_TRUE(parameter->isEdgePinned(LayoutParameter::Edge::RIGHT));
    EXPECT_FALSE(parameter->isEdgePinned(LayoutParameter::Edge::LEFT));

    // This is a copy, so the changed margin must be set on the parameter again before the pass can
    // see it.
    Margin margin = parameter->getMargin();
    margin.right = 100;
    parameter->setMargin(margin);
    Helper::doLayout(root);
    EXPECT_FLOAT_EQ(640 - boxOf(close).getMaxX(), 100);
}

TEST_F(LayoutPass, ANodeWithoutParametersKeepsItsPlace) {
    Node* plain = Node::create();
    plain->setPosition(12, 34);
    plain->setContentSize(Size(5, 6));
    root->addChild(plain);
    root->setContentSize(Size(1536, 2048));
    Helper::doLayout(root);
    EXPECT_EQ(plain->getPosition(), Vec2(12, 34));
    EXPECT_EQ(plain->getContentSize(), Size(5, 6));
    // Asked through find, which gives null when there is no parameter; the pass must not have
    // attached one.
    EXPECT_EQ(LayoutParameter::find(plain), nullptr);
    // A null root must be accepted and do nothing.
    Helper::doLayout(nullptr);
}

} // namespace
