// A scene: the root of what is on stage, sized to the visible area.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);
};

} // namespace engine
