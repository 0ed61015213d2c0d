// The reception: four models stand in a two-by-two group and idle. The first tap on a model chooses it (its
// greeting, its name card and its spoken greeting); a second tap on the chosen model leads to the map through
// the loading scene. The chosen model is kept in GameData, so coming back here keeps the last choice.
//
//   director->replaceScene(ReceptionScene::scene());
//
// Taps are hit-tested against the models' slot corners as last drawn, so a model takes taps only after it
// has been drawn once.
#pragma once

#include "commonlayer/StudioLayer.h"
#include "engine/base/Vector.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
} // namespace engine

class UIButtonLayer;

class ReceptionScene : public StudioLayer {
public:
    static constexpr int kModelCount = 4;
    // Between the tap and the greeting the screen stays locked.
    static constexpr float kSelectionDelay = 0.3f;
    static constexpr float kCardSpringTime = 0.3f;
    static constexpr float kCardHiddenScale = 0.1f;

    // A new scene holding one reception; null when the reception cannot be made.
    static engine::Scene* scene();
    CREATE_FUNC(ReceptionScene);
    ~ReceptionScene() override;
    bool init() override;

    // Creates the four skeletons (4 down to 1, so that 4 is hit first) and lets them idle.
    virtual void initModel();

    void onEnter() override;
    void onExit() override;
    // The back key is swallowed here.
    bool onBackKeyDown() override { return true; }

    // In creation order: model 4, 3, 2, 1.
    const engine::Vector<engine::SkeletonAnimation*>& getModels() const { return _models; }
    // The name card of model 1 to 4; null for any other number.
    engine::Sprite* getNameCard(int model) const;

protected:
    ReceptionScene() = default;

private:
    void initNameCard();
    void initTouchLayer();
    void onTap(const engine::Vec2& location);
    // The model whose slot bounds hold the point, first in creation order; null when none does.
    engine::SkeletonAnimation* modelAt(const engine::Vec2& location) const;
    // Greets with the chosen model and sets the others back to idling.
    void showSelection();

    engine::Vector<engine::SkeletonAnimation*> _models;
    UIButtonLayer* _buttonLayer = nullptr;
    engine::Vector<engine::Sprite*> _nameCards;
    std::vector<std::string> _greetings;
};
