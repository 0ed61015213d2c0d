// Default effects: run once when the tool is registered. They arrange the three sprites and remember their
// positions as the origins the other effects return to.
#pragma once

#include "depends/component/runtimetool/tool_effect/StockEffect.h"

class RuntimeFactory;

DECLARE_STOCK_EFFECT(Default_1, StockEffect);
DECLARE_STOCK_EFFECT(Default_2, StockEffect);
DECLARE_STOCK_EFFECT(Default_3, StockEffect);
DECLARE_STOCK_EFFECT(Default_4, StockEffect);
DECLARE_STOCK_EFFECT(DefaultShadow_1, StockEffect);
DECLARE_STOCK_EFFECT(DefaultShadow_3, StockEffect);
DECLARE_STOCK_EFFECT(DefaultShadow_4, StockEffect);
DECLARE_STOCK_EFFECT(DefaultShadow_6, StockEffect);
DECLARE_STOCK_EFFECT(DefaultShadow_7, StockEffect);
DECLARE_STOCK_EFFECT(DefaultNext, StockEffect);

void registerDefaultEffects(RuntimeFactory& factory);
