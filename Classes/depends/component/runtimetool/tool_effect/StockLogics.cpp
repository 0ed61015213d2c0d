#include "depends/component/runtimetool/tool_effect/StockLogics.h"

#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "depends/component/runtimetool/tool_effect/BubbleLogics.h"
#include "depends/component/runtimetool/tool_effect/PaintLogics.h"
#include "depends/component/runtimetool/tool_effect/RectLogics.h"

void registerStockLogics(RuntimeFactory& factory) {
    factory.registRuntime("Logic_1", &Logic_1::createRuntime);
    factory.registRuntime("Logic_9", &Logic_9::createRuntime);
    factory.registRuntime("Logic_2", &Logic_2::createRuntime);
    factory.registRuntime("Logic_3", &Logic_3::createRuntime);
    factory.registRuntime("Logic_4", &Logic_4::createRuntime);
    factory.registRuntime("OperateLogic_rect", &OperateLogic_rect::createRuntime);
    factory.registRuntime("Logic_5", &Logic_5::createRuntime);
    factory.registRuntime("Logic_6", &Logic_6::createRuntime);
    factory.registRuntime("Logic_7", &Logic_7::createRuntime);
    factory.registRuntime("Logic_8", &Logic_8::createRuntime);
    factory.registRuntime("Logic_MakeUp", &Logic_MakeUp::createRuntime);
    factory.registRuntime("Logic_10", &Logic_10::createRuntime);
    factory.registRuntime("Logic_12", &Logic_12::createRuntime);
    factory.registRuntime("Logic_11", &Logic_11::createRuntime);
    factory.registRuntime("Logic_1_ext", &Logic_1_ext::createRuntime);
    factory.registRuntime("Logic_2_ext", &Logic_2_ext::createRuntime);
    factory.registRuntime("Logic_5_ext", &Logic_5_ext::createRuntime);
}
