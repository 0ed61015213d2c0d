// Using effects: run when use of the tool starts. They bring the use sprite to the finger, tilt it and dim
// what is left behind. "Using_3" and "UsingShadow_10" pick the tool up: it stays in the hand after the finger
// is lifted until a touch on the tool itself (or another tool) puts it back.
#pragma once

#include "depends/component/runtimetool/tool_effect/StockEffect.h"

class RuntimeFactory;

DECLARE_STOCK_EFFECT(Using_1, StockEffect);
DECLARE_STOCK_EFFECT(Using_2, StockEffect);
DECLARE_STOCK_EFFECT(Using_3, StockEffect);
DECLARE_STOCK_EFFECT(Using_4, StockEffect);
DECLARE_STOCK_EFFECT(Using_5, StockEffect);
DECLARE_STOCK_EFFECT(Using_6, StockEffect);
DECLARE_STOCK_EFFECT(UsingShadow_3, StockEffect);
DECLARE_STOCK_EFFECT(UsingShadow_4, StockEffect);
DECLARE_STOCK_EFFECT(UsingShadow_5, StockEffect);
DECLARE_STOCK_EFFECT(UsingShadow_6, StockEffect);
DECLARE_STOCK_EFFECT(UsingShadow_7, StockEffect);
DECLARE_STOCK_EFFECT(UsingShadow_8, StockEffect);
DECLARE_STOCK_EFFECT(UsingShadow_9, StockEffect);
DECLARE_STOCK_EFFECT(UsingShadow_10, StockEffect);
DECLARE_STOCK_EFFECT(UsingShadow_11, StockEffect);

// Registered with the click effects, in the order of the stock list.
void registerUsingEffects(RuntimeFactory& factory);
