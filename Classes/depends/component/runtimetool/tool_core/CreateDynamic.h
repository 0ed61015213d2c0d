// Load-time registration: a static CreateDynamic registers its class with the runtime registry.
//
//   CreateDynamic MyLogic::MyLogicgd("MyLogic", &MyLogic::createRuntime);
//
// A static object in a static library only exists when its object file is linked in: a file whose classes
// nothing else refers to needs its registration called from code that is linked (or whole-archive linking).
#pragma once

#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"

#include <string>

class CreateDynamic {
public:
    CreateDynamic(const std::string& name, RuntimeCreator creator);
};
