// After effects: run at the release of a used tool, when a tool is let go or cancelled, and when the
// picked-up tool is put down. They bring the sprites home; the locking ones keep the tool untouchable until
// then.
#pragma once

#include "depends/component/runtimetool/tool_effect/StockEffect.h"

class RuntimeFactory;

DECLARE_STOCK_EFFECT(After_4, StockEffect);
DECLARE_STOCK_EFFECT(After_1, StockEffect);
DECLARE_STOCK_EFFECT(After_2, StockEffect);
DECLARE_STOCK_EFFECT(After_3, StockEffect);
DECLARE_STOCK_EFFECT(After_5, StockEffect);
DECLARE_STOCK_EFFECT(After_6, StockEffect);
DECLARE_STOCK_EFFECT(AfterShadow_1, StockEffect);
DECLARE_STOCK_EFFECT(AfterShadow_2, StockEffect);
DECLARE_STOCK_EFFECT(AfterShadow_4, StockEffect);
DECLARE_STOCK_EFFECT(AfterNext, StockEffect);

void registerAfterEffects(RuntimeFactory& factory);
