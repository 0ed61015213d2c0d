/*
 * Checks how keyed animations pose a skeleton: curves between keys, looping, attachment switches
 * and slot colours. Loaded turns JSON text into skeleton data and a skeleton built on it. Some
 * tests apply an animation at a chosen time directly, others go through an animation state, where
 * update advances the clock and apply then writes the pose, so both calls are needed to see a
 * change. The tests dispose of the state themselves, before Loaded frees the data it was created
 * from.
 */
#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonRuntime.h"
#include "kit/Found.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine;

namespace {

// Skeleton data and a skeleton read from text (no atlas: bounding boxes stand in for pictures).
struct Loaded {
    spSkeletonData* data = nullptr;
    spSkeleton* skeleton = nullptr;

    // The reader is needed only while parsing and goes as soon as the data exists. The null
    // argument means there is no atlas to look pictures up in.
    explicit Loaded(const std::string& json) {
        spSkeletonJson* reader = spSkeletonJson_create(nullptr);
        data = spSkeletonJson_readSkeletonData(reader, json, "anim.json");
        spSkeletonJson_dispose(reader);
        skeleton = spSkeleton_create(data);
    }
    // The skeleton refers to the data, so it has to be freed first.
    ~Loaded() {
        spSkeleton_dispose(skeleton);
        spSkeletonData_dispose(data);
    }
};

// The arm's setup pose: x 1, y 0, rotation 10, scale (2, 1).
std::string withArmKeys(const std::string& armTimelines) {
    // The argument lands inside the braces of "arm", so it must be one or more JSON members
    // without braces of their own. Members left out of the bone take their defaults, here y 0 and
    // scaleY 1.
    return R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "rotation": 10, "scaleX": 2}],
               "animations": {"a": {"bones": {"arm": {)" +
           armTimelines + "}}}}}";
}

} // namespace

TEST(SkeletonAnimation, BoneKeysMoveBetweenKeysAsTheCurveSays) {
    struct Case {
        const char* name;
        std::string timelines;
        float time;
        // The bone's expected local values after the animation is applied. An untouched one keeps
        // its setup value: 10, 1, 0, 2, 1.
        float rotation, x, y, scaleX, scaleY;
    };
    // CURVE sits in the first key because a curve belongs to the key it starts from. Whatever
    // replaces it must be a valid JSON member; the case without a curve therefore just repeats
    // "time": 0.
    const std::string turn = R"("rotate": [{"time": 0, "angle": 0, CURVE}, {"time": 1, "angle": 80}])";
    auto curved = [&](const std::string& curve) {
        std::string timelines = turn;
        return timelines.replace(timelines.find("CURVE"), 5, curve);
    };
    // With control x values 1/3 and 2/3 the curve's x is its parameter, so y = 3(1-t)t^2 c2y + ... is exact:
    // control y values 0, 0 give t^3 (1/8 at the half); 1, 1 give 3t - 3t^2 + t^3 (7/8 at the half).
    const Case cases[] = {
        {"linear", curved(R"("curve": "linear")"), 0.5f, 10 + 40, 1, 0, 2, 1},
        {"no curve is linear", curved(R"("time": 0)"), 0.25f, 10 + 20, 1, 0, 2, 1},
        {"stepped", curved(R"("curve": "stepped")"), 0.99f, 10, 1, 0, 2, 1},
        {"stepped reaches the next key", curved(R"("curve": "stepped")"), 1, 10 + 80, 1, 0, 2, 1},
        {"bezier slow start", curved(R"("curve": [0.3333333, 0, 0.6666667, 0])"), 0.5f, 10 + 10, 1, 0, 2, 1},
        {"bezier fast start", curved(R"("curve": [0.3333333, 1, 0.6666667, 1])"), 0.5f, 10 + 70, 1, 0, 2, 1},
        {"bezier, later spelling", curved(R"("curve": 0.3333333, "c2": 0, "c3": 0.6666667, "c4": 0)"), 0.5f,
         10 + 10, 1, 0, 2, 1},
        {"before the first key", R"("rotate": [{"time": 0.5, "angle": 30}, {"time": 1, "angle": 60}])", 0.25f,
         10, 1, 0, 2, 1},
        {"the shorter way round", R"("rotate": [{"time": 0, "angle": 170}, {"time": 1, "angle": -170}])",
         0.5f, 10 + 180, 1, 0, 2, 1},
        {"translate adds to the setup place", R"("translate": [{"time": 0}, {"time": 1, "x": 10, "y": -4}])",
         0.25f, 10, 1 + 2.5f, -1, 2, 1},
        {"scale multiplies the setup scale", R"("scale": [{"time": 0}, {"time": 2, "x": 3, "y": 0.5}])", 1,
         10, 1, 0, 2 * 2, 0.75f},
    };
    // Two of the cases worked out: from 170 to -170 the short way is +20, so half of it gives 180
    // and the bone stands at 10 + 180, not brought back into -180..180. Scale keys without values
    // count as 1, so half way to (3, 0.5) is (2, 0.75), which times the setup scale (2, 1) gives
    // (4, 0.75).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded(withArmKeys(c.timelines));
        ASSERT_NE(loaded.skeleton, nullptr);
        spAnimation* animation = spSkeletonData_findAnimation(loaded.data, "a");
        ASSERT_NE(animation, nullptr);
        // Previous and current time are the same, so each case samples a single moment and the
        // last argument, 0, turns looping off.
        spAnimation_apply(animation, loaded.skeleton, c.time, c.time, 0);
        spBone* arm = FOUND(spSkeleton_findBone(loaded.skeleton, "arm"));
        EXPECT_NEAR(arm->rotation, c.rotation, 1e-3);
        EXPECT_NEAR(arm->x, c.x, 1e-4);
        EXPECT_NEAR(arm->y, c.y, 1e-4);
        EXPECT_NEAR(arm->scaleX, c.scaleX, 1e-4);
        EXPECT_NEAR(arm->scaleY, c.scaleY, 1e-4);
    }
}

TEST(SkeletonAnimation, HeldWhenNotLoopedAndWrappedWhenLooped) {
    Loaded loaded(withArmKeys(R"("translate": [{"time": 0}, {"time": 1, "x": 10}])"));
    spAnimationState* state = spAnimationState_create(loaded.data);
    spBone* arm = FOUND(spSkeleton_findBone(loaded.skeleton, "arm"));
    // Advances the clock by delta, not to it, so the times of successive calls add up. The keyed
    // offset is added to the setup x each time and not to the x of the call before.
    auto poseAfter = [&](float delta) {
        spAnimationState_update(state, delta);
        spAnimationState_apply(state, loaded.skeleton);
        return arm->x;
    };

    spTrackEntry* entry = spAnimationState_setAnimationByName(state, 0, "a", 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(spAnimationState_getCurrent(state, 0), entry);
    // The duration is the time of the last key.
    EXPECT_FLOAT_EQ(FOUND(spSkeletonData_findAnimation(loaded.data, "a"))->duration, 1);
    // The clock reads 0.5, 1.5 and 8.5. The last two lie past the end at 1, where the pose of the
    // last key is held.
    EXPECT_NEAR(poseAfter(0.5f), 1 + 5, 1e-4);
    EXPECT_NEAR(poseAfter(1.0f), 1 + 10, 1e-4);
    EXPECT_NEAR(poseAfter(7.0f), 1 + 10, 1e-4);

    // Setting it again starts over, looped this time.
    ASSERT_NE(spAnimationState_setAnimationByName(state, 0, "a", 1), nullptr);
    // The clock starts again from 0 and reads 0.75, 1.25 and 4.25. The last two both wrap to 0.25,
    // a quarter of the way to 10.
    EXPECT_NEAR(poseAfter(0.75f), 1 + 7.5f, 1e-4);
    EXPECT_NEAR(poseAfter(0.5f), 1 + 2.5f, 1e-4);
    EXPECT_NEAR(poseAfter(3.0f), 1 + 2.5f, 1e-4);
    spAnimationState_dispose(state);
}

TEST(SkeletonAnimation, AttachmentKeysFireWhenPassedAndLeaveHandSetAttachmentsBetweenKeys) {
    // The rotate keys turn nothing; they stretch both animations to a duration of 1, as the last
    // attachment keys lie at 0.75 and 0.95. Without them the loops would wrap earlier and the
    // times noted below would not hold.
    Loaded loaded(R"({"bones": [{"name": "root"}],
                      "slots": [{"name": "face", "bone": "root", "attachment": "a"}],
                      "skins": {"default": {"face": {"a": {"type": "boundingbox"}, "b": {"type": "boundingbox"}}}},
                      "animations": {"blink": {
                          "bones": {"root": {"rotate": [{"time": 0}, {"time": 1}]}},
                          "slots": {"face": {"attachment": [{"time": 0, "name": "a"}, {"time": 0.5, "name": "b"},
                                                            {"time": 0.75, "name": null}]}}},
                                     "late": {
                          "bones": {"root": {"rotate": [{"time": 0}, {"time": 1}]}},
                          "slots": {"face": {"attachment": [{"time": 0.25, "name": "b"}, {"time": 0.95, "name": "a"}]}}}}})");
    ASSERT_NE(loaded.skeleton, nullptr);
    spAnimationState* state = spAnimationState_create(loaded.data);
    spSlot* face = FOUND(spSkeleton_findSlot(loaded.skeleton, "face"));
    auto shownAfter = [&](float delta) -> std::string {
        spAnimationState_update(state, delta);
        spAnimationState_apply(state, loaded.skeleton);
        return face->attachment ? face->attachment->name : "(none)";
    };
    // Fetched through the slot's skin entry, so that the test can set it without passing a key.
    spAttachment* handSet = spSkeleton_getAttachmentForSlotName(loaded.skeleton, "face", "b");

    spAnimationState_setAnimationByName(state, 0, "blink", 1);
    EXPECT_EQ(shownAfter(0.25f), "a");
    EXPECT_EQ(shownAfter(0.35f), "b");     // 0.6
    EXPECT_EQ(shownAfter(0.2f), "(none)"); // 0.8
    EXPECT_EQ(shownAfter(0.3f), "a");      // 1.1: wrapped past the key at 0
    // The clock is at 1.1, past the key at 1.0, and the next key is due at 1.5. Until then apply
    // must not touch what is set here.
    spSlot_setAttachment(face, handSet);
    EXPECT_EQ(shownAfter(0.2f), "b"); // 1.3: no key passed, the hand-set one stays
    spSlot_setAttachment(face, nullptr);
    EXPECT_EQ(shownAfter(0.1f), "(none)"); // 1.4
    EXPECT_EQ(shownAfter(0.7f), "a");      // 2.1: passed the null at 1.75, then wrapped to the key at 0

    // Wrapping past the end into a time before the first key still fires the keys passed before the end.
    spAnimationState_setAnimationByName(state, 0, "late", 1);
    // The new animation starts its clock from 0, so 0.3 has passed the key at 0.25.
    EXPECT_EQ(shownAfter(0.3f), "b");
    EXPECT_EQ(shownAfter(0.6f), "b"); // 0.9
    EXPECT_EQ(shownAfter(0.2f), "a"); // 1.1

    // Not looped: the last key holds, and a hand-set attachment then stays.
    spAnimationState_setAnimationByName(state, 0, "blink", 0);
    EXPECT_EQ(shownAfter(0.6f), "b");
    // The clock goes from 0.6 to 3.6. The key at 0.75 is passed on the way and clears the slot,
    // and without looping nothing fires after it.
    EXPECT_EQ(shownAfter(3.0f), "(none)");
    spSlot_setAttachment(face, handSet);
    EXPECT_EQ(shownAfter(1.0f), "b");
    spAnimationState_dispose(state);
}

TEST(SkeletonAnimation, ColourKeysBlendTheSlotColour) {
    Loaded loaded(R"({"bones": [{"name": "root"}], "slots": [{"name": "cheek", "bone": "root"}],
                      "animations": {"blush": {"slots": {"cheek": {"color": [
                          {"time": 0, "color": "ffffffff"}, {"time": 2, "color": "ff000000"}]}}}}})");
    ASSERT_NE(loaded.skeleton, nullptr);
    spSlot* cheek = FOUND(spSkeleton_findSlot(loaded.skeleton, "cheek"));
    // At 0.5 of 2 seconds the blend is a quarter done. Red is ff in both keys and stays 1; green,
    // blue and alpha fall from 1 to 0 and stand at 0.75.
    spAnimation_apply(spSkeletonData_findAnimation(loaded.data, "blush"), loaded.skeleton, 0, 0.5f, 0);
    EXPECT_NEAR(cheek->r, 1, 1e-5);
    EXPECT_NEAR(cheek->g, 0.75f, 1e-5);
    EXPECT_NEAR(cheek->b, 0.75f, 1e-5);
    EXPECT_NEAR(cheek->a, 0.75f, 1e-5);
}

TEST(SkeletonAnimation, UnknownNamesAndOtherTracksAreLoggedAndChangeNothing) {
    Loaded loaded(withArmKeys(R"("translate": [{"time": 0}, {"time": 1, "x": 10}])"));
    spAnimationState* state = spAnimationState_create(loaded.data);
    spTrackEntry* playing = spAnimationState_setAnimationByName(state, 0, "a", 1);
    // Created after the valid call, so it collects only what the refused calls log.
    LogCapture capture;
    EXPECT_EQ(spAnimationState_setAnimationByName(state, 0, "dance", 1), nullptr);
    EXPECT_TRUE(capture.contains("no animation named \"dance\""));
    EXPECT_EQ(spAnimationState_setAnimationByName(state, 1, "a", 1), nullptr);
    EXPECT_TRUE(capture.contains("only track 0 plays, track 1 ignored"));
    // Neither refused call may disturb the entry that was already playing.
    EXPECT_EQ(spAnimationState_getCurrent(state, 0), playing);
    spAnimationState_clearTrack(state, 0);
    EXPECT_EQ(spAnimationState_getCurrent(state, 0), nullptr);
    spAnimationState_update(state, 1);
    spAnimationState_apply(state, loaded.skeleton);
    // The skeleton was not posed before the track was cleared, and applying an empty track writes
    // nothing, so x is still the setup value.
    EXPECT_EQ(FOUND(spSkeleton_findBone(loaded.skeleton, "arm"))->x, 1);
    spAnimationState_dispose(state);
}
