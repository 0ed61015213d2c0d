// The game's loading screen: the layout "studio/loading.csb" with the model skeleton standing in it and the
// "loading" armature playing below, over the ad logic of LoadingLayerBase.
#pragma once

#include "bridge/LoadingLayerBase.h"

namespace engine {
class Node;
namespace ui {
class ActionTimeline;
}
} // namespace engine

class AdsLayer : public LoadingLayerBase {
public:
    static AdsLayer* create();
    ~AdsLayer() override;
    // Builds the screen; a missing layout or part is logged and left out.
    bool init() override;

    // Null when the layout did not load.
    engine::Node* getRootNode() const { return _rootNode; }
    engine::ui::ActionTimeline* getTimeline() const { return _timeline; }

protected:
    AdsLayer() = default;

private:
    void buildLayout();
    void addModel();
    void addLoadingArmature();

    engine::Node* _rootNode = nullptr;
    engine::ui::ActionTimeline* _timeline = nullptr;
};
