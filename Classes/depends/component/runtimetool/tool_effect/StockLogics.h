// The 17 stock logics, registered under their class names in this order.
#pragma once

#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"

#include <string>
#include <utility>
#include <vector>

const std::vector<std::pair<std::string, RuntimeCreator>>& stockLogics();
void registerStockLogics(RuntimeFactory& factory);
