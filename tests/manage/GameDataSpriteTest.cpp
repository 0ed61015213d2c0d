/*
 * Checks the reference counts of sprites as GameData's make-up and sign slots take, swap and drop
 * them. A new sprite starts with one reference and a slot that holds it adds one, so the count
 * shows how many slots hold it. Both slots can hold the same sprite at once, and emptying one
 * leaves the other's reference alone.
 */
#include "manage/GameData.h"

#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

namespace {
class GameDataSprite : public testing::Test {
protected:
    void SetUp() override {
        first = engine::Sprite::create();
        second = engine::Sprite::create();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
    }
    engine::Sprite* first = nullptr;
    engine::Sprite* second = nullptr;
};

TEST_F(GameDataSprite, SettingTheHeldSpriteAgainKeepsItsCount) {
    GameData* data = GameData::getInstance();
    data->setMakeUpSprite(first);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    data->setMakeUpSprite(first);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    data->setSignSprite(first);
    data->setSignSprite(first);
    // One reference from creation plus one for each slot gives 3; a repeated set that retained
    // again would give more.
    EXPECT_EQ(first->getReferenceCount(), 3u);
}

TEST_F(GameDataSprite, ReplacingReleasesTheOldSprite) {
    GameData* data = GameData::getInstance();
    data->setMakeUpSprite(first);
    data->setMakeUpSprite(second);
    EXPECT_EQ(data->getMakeUpSprite(), second);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    data->setSignSprite(first);
    data->setSignSprite(nullptr);
    EXPECT_EQ(data->getSignSprite(), nullptr);
    EXPECT_EQ(first->getReferenceCount(), 1u);
}

TEST_F(GameDataSprite, MapVisitDropsTheMakeUpSprite) {
    GameData* data = GameData::getInstance();
    data->setMakeUpSprite(first);
    data->setSignSprite(second);
    data->toMapClear();
    EXPECT_EQ(data->getMakeUpSprite(), nullptr);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    // The sign sprite is not part of the map's reset.
    EXPECT_EQ(data->getSignSprite(), second);
}
} // namespace
