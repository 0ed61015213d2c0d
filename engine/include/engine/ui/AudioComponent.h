// A sound carried by a node of a layout document: a component (named, by convention, after its node, as
// "btn_home_Audio") whose playEffect() plays its configured sound through the AudioEngine.
#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine {
namespace ui {

class AudioComponent : public Component {
public:
    static AudioComponent* create();
    bool init() { return true; }

    void setFile(const std::string& path) { _file = path; }
    const std::string& getFile() const { return _file; }
    void setLoop(bool loop) { _loop = loop; }
    bool isLoop() const { return _loop; }

    // The effect's id from the AudioEngine; 0 when no file is set (nothing plays).
    unsigned playEffect();

protected:
    AudioComponent() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

private:
    std::string _file;
    bool _loop = false;
};

} // namespace ui
} // namespace engine
