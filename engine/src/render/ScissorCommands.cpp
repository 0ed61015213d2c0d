/*
 * Queues clipping as render commands instead of applying it at once: pushScissor opens a group
 * around a command that pushes the rectangle, and popScissor queues the pop and closes the group.
 * Calls have to be paired, with the clipped contents added between them.
 */
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Scissor.h"

#include <limits>

namespace engine {

void pushScissor(Renderer* renderer, const Rect& inPoints, float globalZ) {
    if (!renderer) {
        log("pushScissor: no renderer");
        return;
    }
    renderer->pushGroup(globalZ);
    // First in its group whatever the contents' z.
    renderer->addStateCommand(std::numeric_limits<float>::lowest(),
                              [renderer, inPoints]() { renderer->getScissorStack().push(inPoints); });
}

void popScissor(Renderer* renderer) {
    if (!renderer) {
        log("popScissor: no renderer");
        return;
    }
    // The highest z puts the pop after the contents, and it is added before popGroup so that it
    // lands in the same group.
    renderer->addStateCommand(std::numeric_limits<float>::max(),
                              [renderer]() { renderer->getScissorStack().pop(); });
    renderer->popGroup();
}

} // namespace engine
