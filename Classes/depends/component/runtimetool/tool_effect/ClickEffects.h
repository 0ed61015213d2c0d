// Click effects: run when the tool is tapped (after the logic's touchClick and the scene's click callback);
// they make the tool hop in place.
#pragma once

#include "depends/component/runtimetool/tool_effect/StockEffect.h"

class RuntimeFactory;

DECLARE_STOCK_EFFECT(Click_1, StockEffect);
DECLARE_STOCK_EFFECT(Click_2, StockEffect);
DECLARE_STOCK_EFFECT(Click_3, StockEffect);
DECLARE_STOCK_EFFECT_ALIAS(Click_4, Click_1);
DECLARE_STOCK_EFFECT(ClickShadow_1, StockEffect);
DECLARE_STOCK_EFFECT(ClickShadow_2, StockEffect);
DECLARE_STOCK_EFFECT(ClickShadow_3, StockEffect);

// The click effects before the using effects, the shadow ones after them, as in the stock list.
void registerClickEffects(RuntimeFactory& factory);
void registerClickShadowEffects(RuntimeFactory& factory);
