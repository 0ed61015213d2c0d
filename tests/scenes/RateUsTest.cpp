// The rate-us invitation on every fourth activity entry of the run. The activity here is a stand-in that
// does what each activity scene does: it counts the entry when it is made and asks on entering the stage.
#include "GameFixture.h"

#include "bridge/ZPXInternalLibManager.h"
#include "commonlayer/PopupLayer.h"
#include "commonlayer/WQLayer.h"
#include "manage/GameController.h"
#include "manage/GameData.h"
#include "manage/LoadingScene.h"
#include "scene/HomeScene.h"

namespace {
class StandInActivity : public WQLayer {
public:
    CREATE_FUNC(StandInActivity);

    static engine::Scene* scene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(create());
        return scene;
    }

    // Counting belongs here because init() runs once for each activity made. onEnter() only asks
    // for the result, so the count already includes the current entry.
    bool init() override {
        if (!WQLayer::init())
            return false;
        GameData::getInstance()->setInModeule();
        return true;
    }

    void onEnter() override {
        WQLayer::onEnter();
        if (GameData::getInstance()->isShouldRateUs())
            PopupLayer::popShowRateUs(
                PopupLayer::POPUP_RATE_US, [] { ZPXInternalLibManager::getInstance()->rateUs(); }, nullptr,
                getUILayer());
    }

    // Searches the UI layer because onEnter() hands that layer to the popup as its parent. The
    // result is null on entries without an invitation.
    PopupLayer* popup() const {
        for (engine::Node* child : getUILayer()->getChildren()) {
            if (auto* popup = dynamic_cast<PopupLayer*>(child))
                return popup;
        }
        return nullptr;
    }
};
} // namespace

TEST_F(GameFixture, EveryFourthActivityEntryInvitesToRate) {
    ASSERT_NE(launchToHome<HomeScene>(), nullptr);
    std::vector<int> invitedOn;
    // Nine entries cover two full rounds and one entry beyond, so the test sees invitations on 4
    // and 8 and none on 9.
    for (int entry = 1; entry <= 9; ++entry) {
        GameController::getInstance()->enterScene(&StandInActivity::scene, true);
        // The previous activity is of the same type. Waiting for the loading scene first keeps the
        // next wait from finding the old one.
        ASSERT_NE(waitFor<LoadingScene>(1.0), nullptr);
        StandInActivity* activity = waitFor<StandInActivity>(8.0);
        ASSERT_NE(activity, nullptr) << "entry " << entry;
        harness->runFor(0.7);
        PopupLayer* popup = activity->popup();
        if (!popup)
            continue;
        invitedOn.push_back(entry);
        EXPECT_EQ(popup->getType(), PopupLayer::POPUP_RATE_US);
        EXPECT_EQ(popup->getLocalZOrder(), 200);
        EXPECT_EQ(popup->getRootNode()->getName(), "popup_0");
        EXPECT_EQ(engine::ui::findNodeByName(popup->getRootNode(), "signature_box"), nullptr);
        // Every invitation is accepted, which accounts for the two host calls below and shows that
        // a yes on entry 4 does not prevent the invitation on entry 8.
        tapNode(popup, "Button_11_0");
        harness->runFor(0.6);
    }
    EXPECT_EQ(invitedOn, (std::vector<int>{4, 8}));
    EXPECT_EQ(hostCalls("SystemFunction.rateUs()"), 2);
}
