// The tiara's jewel step and its save: jewels dragged out of the list onto the stones and lifted off again,
// every jewel of the list within reach, and the save question's answers with what they leave in the tiara
// ring.
#include "CrownStage.h"

#include "commonlayer/PopupLayer.h"
#include "manage/FileManager.h"
#include "myComponent/DecorationListView.h"
#include "scene/MakeUpScene.h"

#include "engine/app/Screens.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using engine::Vec2;

namespace {
constexpr const char* kBlank = "content/public_skin.png";

class CrownJewelTest : public CrownStage {
protected:
    void SetUp() override {
        CrownStage::SetUp();
        FileManager::getInstance()->setInex(0);
        ringFolder = harness->writablePath() + "/crown";
        std::filesystem::remove_all(ringFolder);
    }

    void openAtJewels(int tiara) {
        open();
        choose(tiara);
        goToStep(5);
        harness->runFor(0.5);
    }

    // The list's item with the number, brought inside the list by sideways drags when it is not.
    engine::Node* reachItem(long number) {
        DecorationListView* list = crown->getJewelList();
        engine::Node* item = list->getItems().at(number - 1);
        const engine::Rect view = list->getViewRect();
        const auto inside = [&] {
            const Vec2 at = centreOf(item);
            return at.x > view.getMinX() + 30 && at.x < view.getMaxX() - 30;
        };
        for (int attempt = 0; attempt < 12 && !inside(); ++attempt) {
            const Vec2 middle(view.getMidX(), view.getMidY());
            harness->drag(middle, middle + Vec2(120, 0), 6);
            harness->runFor(2.0);
        }
        EXPECT_TRUE(inside()) << number;
        return item;
    }

    // Drags the jewel straight up out of the list, then over to the point, and lets it go there.
    void dropJewel(long number, const Vec2& at) {
        const Vec2 from = centreOf(reachItem(number));
        harness->touchBegan(from);
        harness->step(kFrame);
        harness->touchMoved(from + Vec2(0, 40));
        harness->step(kFrame);
        harness->touchMoved(at);
        harness->step(kFrame);
        harness->touchEnded(at);
        harness->step(kFrame);
    }

    PopupLayer* popup() const {
        return layerOf<PopupLayer>(engine::Director::getInstance()->getRunningScene());
    }

    void answer(const char* button) {
        ASSERT_TRUE(runUntil([this] { return popup() != nullptr; }, 1.0));
        harness->runFor(1.0);
        engine::Node* node = engine::ui::findNodeByName(popup(), button);
        ASSERT_NE(node, nullptr) << button;
        harness->tap(centreOf(node));
    }

    bool reachedMakeUp() {
        return runUntil([] { return engine::settledScreen<MakeUpScene>() != nullptr; }, 8.0);
    }

    bool ringHas(const std::string& file) const {
        return std::filesystem::is_regular_file(ringFolder + "/" + file);
    }

    std::string ringFolder;
};

TEST_F(CrownJewelTest, NextAfterTheColoursOpensTheJewelsAndBecomesTheSaveButton) {
    openAtJewels(4);
    EXPECT_TRUE(crown->getStonePanel()->isVisible());
    EXPECT_EQ(crown->getNextButton()->getName(), "btn_save");
    EXPECT_TRUE(crown->getNextButton()->isVisible());
    // One blinking marker on each of the eight stones.
    ASSERT_EQ(crown->getNotices().size(), 8u);
    for (int n = 1; n <= 8; ++n) {
        engine::Sprite* notice = crown->getNotices().at(n - 1);
        EXPECT_TRUE(notice->isVisible());
        EXPECT_LT(notice->getPosition().distance(stoneCentre(n)), 1.0f) << n;
    }
    const GLubyte opacity = crown->getNotices().at(0)->getOpacity();
    harness->runFor(0.3);
    EXPECT_NE(crown->getNotices().at(0)->getOpacity(), opacity);
    EXPECT_EQ(crown->getJewelList()->getItems().size(), 8u);
    // The save button pulses: every 3.6 s it swells to 1.2 and shrinks back.
    float largest = 0;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        harness->step(kFrame);
        largest = std::max(largest, crown->getNextButton()->getScale());
    }
    EXPECT_GT(largest, 1.15f);
}

TEST_F(CrownJewelTest, AJewelDroppedOnAStoneShowsThereAndOneBesideTheTiaraDoesNothing) {
    openAtJewels(4);
    dropJewel(2, Vec2(40, 700));
    EXPECT_EQ(crown->getStoneJewels(), std::vector<int>(8, 0));

    dropJewel(5, stoneCentre(3));
    EXPECT_EQ(crown->getStoneJewels().at(2), 5);
    EXPECT_TRUE(shows("stone_3", "content/crown/jewel/5.png"));
    EXPECT_FALSE(crown->getNotices().at(2)->isVisible());
    EXPECT_TRUE(crown->getNotices().at(3)->isVisible());
    // A second jewel on the same stone replaces the first.
    dropJewel(1, stoneCentre(3));
    EXPECT_EQ(crown->getStoneJewels().at(2), 1);
    EXPECT_TRUE(shows("stone_3", "content/crown/jewel/1.png"));
}

TEST_F(CrownJewelTest, EveryJewelInTheListCanBeTakenOut) {
    openAtJewels(6);
    const long count = static_cast<long>(crown->getJewelList()->getItems().size());
    ASSERT_EQ(count, 8);
    for (long number = count; number >= 1; --number) {
        dropJewel(number, stoneCentre(1));
        EXPECT_EQ(crown->getStoneJewels().at(0), number);
    }
}

TEST_F(CrownJewelTest, APressOnAFilledStoneLiftsItsJewelOffAndDropsIt) {
    openAtJewels(4);
    dropJewel(3, stoneCentre(2));
    ASSERT_EQ(crown->getStoneJewels().at(1), 3);
    takeEffects();

    // Empty stones and points off the tiara are not taken.
    harness->touchBegan(stoneCentre(5));
    harness->step(kFrame);
    EXPECT_EQ(crown->getMovingJewel(), nullptr);
    harness->touchEnded(stoneCentre(5));

    harness->touchBegan(stoneCentre(2));
    harness->step(kFrame);
    ASSERT_NE(crown->getMovingJewel(), nullptr);
    EXPECT_EQ(crown->getStoneJewels().at(1), 0);
    EXPECT_TRUE(shows("stone_2", kBlank));
    harness->touchMoved(Vec2(100, 900));
    harness->step(kFrame);
    EXPECT_EQ(crown->getMovingJewel()->getPosition(), Vec2(100, 900));
    harness->touchEnded(Vec2(100, 900));
    harness->step(kFrame);
    EXPECT_EQ(crown->getMovingJewel(), nullptr);
    EXPECT_EQ(takeEffects(),
              (std::vector<std::string>{"sounds/ui/button_common.mp3", "sounds/ui/button_shop_close.mp3"}));
    // The stone's marker does not come back.
    EXPECT_FALSE(crown->getNotices().at(1)->isVisible());
}

TEST_F(CrownJewelTest, YesSavesTheTiaraIntoTheRingOnceAndGoesOnOnce) {
    openAtJewels(2);
    dropJewel(4, stoneCentre(1));
    harness->tap(centreOf(crown->getNextButton()));
    EXPECT_TRUE(crown->getNotices().empty());
    answer("btn_yes");
    harness->runFor(0.2);
    // A second press while the way out is under way asks nothing more.
    harness->tap(centreOf(crown->getNextButton()));
    harness->runFor(0.8);
    EXPECT_EQ(popup(), nullptr);

    ASSERT_TRUE(ringHas("1.png"));
    ASSERT_TRUE(ringHas("icon/1.png"));
    EXPECT_FALSE(ringHas("2.png"));
    EXPECT_EQ(FileManager::getInstance()->getIndex(), 1);
    auto* image = new engine::Image();
    ASSERT_TRUE(image->initWithImageFile(ringFolder + "/1.png"));
    EXPECT_EQ(image->getWidth(), 324);
    EXPECT_EQ(image->getHeight(), 189);
    image->release();

    ASSERT_TRUE(reachedMakeUp());
    // A second switch would be on its loading screen by now, or have replaced the make-up.
    MakeUpScene* arrived = engine::settledScreen<MakeUpScene>();
    harness->runFor(3.0);
    EXPECT_EQ(engine::settledScreen<MakeUpScene>(), arrived);
}

TEST_F(CrownJewelTest, ATiaraSavedOverAnOlderOneIsNotShownFromTheCache) {
    // A full ring whose oldest tiara, at position 1, has been shown (and so cached).
    std::filesystem::create_directories(ringFolder + "/icon");
    const std::string old = engine::FileUtils::getInstance()->fullPathForFilename("content/crown/notice.png");
    for (int n = 1; n <= FileManager::kSlotCount; ++n) {
        std::filesystem::copy_file(old, ringFolder + "/" + std::to_string(n) + ".png");
        std::filesystem::copy_file(old, ringFolder + "/icon/" + std::to_string(n) + ".png");
    }
    FileManager::getInstance()->setInex(FileManager::kSlotCount);
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    engine::RefPtr<engine::Texture2D> shown(cache->addImage(ringFolder + "/1.png"));
    ASSERT_NE(shown.get(), nullptr);
    ASSERT_EQ(shown->getContentSize(), engine::Size(50, 50));

    openAtJewels(2);
    harness->tap(centreOf(crown->getNextButton()));
    answer("btn_yes");
    harness->runFor(0.6);
    EXPECT_EQ(FileManager::getInstance()->getIndex(), 1);
    engine::Texture2D* now = cache->addImage(ringFolder + "/1.png");
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, shown.get());
    EXPECT_EQ(now->getContentSize(), engine::Size(324, 189));
}

TEST_F(CrownJewelTest, NoGoesOnWithoutSaving) {
    openAtJewels(1);
    harness->tap(centreOf(crown->getNextButton()));
    answer("btn_no");
    ASSERT_TRUE(reachedMakeUp());
    EXPECT_FALSE(std::filesystem::exists(ringFolder));
    EXPECT_EQ(FileManager::getInstance()->getIndex(), 0);
}

TEST_F(CrownJewelTest, AFailedSaveIsReportedAndNotCountedAsSaved) {
    // A file where the ring's folder should be: nothing can be written into it.
    std::ofstream(ringFolder) << "in the way";
    JavaHost::clearCalls();
    openAtJewels(3);
    harness->tap(centreOf(crown->getNextButton()));
    answer("btn_yes");
    ASSERT_TRUE(reachedMakeUp());
    EXPECT_TRUE(harness->logs().contains("CrownScene: the tiara could not be saved"));
    const std::vector<std::string> calls = JavaHost::calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SystemFunction.popAlertDialog(\"Save Failed!\")"),
              calls.end());
    EXPECT_EQ(FileManager::getInstance()->getIndex(), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(ringFolder));
}
} // namespace
