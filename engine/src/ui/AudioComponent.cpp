/*
 * Plays the component's sound file through the shared audio engine, and returns 0 when no file is
 * set.
 */
#include "engine/ui/AudioComponent.h"

#include "engine/audio/AudioEngine.h"

namespace engine {
namespace ui {

AudioComponent* AudioComponent::create() {
    return createAutoreleased<AudioComponent>();
}

unsigned AudioComponent::playEffect() {
    if (_file.empty())
        return 0;
    return AudioEngine::getInstance()->playEffect(_file, _loop);
}

} // namespace ui
} // namespace engine
