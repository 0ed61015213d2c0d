// The game's own show-and-hide effects for the tool shelves: where the sprites start, how the use sprite
// follows the finger, and how the tool comes back.
#pragma once

#include "depends/component/runtimetool/tool_effect/StockEffect.h"

// Default column.
DECLARE_STOCK_EFFECT(DefaultShadow_8, StockEffect);
DECLARE_STOCK_EFFECT(DefaultShadow_8_action, StockEffect);
DECLARE_STOCK_EFFECT(DefaultNext_Scale, StockEffect);
// After column.
DECLARE_STOCK_EFFECT(AfterShadow, StockEffect);
DECLARE_STOCK_EFFECT(AfterShadow_delay, StockEffect);
DECLARE_STOCK_EFFECT(After_ShowSelectDefault, StockEffect);
// Using column.
DECLARE_STOCK_EFFECT(UsingShadow, StockEffect);
DECLARE_STOCK_EFFECT(UsingShadow_Stone, StockEffect);
DECLARE_STOCK_EFFECT(UsingShadow_3_d, StockEffect);
DECLARE_STOCK_EFFECT(UsingShadow_3_1, StockEffect);
DECLARE_STOCK_EFFECT(UsingShadow_5_Lashes, StockEffect);
DECLARE_STOCK_EFFECT(UsingShadow_5_rote, StockEffect);
// Click column.
DECLARE_STOCK_EFFECT(ClickShadow, StockEffect);
