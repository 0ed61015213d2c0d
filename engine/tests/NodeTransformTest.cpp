// A node's transform to its parent is the product position * rotation * skew * scale * (-anchor), the anchor
// added to the position when it is ignored for position. The node keeps parts of it between reads; whatever
// was read before, the result is that product to the last bit.
#include "engine/app/Harness.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct Placement {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    bool ignoreAnchor = false;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    float skewX = 0, skewY = 0;
};

const Placement kPlacements[] = {
    {"moved, anchored in the middle", {37.3f, 211.9f}, {0.5f, 0.5f}, {32, 32}},
    {"moved, anchored at the origin", {-4.1f, 9.7f}, {0, 0}, {13, 7}},
    {"scaled about an odd anchor", {101.7f, 3.3f}, {0.3f, 0.8f}, {37, 21}, false, 1.7f, 0.6f},
    {"mirrored", {55, 66}, {0.5f, 0.5f}, {10, 30}, false, -1, 1},
    {"scaled to nothing", {5, 6}, {0.5f, 0.5f}, {10, 30}, false, 0, 0},
    {"placed by its origin and scaled", {30.1f, 40.2f}, {0.25f, 0.5f}, {19, 23}, true, 2.5f, 1.5f},
    {"turned", {12.5f, 7.25f}, {0.5f, 0.5f}, {17, 9}, false, 1, 1, 33.3f},
    {"turned and scaled, placed by its origin", {1, 2}, {0.7f, 0.1f}, {40, 11}, true, 0.8f, 1.9f, -123.4f},
    {"skewed", {8, 9}, {0.5f, 0.5f}, {16, 16}, false, 1, 1, 0, 12, -7},
    {"everything at once", {13.7f, -4.1f}, {0.3f, 0.8f}, {37, 21}, true, 1.7f, -0.6f, 123.4f, 12, -7},
};

AffineTransform chain(const Placement& p) {
    const Vec2 anchor(p.anchor.x * p.size.width, p.anchor.y * p.size.height);
    AffineTransform t = AffineTransform::translation(p.position.x, p.position.y);
    if (p.ignoreAnchor)
        t = t * AffineTransform::translation(anchor.x, anchor.y);
    const AffineTransform skew{
        1, std::tan(p.skewY * kDegreesToRadians), std::tan(p.skewX * kDegreesToRadians), 1, 0, 0};
    return t * AffineTransform::rotationDegrees(-p.rotation) * skew *
           AffineTransform::scale(p.scaleX, p.scaleY) * AffineTransform::translation(-anchor.x, -anchor.y);
}

void place(Node* node, const Placement& p) {
    node->setContentSize(p.size);
    node->setAnchorPoint(p.anchor);
    node->setIgnoreAnchorPointForPosition(p.ignoreAnchor);
    node->setPosition(p.position);
    node->setScale(p.scaleX, p.scaleY);
    node->setRotation(p.rotation);
    node->setSkewX(p.skewX);
    node->setSkewY(p.skewY);
}

// Changes one part of the placement through the one setter for it.
struct Nudge {
    const char* name;
    void (*apply)(Node* node, Placement& p);
};

const Nudge kNudges[] = {
    {"position", [](Node* n, Placement& p) { n->setPosition(p.position += Vec2(4.5f, -2)); }},
    {"anchor", [](Node* n, Placement& p) { n->setAnchorPoint(p.anchor = Vec2(0.1f, 0.9f)); }},
    {"size", [](Node* n, Placement& p) { n->setContentSize(p.size = Size(7, 70)); }},
    {"origin placing",
     [](Node* n, Placement& p) { n->setIgnoreAnchorPointForPosition(p.ignoreAnchor = !p.ignoreAnchor); }},
    {"scale", [](Node* n, Placement& p) { n->setScale(p.scaleX = p.scaleY = 1.3f); }},
    {"both scales", [](Node* n, Placement& p) { n->setScale(p.scaleX = 0.4f, p.scaleY = 2.2f); }},
    {"scale x", [](Node* n, Placement& p) { n->setScaleX(p.scaleX = -1.6f); }},
    {"scale y", [](Node* n, Placement& p) { n->setScaleY(p.scaleY = 0.7f); }},
    {"rotation", [](Node* n, Placement& p) { n->setRotation(p.rotation += 41); }},
    {"skew x", [](Node* n, Placement& p) { n->setSkewX(p.skewX += 9); }},
    {"skew y", [](Node* n, Placement& p) { n->setSkewY(p.skewY -= 13); }},
};

void expectSame(const AffineTransform& got, const AffineTransform& want) {
    EXPECT_EQ(got.a, want.a);
    EXPECT_EQ(got.b, want.b);
    EXPECT_EQ(got.c, want.c);
    EXPECT_EQ(got.d, want.d);
    EXPECT_EQ(got.tx, want.tx);
    EXPECT_EQ(got.ty, want.ty);
}

} // namespace

TEST(NodeTransform, IsTheProductOfItsPartsHoweverItWasReachedBefore) {
    Harness harness;
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.name);
        const AffineTransform want = chain(p);
        Node* fresh = Node::create();
        place(fresh, p);
        expectSame(fresh->getNodeToParentTransform(), want);

        // Read while turned, skewed and scaled otherwise, then moved and set: nothing of the old placement
        // is left in the new transform.
        Node* reused = Node::create();
        place(reused, {"before", {90, -30}, {0.9f, 0.2f}, {5, 50}, !p.ignoreAnchor, 3, 0.25f, 71, -20, 15});
        reused->getNodeToParentTransform();
        place(reused, p);
        expectSame(reused->getNodeToParentTransform(), want);

        // One setter at a time after a read: the change shows, and the rest is kept.
        for (const Nudge& nudge : kNudges) {
            SCOPED_TRACE(nudge.name);
            Placement nudged = p;
            nudge.apply(reused, nudged);
            expectSame(reused->getNodeToParentTransform(), chain(nudged));
            place(reused, p);
            expectSame(reused->getNodeToParentTransform(), want);
        }
    }
}
