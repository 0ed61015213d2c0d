/*
 * Turns the tool pointer into a reference in one place, so that run overrides need no null check.
 */
#include "depends/component/runtimetool/tool_effect/StockEffect.h"

void StockEffect::execute(Tool* tool, bool outside) {
    if (tool)
        run(*tool, outside);
}
