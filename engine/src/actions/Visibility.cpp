/*
 * Shows, hides or toggles a node; the updates ignore the progress value and act on each call. Show
 * and Hide are each other's reverse, which does not restore an earlier state: reversing a Show on
 * a node that was already visible hides it.
 */
#include "engine/actions/Visibility.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    return createAutoreleased<Show>();
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float) {
    if (_target)
        _target->setVisible(true);
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::update(float) {
    if (_target)
        _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return createAutoreleased<ToggleVisibility>();
}

ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}

ToggleVisibility* ToggleVisibility::reverse() const {
    // Toggling twice gives back the first state, so the reverse is another toggle.
    return create();
}

void ToggleVisibility::update(float) {
    if (_target)
        _target->setVisible(!_target->isVisible());
}

} // namespace engine
