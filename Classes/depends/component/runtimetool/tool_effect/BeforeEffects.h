// Before effects: run at the touch-down of an accepted tool; they lift or mark it.
#pragma once

#include "depends/component/runtimetool/tool_effect/StockEffect.h"

class RuntimeFactory;

DECLARE_STOCK_EFFECT(BeforeEffect_None, StockEffect);
DECLARE_STOCK_EFFECT(Before_1, StockEffect);
DECLARE_STOCK_EFFECT_ALIAS(Before_2, Before_1);
DECLARE_STOCK_EFFECT(BeforeEffect_3, StockEffect);
DECLARE_STOCK_EFFECT(Before_3, StockEffect);
DECLARE_STOCK_EFFECT(BeforeNext, StockEffect);

void registerBeforeEffects(RuntimeFactory& factory);
