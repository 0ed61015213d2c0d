// The third utility object: random numbers that do not repeat, the local time, a screen lock of its own, a
// delayed call, screen captures that go to the host (e-mailed, or saved into the album folder "Splash" with
// an alert telling how it went) and two armature helpers.
//
//   GameHelper::getInstance()->lockScreen();                       // once; a second call adds nothing
//   GameHelper::getInstance()->delayToDo(1.0f, [](float) { ... }); // goes with the running scene
//   Sprite* photo = GameHelper::getInstance()->takePhoto({bg, model}, Size(640, 960), true, frame);
//
// A reference-counted object made on first use and kept for the run. Engine thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
namespace armature {
class Armature;
}
} // namespace engine

class GameHelper : public engine::Ref {
public:
    // The tag of the lock layer; not shared with the other utility singletons.
    static constexpr int kLockTag = 110101;
    // The subject of the mail that sendEmail opens.
    static constexpr const char* kEmailSubject = "My make-over";

    static GameHelper* getInstance();

    // 0 .. n - 1, never the number the previous call returned; 0 (logged) for n below 1.
    int getRandNum(int n);
    // min .. max inclusive; max below min is reported and answers min.
    int getRandNum(int min, int max);
    // The local time of now, in a record that the next call overwrites.
    std::tm* getCurrentTime();

    // A transparent touch-swallowing layer over the running scene, unless one is there already.
    void lockScreen();
    void unLockScreen();
    // Calls the callback once after the delay, keyed "delayToDo_key<n>". The call belongs to the running
    // scene: when that scene goes, the call goes with it.
    void delayToDo(float delay, const std::function<void(float)>& callback);

    // The frame height over 1136 design units, times the design scale of the screen fitting.
    float getScale();
    // Every bone blends for premultiplied alpha.
    void setArmatureBlendFunc(engine::armature::Armature* armature);
    // The node, at that uniform scale about the bone's set-up origin, becomes the bone's display 0.
    void changeSkinWithScale(engine::armature::Armature* armature, const std::string& boneName,
                             engine::Node* node, float scale);
    // A new sprite showing the sprite drawn at that scale.
    engine::Sprite* getScaleSprite(engine::Sprite* sprite, float scale);

    // Draws the node, centred, into a picture of the size, writes it as "<storage>/Splash.png" (no alpha) and
    // asks the host to mail it. Nothing is written or sent (logged) without a usable storage path.
    void sendEmail(engine::Node* node, const engine::Size& size);
    // Draws the nodes, centred (and fitted into the visible area when `fit` is set), into a picture, hands
    // it to the host's album under "Splash" (saveDone tells the result) and returns a sprite of it, placed at
    // the parent's centre when a parent is given. Null (logged) when nothing can be drawn.
    engine::Sprite* takePhoto(const std::vector<engine::Node*>& nodes, const engine::Size& size, bool fit,
                              engine::Node* parent);
    // The host's alert: "Save Successfully!" or "Save Failed!".
    void saveDone(bool saved);

private:
    GameHelper() = default;

    int _lastRandNum = 0;
};
