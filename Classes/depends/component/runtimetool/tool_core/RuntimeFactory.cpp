/*
 * Maps class names to creator functions and calls the matching one on each lookup. The single
 * instance registers the base and stock classes before it is first returned, and later
 * registrations go into the same map.
 */
#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"

#include "depends/component/runtimetool/tool_core/Effect.h"
#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "depends/component/runtimetool/tool_effect/StockEffects.h"
#include "depends/component/runtimetool/tool_effect/StockLogics.h"

// Ten is the starting bucket count, not a limit on the names.
RuntimeFactory::RuntimeFactory() : _creators(10) {}

RuntimeFactory* RuntimeFactory::getInstance() {
    static RuntimeFactory* instance = nullptr;
    if (!instance) {
        instance = new RuntimeFactory();
        // Registered here rather than by static objects: the linker drops unreferenced objects of a static
        // library, and with them their registrations.
        instance->registRuntime("Effect", &Effect::createRuntime);
        instance->registRuntime("OperateLogic", &OperateLogic::createRuntime);
        registerStockEffects(*instance);
        registerStockLogics(*instance);
    }
    return instance;
}

// Null creators are turned away here, which lets getRuntimeByName call what it finds without a
// check.
void RuntimeFactory::registRuntime(const std::string& name, RuntimeCreator creator) {
    if (!creator)
        return;
    _creators.emplace(name, creator);
}

engine::Ref* RuntimeFactory::getRuntimeByName(const std::string& name) const {
    auto it = _creators.find(name);
    return it == _creators.end() ? nullptr : it->second();
}
