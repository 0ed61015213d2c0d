// The lip-gloss tools of the make-up: the brush turns to the lips and its select sprite shows the tool's own
// gloss pot, picked by the digit that ends the tool's tag.
#pragma once

#include "depends/component/runtimetool/tool_effect/StockEffect.h"

DECLARE_STOCK_EFFECT(Using_LipGross, StockEffect);
DECLARE_STOCK_EFFECT(Using_LipGross_EX1, StockEffect);
DECLARE_STOCK_EFFECT(After_LipGross_EX1, StockEffect);
