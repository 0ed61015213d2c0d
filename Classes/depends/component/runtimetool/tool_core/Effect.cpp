/*
 * The base effect only logs a line when executed and leaves the tool as it is.
 */
#include "depends/component/runtimetool/tool_core/Effect.h"

#include "engine/base/Log.h"

void Effect::execute(Tool*, bool) {
    engine::log("Effect execute!");
}
