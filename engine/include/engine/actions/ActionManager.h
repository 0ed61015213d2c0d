// Runs actions on their nodes, one list per node in the order the actions were added. The manager retains
// every action it runs and every node that has actions, until the action ends or is removed.
//
// Actions, nodes and pauses may change from inside a running action (a callback, a node removing itself):
// whatever is removed is not stepped again, and what is added during an update first runs in the next one.
#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target at once (it captures the target's state now); its time begins with the
    // next update. A target new to the manager starts paused when `paused` is set; one that already has
    // actions keeps its state.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // The first action with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    // Paused actions count.
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry;
    struct Element;

    std::shared_ptr<Element> findElement(const Node* target) const;
    void removeEntry(std::shared_ptr<Element> element, std::shared_ptr<Entry> entry);
    void removeElement(std::shared_ptr<Element> element);

    // Elements in the order their nodes first got an action.
    std::vector<std::shared_ptr<Element>> _elements;
    std::unordered_map<const Node*, std::shared_ptr<Element>> _elementByTarget;
    // Counts updates; an action added during update N carries N and waits for N + 1.
    unsigned long _frame = 0;
};

} // namespace engine
