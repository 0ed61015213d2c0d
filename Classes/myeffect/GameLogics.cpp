/*
 * Pairs each logic's name with the function that creates it and registers the pairs with the same
 * factory that takes the effects. Registration runs as the initializer of a constant, so no other
 * code has to call it. gameLogics() builds the list on first use and afterwards returns that same
 * list.
 */
#include "myeffect/GameLogics.h"

#include "myeffect/ArmatureLogics.h"
#include "myeffect/BoneRectLogics.h"
#include "myeffect/HairChooserLogic.h"
#include "myeffect/RubbingLogics.h"
#include "myeffect/SpaLogics.h"
#include "myeffect/SpineSlotLogics.h"

// Being a static local, the list is complete before the initializer below walks it, even though
// both belong to program start. A logic left out of it is not registered here, however complete
// its class is. Each string matches its class name, so a renamed class needs its row looked at
// too.
const std::vector<std::pair<std::string, RuntimeCreator>>& gameLogics() {
    static const std::vector<std::pair<std::string, RuntimeCreator>> entries = {
        {"MyLogic_1", &MyLogic_1::createRuntime},
        {"MyLogic_5", &MyLogic_5::createRuntime},
        {"MyLogic_2", &MyLogic_2::createRuntime},
        {"MyLogic_3", &MyLogic_3::createRuntime},
        {"MyLogic_4", &MyLogic_4::createRuntime},
        {"MyLogic_4_ex", &MyLogic_4_ex::createRuntime},
        {"MyLogic_4_s", &MyLogic_4_s::createRuntime},
        {"MyLogic_4_s_alpha", &MyLogic_4_s_alpha::createRuntime},
        {"MyLogic_e1", &MyLogic_e1::createRuntime},
        {"MyLogic_e4", &MyLogic_e4::createRuntime},
        {"MyLogic_e6", &MyLogic_e6::createRuntime},
        {"MyLogic_11", &MyLogic_11::createRuntime},
        {"Logic_8_s", &Logic_8_s::createRuntime},
        {"Logic_6_visiable", &Logic_6_visiable::createRuntime},
        {"Mylogic_8_EX", &Mylogic_8_EX::createRuntime},
        {"SpineLogic", &SpineLogic::createRuntime},
        {"SpineLogic_Ext", &SpineLogic_Ext::createRuntime},
        {"MySpineLogic_Ext", &MySpineLogic_Ext::createRuntime},
        {"SpineLogic_Ext1", &SpineLogic_Ext1::createRuntime},
        {"SpineLogic1", &SpineLogic1::createRuntime},
        {"SpineLogic2", &SpineLogic2::createRuntime},
        {"MySpineLogic_1", &MySpineLogic_1::createRuntime},
        {"MySpineLogic_2", &MySpineLogic_2::createRuntime},
        {"MySpineLogic_2_ex", &MySpineLogic_2_ex::createRuntime},
        {"MySpineLogic_2_ext", &MySpineLogic_2_ext::createRuntime},
        {"MySpineLogic_2_ext1", &MySpineLogic_2_ext1::createRuntime},
        {"MySpineLogic_2_ext2", &MySpineLogic_2_ext2::createRuntime},
        {"MySpineLogic_2_", &MySpineLogic_2_::createRuntime},
        {"MySpineLogic_Pop", &MySpineLogic_Pop::createRuntime},
        {"MySpineLogic_Towel", &MySpineLogic_Towel::createRuntime},
    };
    return entries;
}

namespace {
// The game is a shared library: this runs when it loads, before the first scene.
const bool registered = [] {
    // The factory is fetched through getInstance() rather than kept in a global, because another
    // file's global might not be set up yet at this point.
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    // Bound by const reference, so the names are not copied while walking the list. Rows are
    // registered from top to bottom.
    for (const auto& [name, creator] : gameLogics())
        factory->registRuntime(name, creator);
    return true;
}();
} // namespace
