#include "depends/component/runtimetool/tool_effect/StockEffects.h"

#include "depends/component/runtimetool/tool_effect/AfterEffects.h"
#include "depends/component/runtimetool/tool_effect/BeforeEffects.h"
#include "depends/component/runtimetool/tool_effect/ClickEffects.h"
#include "depends/component/runtimetool/tool_effect/DefaultEffects.h"
#include "depends/component/runtimetool/tool_effect/UsingEffects.h"

// Passes one factory through each effect family in turn. The click family is split over two calls
// with the using effects between them, so keep the sequence when adding a family if the stock
// order matters.
void registerStockEffects(RuntimeFactory& factory) {
    registerAfterEffects(factory);
    registerBeforeEffects(factory);
    registerDefaultEffects(factory);
    registerClickEffects(factory);
    registerUsingEffects(factory);
    registerClickShadowEffects(factory);
}
