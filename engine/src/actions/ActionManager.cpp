/*
 * Runs actions on nodes. Each node with actions has one Element, found through _elementByTarget
 * and visited in the order of _elements, and the Element holds its Entries in the order they were
 * added. update() walks copies of these lists because a step may add or remove actions; the
 * removed flags on the shared Element and Entry tell it what has gone since the copy was made. The
 * manager holds a reference to each action and to each target from addAction() until removal.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

struct ActionManager::Entry {
    Action* action = nullptr; // retained while the entry is not removed
    // The value of _frame when the entry was added. An action added by another action during
    // update 6 carries 6 and is skipped until update 7; one added between updates 5 and 6 carries
    // 5 and steps in update 6.
    unsigned long frame = 0;
    bool removed = false;
};

struct ActionManager::Element {
    Node* target = nullptr; // retained while the element is not removed
    bool paused = false;
    std::vector<std::shared_ptr<Entry>> entries;
    bool removed = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager::addAction: %s is null", !action ? "the action" : "the target");
        return;
    }
    // A running action belongs to the node it was started on.
    if (auto running = findElement(action->getOriginalTarget())) {
        for (const auto& entry : running->entries) {
            if (entry->action == action) {
                log("ActionManager::addAction: the action is already running; not added again");
                return;
            }
        }
    }
    // The paused argument counts only when this call makes the element; a node that already has
    // actions keeps its current pause state.
    std::shared_ptr<Element> element = findElement(target);
    if (!element) {
        element = std::make_shared<Element>();
        element->target = target;
        element->paused = paused;
        target->retain();
        _elements.push_back(element);
        _elementByTarget[target] = element;
    }
    auto entry = std::make_shared<Entry>();
    entry->action = action;
    entry->frame = _frame;
    action->retain();
    element->entries.push_back(entry);
    // Comes last, when the entry is listed and retained, so whatever the start does to the node's
    // actions finds the lists complete.
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    // A copy, because each removal erases from _elements. Stopping one node's actions may also
    // remove another element, hence the check of the flag.
    std::vector<std::shared_ptr<Element>> elements = _elements;
    for (const auto& element : elements)
        if (!element->removed)
            removeAllActionsFromTarget(element->target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    std::shared_ptr<Element> element = findElement(target);
    if (!element)
        return;
    // Detach the element first: stopping an action may add new ones to the same node.
    std::vector<std::shared_ptr<Entry>> entries;
    entries.swap(element->entries);
    element->removed = true;
    _elementByTarget.erase(target);
    _elements.erase(std::find(_elements.begin(), _elements.end(), element));
    for (const auto& entry : entries) {
        entry->removed = true;
        // Stop comes before release, which may delete the action.
        entry->action->stop();
        entry->action->release();
    }
    // Held until every action has been stopped, since actions such as Blink still change their
    // node in stop(). The node may be deleted here.
    target->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    std::shared_ptr<Element> element = findElement(action->getOriginalTarget());
    if (!element)
        return;
    for (const auto& entry : element->entries) {
        if (entry->action == action) {
            // The return must follow at once: removeEntry() erases from the vector being walked.
            // It takes its arguments by value, so it does not depend on the erased slot.
            removeEntry(element, entry);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) {
        log("ActionManager::removeActionByTag: invalid tag");
        return;
    }
    std::shared_ptr<Element> element = findElement(target);
    if (!element)
        return;
    // Removes only the first match in the order of adding; removeAllActionsByTag() takes the rest
    // as well.
    for (const auto& entry : element->entries) {
        if (entry->action->getTag() == tag) {
            removeEntry(element, entry);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) {
        log("ActionManager::removeAllActionsByTag: invalid tag");
        return;
    }
    std::shared_ptr<Element> element = findElement(target);
    if (!element)
        return;
    // Matches are collected before any is removed, because removal changes the entries. Stopping
    // one may remove others or the whole element, so both flags are checked again before each
    // removal.
    std::vector<std::shared_ptr<Entry>> tagged;
    for (const auto& entry : element->entries)
        if (entry->action->getTag() == tag)
            tagged.push_back(entry);
    for (const auto& entry : tagged)
        if (!entry->removed && !element->removed)
            removeEntry(element, entry);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    std::shared_ptr<Element> element = findElement(target);
    if (!element || tag == Action::INVALID_TAG)
        return nullptr;
    for (const auto& entry : element->entries)
        if (entry->action->getTag() == tag)
            return entry->action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    std::shared_ptr<Element> element = findElement(target);
    return element ? element->entries.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (auto element = findElement(target))
        element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (auto element = findElement(target))
        element->paused = false;
}

void ActionManager::update(float dt) {
    // An action may release the last reference to the manager.
    const RefPtr<ActionManager> self(this);
    ++_frame;
    // Work on copies: actions change the lists. A node that was paused when the update began (one that enters
    // during it) waits for the next update.
    std::vector<std::pair<std::shared_ptr<Element>, bool>> elements;
    elements.reserve(_elements.size());
    for (const auto& element : _elements)
        elements.emplace_back(element, element->paused);

    for (auto& [element, pausedAtStart] : elements) {
        if (pausedAtStart)
            continue;
        // Copied when the element's turn comes, so it can hold actions that earlier nodes added
        // during this update; the frame test below skips those.
        std::vector<std::shared_ptr<Entry>> entries = element->entries;
        for (const auto& entry : entries) {
            // Checked before each step, since the previous action may have paused the node or
            // removed all its actions.
            if (element->removed || element->paused)
                break;
            if (entry->removed || entry->frame == _frame)
                continue;
            // Both stay alive through the step even if the action removes itself or its node.
            const RefPtr<Action> action(entry->action);
            const RefPtr<Node> target(element->target);
            action->step(dt);
            // An action removed during its own step has already been stopped and released, and
            // must not be released twice.
            if (!entry->removed && action->isDone())
                removeEntry(element, entry);
        }
    }
}

std::shared_ptr<ActionManager::Element> ActionManager::findElement(const Node* target) const {
    if (!target)
        return nullptr;
    auto it = _elementByTarget.find(target);
    return it == _elementByTarget.end() ? nullptr : it->second;
}

// Takes its own references: stopping the action may remove the element and the entry from every list.
void ActionManager::removeEntry(std::shared_ptr<Element> element, std::shared_ptr<Entry> entry) {
    // Set before stop() runs, so that code called from there, and an update() in progress, see the
    // entry as gone.
    entry->removed = true;
    auto& entries = element->entries;
    auto it = std::find(entries.begin(), entries.end(), entry);
    if (it != entries.end())
        entries.erase(it);
    entry->action->stop();
    entry->action->release();
    // stop() may have added a new action to the node, which keeps the element, or removed the
    // element already, in which case its target has been released.
    if (!element->removed && element->entries.empty())
        removeElement(element);
}

void ActionManager::removeElement(std::shared_ptr<Element> element) {
    element->removed = true;
    _elementByTarget.erase(element->target);
    _elements.erase(std::find(_elements.begin(), _elements.end(), element));
    // May delete the node; the element's pointer must not be used after this.
    element->target->release();
}

} // namespace engine
