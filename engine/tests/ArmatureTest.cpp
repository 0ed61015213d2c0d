// Armatures on stage: bone transforms, displays by index, movements and their events, custom displays.
#include "data/armature/ArmatureStage.h"
#include "kit/Found.h"

#include "engine/armature/Armature.h"
#include "engine/armature/CustomDisplay.h"
#include "engine/armature/Skin.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::armature;
using namespace armature_test;

namespace {

// The dancer on stage at (100, 100) in a 200 x 200 frame, drawn once.
struct DancerStage : Stage {
    Armature* dancer = nullptr;
    // An ASSERT cannot be used in a constructor, because it returns a value-less expression that
    // constructors reject. A failed load is therefore reported by ADD_FAILURE and leaves dancer
    // null, which is why each test on this stage asserts the pointer before using it.
    DancerStage() : Stage(200, 200) {
        ArmatureDataManager::getInstance()->addArmatureFileInfo(put("dancer.ExportJson", kDancer));
        dancer = Armature::create("dancer");
        if (!dancer) {
            ADD_FAILURE() << "the dancer did not load";
            return;
        }
        dancer->setPosition(100, 100);
        scene->addChild(dancer);
        harness->step(0); // puts the scene on stage
    }
};

// Compares in the order a, b, c, d, tx, ty, where a point maps to (a x + c y + tx, b x + d y +
// ty). The caller must pass six numbers, since the loop reads that many from expected.
void expectTransform(const AffineTransform& t, std::vector<float> expected, const char* what) {
    const float actual[6] = {t.a, t.b, t.c, t.d, t.tx, t.ty};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4) << what << ", entry " << i;
}

Sprite* greenSquare() {
    // The vector starts as zeros, so setting the second and fourth byte of each pixel gives opaque
    // green.
    std::vector<uint8_t> pixels(10 * 10 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
        pixels[i + 1] = pixels[i + 3] = 255;
    auto* texture = new Texture2D();
    texture->initWithData(pixels.data(), 10, 10);
    texture->autorelease();
    Sprite* sprite = Sprite::createWithTexture(texture);
    // With the anchor at the bottom left, the square covers 0..10 on both axes of its parent's
    // space. The pixel positions worked out in the tests depend on that.
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return sprite;
}

// A display that takes its place from the armature's hook, as the bone painter does, and shows a 10 x 10
// green square from its origin.
class Follower : public Node, public CustomDisplay {
public:
    static Follower* create() {
        auto* follower = new Follower();
        follower->init();
        follower->addChild(greenSquare());
        follower->autorelease();
        return follower;
    }
    void updateDisplayTransform(const Mat4& m) override {
        ++calls;
        // The matrix is stored by columns: entries 0 and 1 are the image of the x axis, 4 and 5
        // that of the y axis, and 12 and 13 the translation. The z parts are dropped.
        _placed = {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]};
    }
    // Drawing asks for this transform, so the matrix stored by the hook replaces whatever
    // position, scale or rotation the node has.
    AffineTransform getNodeToParentTransform() const override { return _placed; }
    int calls = 0;

private:
    AffineTransform _placed;
};

struct Event {
    MovementEventType type;
    std::string movement;
    // Lets the recorded events be compared as whole vectors, which checks their order and number
    // as well as their content.
    bool operator==(const Event& o) const { return type == o.type && movement == o.movement; }
};

} // namespace

TEST(Armature, BonesComposeUnderTheirParentsAndSkinsSitInTheWorld) {
    DancerStage stage;
    ASSERT_NE(stage.dancer, nullptr);
    Armature* dancer = stage.dancer;
    const auto& bones = dancer->getBoneDic();
    ASSERT_EQ(bones.size(), 3u);
    std::vector<std::string> names;
    // Iteration comes out in name order, not in the order of the bones in the data, where "arm"
    // follows its parent "body".
    for (const auto& entry : bones)
        names.push_back(entry.first);
    EXPECT_EQ(names, (std::vector<std::string>{"arm", "body", "hand"}));
    EXPECT_EQ(dancer->getBone("leg"), nullptr);

    Bone* arm = FOUND(dancer->getBone("arm"));
    EXPECT_EQ(arm->getParentBone(), dancer->getBone("body"));
    // The body is turned by 90 degrees, which sends (x, y) to (-y, x). The arm sits 40 along the
    // body with its x axis doubled, so its origin lands at (0, 40) and its x axis becomes (0, 2).
    // The hand lies 10 further along the arm, and the doubling makes that 20, hence 60.
    expectTransform(arm->getNodeToArmatureAffine(), {0, 2, -1, 0, 0, 40}, "arm");
    expectTransform(FOUND(dancer->getBone("hand"))->getNodeToArmatureAffine(), {0, 2, -1, 0, 0, 60}, "hand");
    Mat4 m = arm->getNodeToArmatureTransform();
    EXPECT_NEAR(m.m[1], 2, 1e-5);
    EXPECT_NEAR(m.m[13], 40, 1e-5);

    // The arm's 10 x 10 image is centred 5 along the arm: (0, 50) in the armature, 20 tall.
    auto skin = dynamic_cast<Skin*>(arm->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr);
    // The skin is no child of any node, so its world position has to come through its bone and the
    // armature.
    EXPECT_EQ(skin->getParent(), nullptr);
    // The image's corner is at (0, -5) in the arm's frame. That maps to (5, 40) in the armature
    // and, with the dancer at (100, 100), to (105, 140) in the world.
    Vec2 corner = skin->convertToWorldSpace(Vec2(0, 0));
    EXPECT_NEAR(corner.x, 105, 1e-3);
    EXPECT_NEAR(corner.y, 140, 1e-3);
    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt({100, 150}), kBlue);
    // 158 lies inside the image only because the arm's scale stretches it to 140..160; unscaled it
    // would end at 150.
    EXPECT_EQ(stage.harness->pixelAt({100, 158}), kBlue);
    EXPECT_EQ(stage.harness->pixelAt({108, 150}), kNone);
    EXPECT_EQ(stage.harness->pixelAt({100, 100}), kRed);

    // Moving and fading the armature carries its displays.
    dancer->setPosition(60, 100);
    dancer->setOpacity(0);
    stage.harness->step();
    // The dancer moved 40 to the left, and the corner went with it from 105 to 65. The pixel below
    // is the new origin, where the body would show if it had not been faded.
    EXPECT_NEAR(skin->convertToWorldSpace(Vec2(0, 0)).x, 65, 1e-3);
    EXPECT_EQ(stage.harness->pixelAt({60, 100}), kNone);
}

TEST(Armature, MovementsPlayWithTheirOwnDurationLoopAndBlendAndReportTheirEvents) {
    DancerStage stage;
    ASSERT_NE(stage.dancer, nullptr);
    ArmatureAnimation* animation = stage.dancer->getAnimation();
    std::vector<Event> events;
    animation->setMovementEventCallFunc(
        [&](Armature* armature, MovementEventType type, const std::string& name) {
            EXPECT_EQ(armature, stage.dancer);
            events.push_back({type, name});
        });
    Bone* arm = stage.dancer->getBone("arm");
    Bone* body = stage.dancer->getBone("body");

    // The two -1 arguments leave the blend-in and the looping to the movement's own data.
    animation->play("swing", -1, -1);
    stage.harness->step(0.5f);
    // Half way: the arm is turned back 45 degrees against the body's 90.
    AffineTransform t = arm->getNodeToArmatureAffine();
    EXPECT_NEAR(t.a, 2 * std::cos(45 * kDegreesToRadians), 1e-4);
    EXPECT_NEAR(t.b, 2 * std::sin(45 * kDegreesToRadians), 1e-4);
    EXPECT_EQ(events, (std::vector<Event>{{MovementEventType::START, "swing"}}));
    // This brings the time to 1.1 seconds, past the 10 frames of "swing". The arm must stop
    // exactly on the last key instead of overshooting, and COMPLETE must be sent once, however
    // long the pose is then held.
    stage.harness->step(0.6f);
    expectTransform(arm->getNodeToArmatureAffine(), {2, 0, 0, 1, 0, 40}, "arm at the end");
    stage.harness->step(1.0f);
    expectTransform(arm->getNodeToArmatureAffine(), {2, 0, 0, 1, 0, 40}, "held");
    EXPECT_TRUE(animation->isComplete());
    EXPECT_EQ(events.back(), (Event{MovementEventType::COMPLETE, "swing"}));
    EXPECT_EQ(events.size(), 2u);
    // The arm's image now covers x 100..120 and y 135..145, so this point is its centre.
    EXPECT_EQ(stage.harness->pixelAt({110, 140}), kBlue) << "the arm's image, now pointing right";

    // "slide" blends in over 2 frames: one frame in, the arm has come half way back.
    events.clear();
    animation->play("slide");
    stage.harness->step(0.1f);
    t = arm->getNodeToArmatureAffine();
    EXPECT_NEAR(t.a, 2 * std::cos(45 * kDegreesToRadians), 1e-4) << "half way back";
    stage.harness->step(0.1f);
    expectTransform(arm->getNodeToArmatureAffine(), {0, 2, -1, 0, 0, 40}, "blended in");
    stage.harness->step(0.3f);
    EXPECT_NEAR(body->getNodeToArmatureAffine().tx, 30, 1e-3);
    // The two blend frames do not count towards the movement. After them come 3 frames and then 2
    // more, and frame 5 of a 4-frame loop is frame 1. The body moves 10 per frame, so it goes from
    // 30 back to 10.
    stage.harness->step(0.2f);
    EXPECT_NEAR(body->getNodeToArmatureAffine().tx, 10, 1e-3) << "looped: frame 5 is frame 1";
    EXPECT_EQ(events, (std::vector<Event>{{MovementEventType::START, "slide"},
                                          {MovementEventType::LOOP_COMPLETE, "slide"}}));

    // Told to play once and to blend in nothing.
    events.clear();
    animation->play("slide", 0, 0);
    // Frame 5 is past the end, and without looping the body holds its last place, 4 frames times
    // 10.
    stage.harness->step(0.5f);
    EXPECT_NEAR(body->getNodeToArmatureAffine().tx, 40, 1e-3);
    EXPECT_EQ(events.back(), (Event{MovementEventType::COMPLETE, "slide"}));

    LogCapture capture;
    // An unknown name is logged and leaves the current movement in place.
    animation->play("bow");
    EXPECT_TRUE(capture.contains("no movement named \"bow\""));
    EXPECT_EQ(animation->getCurrentMovementID(), "slide");
}

// Both changes happen inside the callback itself: one completion starts another movement, a later
// one clears the function that is running at that moment. The animation must stand both without
// losing an event or calling a function that is gone.
TEST(Armature, CallbacksMayChainMovementsAndBeRemoved) {
    DancerStage stage;
    ASSERT_NE(stage.dancer, nullptr);
    ArmatureAnimation* animation = stage.dancer->getAnimation();
    std::vector<std::string> started;
    animation->setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string& name) {
        if (type == MovementEventType::START)
            started.push_back(name);
        if (type == MovementEventType::COMPLETE && name == "swing")
            animation->play("swap");
        if (type == MovementEventType::COMPLETE && name == "swap")
            animation->setMovementEventCallFunc(nullptr);
    });
    animation->play("swing");
    // "swing" takes 1 second, which is two of these steps; "swap" then starts from the callback
    // and finishes within the other two.
    stage.harness->stepFrames(4, 0.5f);
    EXPECT_EQ(started, (std::vector<std::string>{"swing", "swap"}));
    EXPECT_TRUE(animation->isComplete());
    animation->play("swing");
    stage.harness->stepFrames(3, 0.5f);
    EXPECT_EQ(started.size(), 2u) << "no callback any more";
}

TEST(Armature, DisplaysSwitchByIndexAndAForcedSwitchHoldsAgainstTheAnimation) {
    DancerStage stage;
    ASSERT_NE(stage.dancer, nullptr);
    Bone* arm = FOUND(stage.dancer->getBone("arm"));
    Node* image = arm->getDisplayRenderNode();
    ArmatureAnimation* animation = stage.dancer->getAnimation();

    // The quarter second is frame 2.5, just past the key that switches the display.
    animation->play("swap");
    stage.harness->step(0.25f);
    EXPECT_EQ(arm->getDisplayIndex(), 1) << "switched by the key at frame 2";
    // No step follows before the check: play itself applies the keys at frame 0.
    animation->play("swap");
    EXPECT_EQ(arm->getDisplayRenderNode(), image) << "the key at frame 0";

    arm->changeDisplayWithIndex(-1, true);
    stage.harness->step(0.25f);
    EXPECT_EQ(arm->getDisplayRenderNode(), nullptr) << "forced: the key does not switch it back";
    // Passing false lifts the hold set by the forced switch, so the animation's keys count again.
    arm->changeDisplayWithIndex(0, false);
    animation->play("swap");
    stage.harness->step(0.25f);
    EXPECT_EQ(arm->getDisplayIndex(), 1) << "unforced: the animation switches again";

    // Any node can be a display; a plain one is drawn in its bone's frame.
    Sprite* square = greenSquare();
    // The arm shows index 1 at this point, so the square enters the stage although it is not the
    // display shown.
    arm->addDisplay(square, 0);
    EXPECT_TRUE(square->isRunning()) << "enters with the armature";
    arm->changeDisplayWithIndex(0, true);
    arm->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(square->getBlendFunc(), BlendFunc::ADDITIVE);
    arm->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    stage.harness->step();
    // The arm's frame maps (x, y) to (-y, 2x + 40): the square covers x 90..100, y 140..160.
    EXPECT_EQ(stage.harness->pixelAt({95, 155}), kGreen);
    EXPECT_EQ(stage.harness->pixelAt({105, 155}), kNone);
    EXPECT_EQ(arm->getDisplays().size(), 2u) << "replaced, not appended";

    arm->changeDisplayWithIndex(0, false);
    LogCapture capture;
    // The index is out of range, so the call is dropped together with its force flag. The "swap"
    // below proves it: the key could not switch the display if the flag had stuck.
    arm->changeDisplayWithIndex(5, true);
    arm->addDisplay(nullptr, 0);
    EXPECT_TRUE(capture.contains("armature bone \"arm\": no display 5"));
    EXPECT_TRUE(capture.contains("armature bone \"arm\": no display node to add"));
    EXPECT_EQ(arm->getDisplayRenderNode(), square);
    animation->play("swap");
    stage.harness->step(0.25f);
    EXPECT_EQ(arm->getDisplayIndex(), 1) << "an ignored switch forces nothing";
    // Removal gives up the parent's reference. This extra one keeps the armature, and the square
    // it shows, alive until the check has read the square.
    stage.dancer->retain();
    stage.dancer->removeFromParent();
    EXPECT_FALSE(square->isRunning()) << "leaves with the armature";
    stage.dancer->release();
}

// Counts the calls of the hook to pin down when a bone passes its transform on, and checks that
// the follower is drawn from that transform alone, having no parent to place it.
TEST(Armature, CustomDisplayFollowsItsBoneThroughTheTransformHook) {
    DancerStage stage;
    ASSERT_NE(stage.dancer, nullptr);
    Bone* hand = FOUND(stage.dancer->getBone("hand"));
    Follower* follower = Follower::create();
    hand->addDisplay(follower, 0);
    EXPECT_EQ(follower->calls, 0) << "not shown yet";
    hand->changeDisplayWithIndex(0, true);
    EXPECT_EQ(follower->calls, 1) << "handed its place when switched to";
    EXPECT_EQ(hand->getDisplayRenderNode(), follower);
    EXPECT_EQ(follower->getParent(), nullptr);
    expectTransform(follower->getNodeToParentTransform(), {0, 2, -1, 0, 0, 60}, "hand");

    stage.harness->step();
    int calls = follower->calls;
    EXPECT_GE(calls, 2);
    // The hand's frame maps (x, y) to (-y, 2x + 60): the square covers x 90..100, y 160..180.
    EXPECT_EQ(stage.harness->pixelAt({95, 170}), kGreen);

    stage.dancer->getAnimation()->play("swing");
    // The three steps reach 1.5 seconds, past the end of "swing", so the hand has come to rest
    // when its transform is read.
    stage.harness->stepFrames(3, 0.5f);
    EXPECT_EQ(follower->calls, calls + 4) << "when the movement starts, then once a frame";
    // The arm now points right: the hand at (20, 40), its frame (x, y) -> (2x + 20, y + 40).
    expectTransform(follower->getNodeToParentTransform(), {2, 0, 0, 1, 20, 40}, "hand after the swing");
    // The square now covers x 120..140 and y 140..150. The place it left is checked next, to show
    // that it moved and was not drawn twice.
    EXPECT_EQ(stage.harness->pixelAt({135, 145}), kGreen);
    EXPECT_EQ(stage.harness->pixelAt({95, 170}), kNone);
}
