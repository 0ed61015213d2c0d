// The eye-mask tools of the spa: each carries a pair of masks (children tagged 1 and 2) that the finger takes
// off one half at a time. Consecutive eye-mask tools show the mask sets 1, 2, 3, 4, 1, ... for the whole run.
#pragma once

#include "depends/component/runtimetool/tool_effect/StockEffect.h"

#include <cstdint>

class DefaultEyeMask : public StockEffect {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<DefaultEyeMask>(); }
    // The set the next eye-mask tool gets; 1 when the program loads, never reset.
    static int32_t nextMaskSet() { return maskSet; }

protected:
    void run(Tool& tool, bool outside) override;

private:
    static int32_t maskSet;
};

DECLARE_STOCK_EFFECT(UsingEyeMask, StockEffect);
DECLARE_STOCK_EFFECT(AfterEyeMask, StockEffect);
DECLARE_STOCK_EFFECT(ClickEyeMask, StockEffect);
