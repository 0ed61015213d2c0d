// Layout documents: the node tree and the timeline, shown on stage at the middle frame of the timeline.
#include "Stage.h"

#include "engine/ui/ActionTimeline.h"
#include "engine/ui/CSLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine;
    fuzz::Stage& stage = fuzz::stage();
    fuzz::writeInput("fuzz.csb", data, size);
    Node* root = ui::CSLoader::createNode("fuzz.csb");
    ui::ActionTimeline* timeline = ui::CSLoader::createTimeline("fuzz.csb");
    if (root) {
        if (timeline) {
            root->runAction(timeline);
            timeline->gotoFrameAndPause(timeline->getDuration() / 2);
        }
        stage.show(root);
    }
    stage.step(); // the frame that drains what the input made
    return 0;
}
