/*
 * Keeps the stock logics as a table of names and creator functions, and feeds that table to a
 * factory. Listing and registration share the one table, so a logic added to it shows up in both.
 */
#include "depends/component/runtimetool/tool_effect/StockLogics.h"

#include "depends/component/runtimetool/tool_effect/BubbleLogics.h"
#include "depends/component/runtimetool/tool_effect/PaintLogics.h"
#include "depends/component/runtimetool/tool_effect/RectLogics.h"

const std::vector<std::pair<std::string, RuntimeCreator>>& stockLogics() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A vector is used because a map would sort the names and lose the listed order.
    static const std::vector<std::pair<std::string, RuntimeCreator>> entries = {
        {"Logic_1", &Logic_1::createRuntime},
        {"Logic_9", &Logic_9::createRuntime},
        {"Logic_2", &Logic_2::createRuntime},
        {"Logic_3", &Logic_3::createRuntime},
        {"Logic_4", &Logic_4::createRuntime},
        {"OperateLogic_rect", &OperateLogic_rect::createRuntime},
        {"Logic_5", &Logic_5::createRuntime},
        {"Logic_6", &Logic_6::createRuntime},
        {"Logic_7", &Logic_7::createRuntime},
        {"Logic_8", &Logic_8::createRuntime},
        {"Logic_MakeUp", &Logic_MakeUp::createRuntime},
        {"Logic_10", &Logic_10::createRuntime},
        {"Logic_12", &Logic_12::createRuntime},
        {"Logic_11", &Logic_11::createRuntime},
        {"Logic_1_ext", &Logic_1_ext::createRuntime},
        {"Logic_2_ext", &Logic_2_ext::createRuntime},
        {"Logic_5_ext", &Logic_5_ext::createRuntime},
    };
    return entries;
}

void registerStockLogics(RuntimeFactory& factory) {
    // Only creator pointers are handed over; no logic object is made here.
    for (const auto& [name, creator] : stockLogics())
        factory.registRuntime(name, creator);
}
