// The after-effects of the hair-style and hair-dye tools: the scissors cut along the line the scene left in
// the game data, the straighteners pull down from the point it left, and the scene hears
// "AfterEffectDone" (an int32_t: 1 after a cut, 2 after a pull) while the tool is still on its way home.
// Each cut or pull plays once per flag the scene sets; without the flag the tool only goes home.
#pragma once

#include "depends/component/runtimetool/tool_effect/StockEffect.h"

DECLARE_STOCK_EFFECT(After_CutHair, StockEffect);
// The pull shows the "<tool-use name>2" image on the use sprite and hides it at the end.
DECLARE_STOCK_EFFECT(After_GrowStraightHair, StockEffect);
// Ends with the use sprite shown upright at its origin.
DECLARE_STOCK_EFFECT(After_GrowStraightHair_EX, StockEffect);
// Ends with the use sprite hidden.
DECLARE_STOCK_EFFECT(After_GrowStraightHair_EXT, StockEffect);
