/*
 * Captures each listed popup type to a picture 0.3 seconds after it is shown and again at 0.9
 * seconds, without asserting anything.
 */
#include "ScreenFixture.h"
#include "commonlayer/PopupLayer.h"
TEST_F(ScreenFixture, ScratchShots) {
    for (int type : {2, 3, 4, 5, 4095}) {
        PopupLayer* p = PopupLayer::popShow(type, nullptr, nullptr);
        harness->runFor(0.3);
        harness->captureFrame("/tmp/shot_in_" + std::to_string(type) + ".png");
        harness->runFor(0.6);
        harness->captureFrame("/tmp/shot_" + std::to_string(type) + ".png");
        p->removeFromParent();
    }
}
