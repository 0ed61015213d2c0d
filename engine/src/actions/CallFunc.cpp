/*
 * Actions that call a function when updated: CallFunc without arguments, CallFuncN with the node
 * it runs on. The progress is ignored, so every update() is one call. init() refuses an empty
 * function, which is why update() calls it without a check.
 */
#include "engine/actions/CallFunc.h"

#include "engine/base/Log.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& function) {
    return createAutoreleased<CallFunc>(function);
}

bool CallFunc::init(const std::function<void()>& function) {
    if (!function) {
        log("CallFunc: the function is empty");
        return false;
    }
    _function = function;
    return true;
}

CallFunc* CallFunc::clone() const {
    return create(_function);
}

CallFunc* CallFunc::reverse() const {
    // A call has no direction, so the reverse is the same call.
    return clone();
}

void CallFunc::update(float) {
    _function();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    return createAutoreleased<CallFuncN>(function);
}

bool CallFuncN::init(const std::function<void(Node*)>& function) {
    if (!function) {
        log("CallFuncN: the function is empty");
        return false;
    }
    _function = function;
    return true;
}

CallFuncN* CallFuncN::clone() const {
    return create(_function);
}

CallFuncN* CallFuncN::reverse() const {
    return clone();
}

void CallFuncN::update(float) {
    _function(_target);
}

} // namespace engine
