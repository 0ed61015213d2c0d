// The game's 30 logic names: registered at load in the tables' order, each making a fresh logic of its own
// class, and refused in an effect column.
#include "kit/LogicTestKit.h"

#include "myeffect/ArmatureLogics.h"
#include "myeffect/BoneRectLogics.h"
#include "myeffect/GameLogics.h"
#include "myeffect/HairChooserLogic.h"
#include "myeffect/RubbingLogics.h"
#include "myeffect/SpaLogics.h"
#include "myeffect/SpineSlotLogics.h"

#include <gtest/gtest.h>

namespace {

// Compares the game's logic table with the list below and then tries a logic name in the wrong
// column of a tool. The first test needs no tool: it checks the registration order, hands the list
// to a shared helper for the class checks, and asks the factory which logics are also
// Logic_MakeUp. The second goes through a stage and a tap, because the refusal shows in the tool's
// log. New names must be added here at the same position as in gameLogics().
const std::vector<RegisteredClass> kGameLogics = {
    {"MyLogic_1", typeid(MyLogic_1)},
    {"MyLogic_5", typeid(MyLogic_5)},
    {"MyLogic_2", typeid(MyLogic_2)},
    {"MyLogic_3", typeid(MyLogic_3)},
    {"MyLogic_4", typeid(MyLogic_4)},
    {"MyLogic_4_ex", typeid(MyLogic_4_ex)},
    {"MyLogic_4_s", typeid(MyLogic_4_s)},
    {"MyLogic_4_s_alpha", typeid(MyLogic_4_s_alpha)},
    {"MyLogic_e1", typeid(MyLogic_e1)},
    {"MyLogic_e4", typeid(MyLogic_e4)},
    {"MyLogic_e6", typeid(MyLogic_e6)},
    {"MyLogic_11", typeid(MyLogic_11)},
    {"Logic_8_s", typeid(Logic_8_s)},
    {"Logic_6_visiable", typeid(Logic_6_visiable)},
    {"Mylogic_8_EX", typeid(Mylogic_8_EX)},
    {"SpineLogic", typeid(SpineLogic)},
    {"SpineLogic_Ext", typeid(SpineLogic_Ext)},
    {"MySpineLogic_Ext", typeid(MySpineLogic_Ext)},
    {"SpineLogic_Ext1", typeid(SpineLogic_Ext1)},
    {"SpineLogic1", typeid(SpineLogic1)},
    {"SpineLogic2", typeid(SpineLogic2)},
    {"MySpineLogic_1", typeid(MySpineLogic_1)},
    {"MySpineLogic_2", typeid(MySpineLogic_2)},
    {"MySpineLogic_2_ex", typeid(MySpineLogic_2_ex)},
    {"MySpineLogic_2_ext", typeid(MySpineLogic_2_ext)},
    {"MySpineLogic_2_ext1", typeid(MySpineLogic_2_ext1)},
    {"MySpineLogic_2_ext2", typeid(MySpineLogic_2_ext2)},
    {"MySpineLogic_2_", typeid(MySpineLogic_2_)},
    {"MySpineLogic_Pop", typeid(MySpineLogic_Pop)},
    {"MySpineLogic_Towel", typeid(MySpineLogic_Towel)},
};

TEST(GameLogicRegistry, TheNamesAreRegisteredInOrderAndMakeFreshLogicsOfTheirClass) {
    const auto& registered = gameLogics();
    // Must stop the test on failure, as the loop below uses one index for both lists.
    ASSERT_EQ(registered.size(), kGameLogics.size());
    for (size_t i = 0; i < registered.size(); ++i)
        EXPECT_EQ(registered[i].first, kGameLogics[i].name);
    expectFreshLogicsOfTheirClass(kGameLogics);
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    // The item grid reaches the painters through the index holder.
    for (const char* name : {"MyLogic_4", "MyLogic_4_ex", "MyLogic_4_s", "MyLogic_4_s_alpha", "SpineLogic",
                             "SpineLogic_Ext", "MySpineLogic_Ext", "SpineLogic_Ext1", "SpineLogic1"})
        EXPECT_NE(dynamic_cast<Logic_MakeUp*>(factory->getRuntimeByName(name)), nullptr) << name;
    // Drops the objects the factory made for the casts above, which the test never keeps.
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(GameLogicRegistry, AGameLogicInAnEffectColumnIsRefused) {
    ToolStage stage;
    ToolNames names;
    // A registered name, but one that makes a logic, so the refusal is about its kind and not
    // about an unknown name.
    names.clickEffect = "MySpineLogic_Towel";
    names.logic = "MySpineLogic_Pop";
    const engine::Vec2 at(100, 300);
    Tool* tool = stage.addTool("A", at, names);
    // The logic column of the same tool still works, which shows that the bad effect name does not
    // spoil the other columns.
    EXPECT_NE(dynamic_cast<MySpineLogic_Pop*>(tool->getLogic()), nullptr);
    // A full tap at the tool's position comes before the log is read, so a refusal raised by the
    // click itself is caught too.
    stage.harness().touchBegan(at);
    stage.harness().touchEnded(at);
    EXPECT_TRUE(stage.harness().logs().contains("没有找到名为MySpineLogic_Towel的效果"));
}

} // namespace
