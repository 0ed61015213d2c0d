// The rubbing family on a skeleton's hair slot: which moves count (the hair zone and the slot), the steps,
// the kind of the "logic_move" payload, "logic_done" once, and the trail particle.
#include "kit/LogicTestKit.h"

#include "myeffect/RubbingLogics.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

using engine::Vec2;

namespace {

// The hair slot: 600 x 600 around the skeleton's origin, so (20, 300) to (620, 900) with the model at
// (320, 600).
struct RubFixture {
    LogicStage stage{640, 960};
    engine::SkeletonAnimation* model = nullptr;
    ToolBean bean;

    RubFixture() {
        model = stage.addSlotSkeleton("hair", 600, 600, Vec2(320, 600));
        // This trail is meant to last: the file sets its duration to -1, while the test of a trail
        // that ends by itself writes its own file with 0.1. The trail tests can therefore put
        // every disappearance down to the logic.
        const std::string trail = stage.harness().writablePath() + "/trail.plist";
        engine::FileUtils::getInstance()->writeStringToFile(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            "<key>maxParticles</key><integer>4</integer><key>particleLifespan</key><real>0.5</real>"
            "<key>duration</key><real>-1</real></dict></plist>\n",
            trail);
        bean.target = model;
        bean.boneName = "hair";
        bean.particle = trail;
    }
    // One touch with `moves` moves whose previous point is the point.
    void rub(OperateLogic* logic, const Vec2& at, int moves) {
        // The number of moves passed in is exact: touch down and touch end add none, so a case can
        // state its event counts per touch.
        logic->touchDown(at);
        for (int i = 0; i < moves; ++i)
            logic->touchMove(at, at + Vec2(1, 1));
        logic->touchEnd(at);
    }
};

// One expected outcome of a 120-move touch: moves is the number of "logic_move" events and done
// the number of "logic_done" events, not the move at which the report comes.
struct RubCase {
    const char* logic;
    Vec2 at;
    size_t moves;
    LogicPayload::Kind moveKind;
    size_t done;
};

// gtest finds this overload through the argument's type and uses it to name the failing case;
// without it the struct would be printed as raw bytes.
void PrintTo(const RubCase& c, std::ostream* out) {
    *out << c.logic << " at (" << c.at.x << ", " << c.at.y << ")";
}

class RubbingFamily : public ::testing::TestWithParam<RubCase> {};

// 120 moves in one touch.
TEST_P(RubbingFamily, ReportsTheProgressOfOneTouch) {
    const RubCase& c = GetParam();
    RubFixture f;
    LogicEventLog events;
    auto* logic = f.stage.makeLogic<MySpineLogic_2>(c.logic, f.bean, "R");
    ASSERT_NE(logic, nullptr);
    f.rub(logic, c.at, 120);
    EXPECT_EQ(events.count("logic_move"), c.moves);
    EXPECT_EQ(events.count("logic_done"), c.done);
    // Progress has to rise by 2 per counted move without gaps, so the loop raises the expected
    // value each time it compares: 2, 4, up to 98 at the 49th event.
    int expected = 0;
    for (const LogicEvent& event : events.entries) {
        if (event.event == "logic_done") {
            EXPECT_EQ(event, named("logic_done", logic->getTool(), "hair"));
            // Addresses are compared, not values, so the report must be the very last entry. That
            // also fails on a second report, and it works only because the loop variable is a
            // reference into the log.
            EXPECT_EQ(&event, &events.entries.back()) << "nothing after the report";
            continue;
        }
        EXPECT_EQ(event.kind, c.moveKind);
        if (event.kind == LogicPayload::kProgress) {
            EXPECT_EQ(event.progress, expected += 2);
        } else {
            EXPECT_EQ(event, named("logic_move", logic->getTool(), "hair"));
        }
    }
}

const Vec2 kSide(100, 500), kMiddle(320, 500), kTop(320, 700), kBelow(100, 400), kOffSlot(10, 700);

// Every class with 120 moves inside the hair zone (at the side and at the top), outside it (the middle
// third, the lower half) and outside the slot.
std::vector<RubCase> rubCases() {
    // The points are left empty here and filled in below. The move that completes the rubbing
    // sends "logic_done" in place of "logic_move": for MySpineLogic_2 the 50th move would reach
    // 100, so 49 moves are reported, and the classes with 99 finish at their 100th. The ext1 and
    // ext2 classes never finish, so all 120 moves are reported.
    const RubCase inside[] = {{"MySpineLogic_2", {}, 49, LogicPayload::kProgress, 1},
                              {"MySpineLogic_2_ex", {}, 0, LogicPayload::kNamed, 1},
                              {"MySpineLogic_2_ext", {}, 99, LogicPayload::kNamed, 1},
                              {"MySpineLogic_2_ext1", {}, 120, LogicPayload::kNamed, 0},
                              {"MySpineLogic_2_ext2", {}, 120, LogicPayload::kNamed, 0},
                              {"MySpineLogic_2_", {}, 99, LogicPayload::kNamed, 1}};
    std::vector<RubCase> cases;
    // The loop takes each row by value because the point is written into it before it is stored.
    for (RubCase c : inside) {
        for (Vec2 at : {kSide, kTop}) {
            c.at = at;
            cases.push_back(c);
        }
        // Both counts are 0 for these points, so the log must stay empty and the kind is carried
        // along without being compared. With two counting points and three others, six classes
        // give 30 cases.
        for (Vec2 at : {kMiddle, kBelow, kOffSlot})
            cases.push_back(RubCase{c.logic, at, 0, c.moveKind, 0});
    }
    return cases;
}

// ValuesIn copies the vector, so handing it a temporary is fine.
INSTANTIATE_TEST_SUITE_P(MyEffect, RubbingFamily, ::testing::ValuesIn(rubCases()));

TEST(RubbingLogics, EveryTouchStartsAgainFromNothing) {
    RubFixture f;
    LogicEventLog events;
    auto* logic = f.stage.makeLogic<MySpineLogic_2>("MySpineLogic_2", f.bean, "R");
    f.rub(logic, kSide, 30);
    // 30 moves at 2 each; the value can still be read after the release.
    EXPECT_EQ(logic->getProgress(), 60);
    f.rub(logic, kSide, 1);
    // 2 and not 62: the 60 of the touch before is gone.
    EXPECT_EQ(events.entries.back(), progressed("logic_move", 2));
    f.rub(logic, kSide, 50);
    EXPECT_EQ(events.count("logic_done"), 1u);
    // The finished state is reset as well, otherwise a second full touch could not report again.
    f.rub(logic, kSide, 50);
    EXPECT_EQ(events.count("logic_done"), 2u);
    // The rectangle follows the slot at every touch down.
    EXPECT_EQ(logic->getSlotRect(), engine::Rect(20, 300, 600, 600));
    // The model moves 100 to the right, so the slot now begins at x = 120 and the point at x = 100
    // lies outside it.
    f.model->setPosition(420, 600);
    f.stage.step();
    f.rub(logic, kSide, 1);
    EXPECT_EQ(logic->getSlotRect(), engine::Rect(120, 300, 600, 600));
    // The move after the shift did not count, so the last entry is still the report of the touch
    // before.
    EXPECT_EQ(events.entries.back(), named("logic_done", logic->getTool(), "hair"));
}

TEST(RubbingLogics, TheTrailFollowsTheFingerAndGoesWhenDoneOrReleased) {
    RubFixture f;
    struct TrailCase {
        const char* logic;
        bool trail;
        // Counted moves to "logic_done", 0 for never.
        int done;
    };
    for (const TrailCase& c :
         {TrailCase{"MySpineLogic_2_ex", true, 50}, TrailCase{"MySpineLogic_2_ext", true, 100},
          TrailCase{"MySpineLogic_2_ext1", true, 0}, TrailCase{"MySpineLogic_2_ext2", false, 0},
          TrailCase{"MySpineLogic_2", false, 50}}) {
        SCOPED_TRACE(c.logic);
        auto* logic = f.stage.makeLogic<MySpineLogic_2>(c.logic, f.bean, c.logic);
        // Counted after the logic is made and before the touch, so that a difference can only come
        // from the trail.
        const size_t before = f.stage.content()->getChildrenCount();
        logic->touchDown(kSide);
        auto* trailed = dynamic_cast<MySpineLogic_2_ex*>(logic);
        engine::ParticleSystemQuad* trail = trailed ? trailed->getTrailParticle() : nullptr;
        EXPECT_EQ(trail != nullptr, c.trail);
        EXPECT_EQ(f.stage.content()->getChildrenCount(), before + (c.trail ? 1 : 0));
        logic->touchMove(kTop, kTop + Vec2(1, 1));
        if (trail) {
            EXPECT_EQ(trail->getPosition(), kTop);
        }
        // The move to the top was the first counted one, so the loop adds done - 1 more: 49 for a
        // logic that finishes at 50.
        for (int i = 1; c.done && i < c.done; ++i)
            logic->touchMove(kSide, kSide);
        // The finger is still down here. A logic that has finished has already removed its trail,
        // while ext1, which never finishes, still shows it.
        EXPECT_EQ(f.stage.content()->getChildrenCount(), before + (c.trail && c.done == 0 ? 1 : 0));
        logic->touchEnd(kSide);
        EXPECT_EQ(f.stage.content()->getChildrenCount(), before);
        if (trailed) {
            EXPECT_EQ(trailed->getTrailParticle(), nullptr);
        }
    }
}

// A trail whose particle file ends removes itself while the finger still rubs; the logic can still move and
// drop it.
TEST(RubbingLogics, ATrailThatEndedByItselfIsStillSafeToMoveAndDrop) {
    RubFixture f;
    const std::string brief = f.stage.harness().writablePath() + "/brief.plist";
    engine::FileUtils::getInstance()->writeStringToFile(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>maxParticles</key><integer>4</integer><key>particleLifespan</key><real>0.1</real>"
        "<key>duration</key><real>0.1</real></dict></plist>\n",
        brief);
    f.bean.particle = brief;
    // This class never reports "logic_done", so the logic has no reason of its own to drop the
    // trail before the release.
    auto* logic = f.stage.makeLogic<MySpineLogic_2_ex>("MySpineLogic_2_ext1", f.bean, "R");
    logic->touchDown(kSide);
    engine::ParticleSystemQuad* trail = logic->getTrailParticle();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getParent(), f.stage.content());
    // Half a second is well past the 0.1 of emission plus the 0.1 a particle lives.
    f.stage.step(0.5f);
    EXPECT_EQ(trail->getParent(), nullptr);
    logic->touchMove(kTop, kTop);
    // The trail has left the stage, so the logic must hold a reference of its own for this pointer
    // to stay valid. After the touch end that reference may be gone, and the pointer is not read
    // again.
    EXPECT_EQ(trail->getPosition(), kTop);
    logic->touchEnd(kTop);
    EXPECT_EQ(logic->getTrailParticle(), nullptr);
}

TEST(RubbingLogics, WithoutASkeletonOrASlotNothingCounts) {
    RubFixture f;
    ToolBean other = f.bean;
    other.target = f.stage.content();
    ToolBean noSlot = f.bean;
    noSlot.boneName = "nose";
    LogicEventLog events;
    for (const ToolBean& bean : {other, noSlot}) {
        // The class that reports each counted move from the first on, so a single wrongly counted
        // move would show in the log.
        auto* logic = f.stage.makeLogic<MySpineLogic_2>("MySpineLogic_2_ext1", bean, "R");
        f.rub(logic, kSide, 10);
        // An empty rectangle at the origin would contain just this point if its edges are
        // inclusive, so a missing slot must not be treated as one.
        f.rub(logic, Vec2(0, 0), 10);
    }
    EXPECT_TRUE(f.stage.harness().logs().contains("传入数据与逻辑处理类所需数据不符..."));
    EXPECT_TRUE(events.entries.empty());
}

} // namespace
