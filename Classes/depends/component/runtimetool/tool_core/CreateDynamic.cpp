/*
 * Constructing an object forwards its name and creator to the registry and stores nothing.
 */
#include "depends/component/runtimetool/tool_core/CreateDynamic.h"

CreateDynamic::CreateDynamic(const std::string& name, RuntimeCreator creator) {
    RuntimeFactory::getInstance()->registRuntime(name, creator);
}
