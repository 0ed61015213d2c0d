// The map: a horizontally scrolling town with one animated building per activity. A tap on a building zooms
// the town towards it and starts the switch to that activity with a cross-promotion ad. The first visit of
// the process shows the town with a guided scroll from one end to the other; afterwards the town drifts
// slowly back and forth while nobody touches it, and each visit starts where the last building was chosen.
//
//   director->replaceScene(MapScene::scene());
//
// Building the map resets the hair record and the make-up choices. Buildings take taps only after they have
// been drawn once (they are hit-tested against their slot corners as last drawn).
#pragma once

#include "commonlayer/StudioLayer.h"
#include "engine/base/Vector.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {
class Scene;
} // namespace engine

class CycleScrollView;
class UIButtonLayer;

class MapScene : public StudioLayer {
public:
    static constexpr int kBuildingCount = 5;
    static constexpr float kDriftInterval = 0.02f;
    static constexpr float kDriftStep = 2.0f;
    // A touch that moves further sideways is a scroll, not a tap.
    static constexpr float kTapSlop = 5.0f;

    // A new scene holding one map; null when the map cannot be made.
    static engine::Scene* scene();
    CREATE_FUNC(MapScene);
    ~MapScene() override;
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // The back key is swallowed here.
    bool onBackKeyDown() override { return true; }

    // The first tap on a building (touch end) starts the way to its activity; later ones are ignored.
    void modelClick(engine::Ref* sender, TouchType type);

    CycleScrollView* getStrip() const { return _strip; }
    // Rows 0 to 4 in order.
    const engine::Vector<engine::SkeletonAnimation*>& getBuildings() const { return _buildings; }

    // No map visit yet in this process.
    static bool _isFirst;
    // Where the strip starts on the next visit.
    static engine::Vec2 _vScrollOffset;

private:
    MapScene() = default;

    void initScrollView();
    void initModels();
    void initParts();
    void addEventListener();
    void openSchedulerScroll();
    void schedulerScrollCall(float dt);
    void startGuidedScroll();
    void onTouchEndedAt(const engine::Vec2& location);
    void gotoOtherScene(int row);

    bool _clicked = false;
    bool _moved = false;
    CycleScrollView* _strip = nullptr;
    UIButtonLayer* _buttonLayer = nullptr;
    bool _barEnterPending = true;
    engine::Vector<engine::SkeletonAnimation*> _buildings;
    engine::Sprite* _desk = nullptr;
    bool _autoDrift = true;
    bool _guided = false;
    bool _driftTowardsMinimum = true;
    engine::Vec2 _minimumOffset;
};
