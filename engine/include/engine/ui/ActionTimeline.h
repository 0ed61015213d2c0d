// A layout document's timeline as an action: run it on the layout's root (root->runAction(timeline)), then
// play its animations by name. It never finishes by itself; it stays on the root until the root is cleaned
// up.
//
// When it starts on a root, each track finds its node by name in the root's tree (the first of that name);
// tracks whose node is not there are skipped, with one logged line naming them. Playing shows the start frame
// at once, then advances 60 frames per second of frame time. A play that is not looped stops on its end frame
// and calls the last-frame callback once; a looped play calls it each time it reaches the end and goes on
// from the start frame, carrying over the time past the end.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vector.h"
#include "engine/ui/TimelineData.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Node;

namespace ui {

class ActionTimeline : public Action {
public:
    static ActionTimeline* create(std::shared_ptr<const TimelineData> data);
    bool init(std::shared_ptr<const TimelineData> data);

    // An unknown name is logged and changes nothing.
    void play(const std::string& animationName, bool loop);
    // Shows one frame and stops playing.
    void gotoFrameAndPause(int frame);
    bool isPlaying() const { return _playing; }
    // The animation last played; empty before any play and after gotoFrameAndPause.
    const std::string& getCurrentAnimationName() const { return _animationName; }
    float getCurrentFrame() const { return static_cast<float>(_frame); }
    int getStartFrame() const { return _startFrame; }
    int getEndFrame() const { return _endFrame; }
    int getDuration() const { return _data->duration; }
    bool isAnimationInfoExists(const std::string& name) const { return findAnimation(name) != nullptr; }
    // Null when there is none.
    const AnimationInfo* findAnimation(const std::string& name) const;

    void setLastFrameCallFunc(const std::function<void()>& callback) { _lastFrameCallback = callback; }
    void clearLastFrameCallFunc() { _lastFrameCallback = nullptr; }

    ActionTimeline* clone() const override;
    // A timeline has no reverse: null, logged.
    ActionTimeline* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

protected:
    ActionTimeline() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

private:
    void bindTracks();
    void showFrame(double frame);

    std::shared_ptr<const TimelineData> _data;
    // The node of each track, or null when it is not in the tree.
    std::vector<Node*> _trackNodes;
    // Holds the bound nodes while the timeline runs on them.
    Vector<Node*> _boundNodes;
    bool _playing = false;
    bool _loop = false;
    bool _frameShown = false;
    std::string _animationName;
    int _startFrame = 0;
    int _endFrame = 0;
    double _frame = 0;
    std::function<void()> _lastFrameCallback;
};

} // namespace ui
} // namespace engine
