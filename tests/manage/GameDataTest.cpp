/*
 * Checks the values GameData starts with, how its setters affect one another and what toMapClear
 * puts back. The tests work on the one shared instance and expect to find it fresh: the
 * unknown-key test wants hair target 1, although the tool-name test before it ends with 2. Make-up
 * is compared as a whole map, so a key inserted by mistake fails a test just as a wrong value
 * does.
 */
#include "manage/GameData.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {
using MakeUp = std::map<std::string, long>;
// Both a fresh record and toMapClear must give exactly this map. "dress" starts at 2, not 0, which
// lets a test see it being cleared.
const MakeUp kStartMakeUp = {{"dress", 2}, {"bottoms", 0}, {"top", 0}};

TEST(GameData, FreshRecord) {
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data, GameData::getInstance());
    EXPECT_EQ(data->getModelId(), 0);
    EXPECT_EQ(data->getHairName(), "1");
    EXPECT_EQ(data->getSignSprite(), nullptr);
    EXPECT_EQ(data->getMakeUpSprite(), nullptr);
    EXPECT_FALSE(data->getFirstInMap());
    EXPECT_FALSE(data->getUseCut());
    EXPECT_FALSE(data->getIsUseGrow());
    EXPECT_EQ(data->getToolUseName(), "");
    EXPECT_EQ(data->getMakeUpData(), kStartMakeUp);
    EXPECT_EQ(data->getHairTarget(), 1);
    EXPECT_EQ(data->getHairStyle(), 1);
    EXPECT_EQ(data->getHairIndex(), 1);
}

TEST(GameData, RateUsOnEveryFourthActivityEntry) {
    GameData* data = GameData::getInstance();
    std::vector<int> asked;
    // Twelve entries cover three rounds, so the question must come back at 8 and 12 and not only
    // once at 4.
    for (int entry = 1; entry <= 12; ++entry) {
        data->setInModeule();
        if (data->isShouldRateUs())
            asked.push_back(entry);
    }
    EXPECT_EQ(asked, (std::vector<int>{4, 8, 12}));
}

TEST(GameData, ChoosingAnItemClearsItsPartner) {
    // Items "x" and "x_b" are partners: storing one sets the other to 0, but only if the other's
    // key is already in the map. From the start map, "dress_b" = 3 turns "dress" from 2 to 0,
    // while "top" = 4 adds no "top_b".
    struct Case {
        const char* label;
        std::vector<std::pair<std::string, long>> choices;
        MakeUp after;
    };
    const Case cases[] = {
        {"\"dress_b\" clears a present \"dress\"",
         {{"dress_b", 3}},
         {{"dress", 0}, {"dress_b", 3}, {"bottoms", 0}, {"top", 0}}},
        {"\"dress\" clears \"dress_b\" back",
         {{"dress_b", 3}, {"dress", 5}},
         {{"dress", 5}, {"dress_b", 0}, {"bottoms", 0}, {"top", 0}}},
        {"no partner present: nothing inserted", {{"top", 4}}, {{"dress", 2}, {"bottoms", 0}, {"top", 4}}},
        {"a \"_b\" item without its partner is just stored",
         {{"shoes_b", 1}},
         {{"dress", 2}, {"bottoms", 0}, {"top", 0}, {"shoes_b", 1}}},
        {"overwrite", {{"bottoms", 1}, {"bottoms", 7}}, {{"dress", 2}, {"bottoms", 7}, {"top", 0}}},
    };
    GameData* data = GameData::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Goes back to the start map, so that a "dress_b" or "shoes_b" key from one case does not
        // show up in the next.
        data->toMapClear();
        for (const auto& [key, value] : c.choices)
            data->setMakeUpData(key, value);
        EXPECT_EQ(data->getMakeUpData(), c.after);
    }
}

TEST(GameData, MapVisitResetsMakeUpAndHairPresetOnly) {
    GameData* data = GameData::getInstance();
    data->setModelId(3);
    data->setFirstInMap(true);
    data->setUseCut(true);
    data->setPosCut({1, 2, 3, 4});
    data->setIsUseGrow(true);
    data->setPosGrow({5, 6});
    data->setToolUseName("scissors");
    data->setMakeUpData("eye", 4);
    data->setHairData("target", 3);
    data->setHairData("style", 2);
    data->setHairData("index", 5);
    // Three entries leave the count one short of asking, so a reset or a lost entry would show at
    // the next one.
    for (int i = 0; i < 3; ++i)
        data->setInModeule();

    data->toMapClear();

    EXPECT_EQ(data->getMakeUpData(), kStartMakeUp);
    EXPECT_EQ(data->getHairTarget(), 1);
    EXPECT_EQ(data->getHairStyle(), 1);
    EXPECT_EQ(data->getHairIndex(), 1);
    EXPECT_EQ(data->getModelId(), 3);
    EXPECT_TRUE(data->getFirstInMap());
    EXPECT_TRUE(data->getUseCut());
    const CutLine cut = data->getPosCut();
    EXPECT_EQ(std::make_tuple(cut.x, cut.y, cut.z, cut.w), std::make_tuple(1.f, 2.f, 3.f, 4.f));
    EXPECT_TRUE(data->getIsUseGrow());
    EXPECT_EQ(data->getPosGrow().x, 5.f);
    EXPECT_EQ(data->getPosGrow().y, 6.f);
    EXPECT_EQ(data->getToolUseName(), "scissors");
    // The rate-us count survives: the fourth entry still asks.
    EXPECT_FALSE(data->isShouldRateUs());
    data->setInModeule();
    EXPECT_TRUE(data->isShouldRateUs());
}

TEST(GameData, HairTargetFromAToolName) {
    const std::pair<const char*, int> cases[] = {
        {"tool_hair_style_3", 1},
        {"pure_color_2", 2},
        {"gradual_change", 3},
        {"highlights_1", 4},
        // The order of the list decides, not the place in the name.
        {"highlights_pure_color", 2},
    };
    GameData* data = GameData::getInstance();
    for (const auto& [name, target] : cases) {
        data->setHairTargetData(name);
        EXPECT_EQ(data->getHairTarget(), target) << name;
    }
    // A name that matches nothing keeps the former target, here the 2 set by the last case.
    data->setHairTargetData("comb");
    EXPECT_EQ(data->getHairTarget(), 2);
}

TEST(GameData, UnknownHairKeyIsLoggedAndIgnored) {
    GameData* data = GameData::getInstance();
    // The capture has to exist before the call, or the message would be missed.
    engine::LogCapture capture;
    data->setHairData("colour", 9);
    EXPECT_TRUE(capture.contains("unknown hair key \"colour\""));
    EXPECT_EQ(data->getHairTarget(), 1);
    EXPECT_EQ(data->getHairStyle(), 1);
    EXPECT_EQ(data->getHairIndex(), 1);
}

TEST(GameData, DressTypeIndex) {
    GameData* data = GameData::getInstance();
    // -1 means that no index is stored; 0 is an ordinary value, and a later set replaces it.
    EXPECT_EQ(data->getDressTypeIndex("dress"), -1);
    data->setDressTypeIndex("dress", 0);
    data->setDressTypeIndex("dress", 4);
    EXPECT_EQ(data->getDressTypeIndex("dress"), 4);
}
} // namespace
