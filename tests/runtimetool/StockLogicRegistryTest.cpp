// The stock logic names: each makes a fresh logic of its own class, and each is refused where an effect is
// expected, as the stock effect names are in the logic column.
#include "kit/LogicTestKit.h"

#include "depends/component/runtimetool/tool_effect/BubbleLogics.h"
#include "depends/component/runtimetool/tool_effect/PaintLogics.h"
#include "depends/component/runtimetool/tool_effect/RectLogics.h"
#include "depends/component/runtimetool/tool_effect/StockLogics.h"

#include <gtest/gtest.h>

namespace {

// Checks a hand-written list of names and classes against the table from stockLogics(), then makes
// logics by name through the factory and puts names in the wrong column of real tools. The list is
// compared index by index, so a logic added to the table needs its entry at the same place here.
// The last test looks for the refusal messages and for the phases that still run around them.
const std::vector<RegisteredClass> kStockLogics = {
    {"Logic_1", typeid(Logic_1)},           {"Logic_9", typeid(Logic_9)},
    {"Logic_2", typeid(Logic_2)},           {"Logic_3", typeid(Logic_3)},
    {"Logic_4", typeid(Logic_4)},           {"OperateLogic_rect", typeid(OperateLogic_rect)},
    {"Logic_5", typeid(Logic_5)},           {"Logic_6", typeid(Logic_6)},
    {"Logic_7", typeid(Logic_7)},           {"Logic_8", typeid(Logic_8)},
    {"Logic_MakeUp", typeid(Logic_MakeUp)}, {"Logic_10", typeid(Logic_10)},
    {"Logic_12", typeid(Logic_12)},         {"Logic_11", typeid(Logic_11)},
    {"Logic_1_ext", typeid(Logic_1_ext)},   {"Logic_2_ext", typeid(Logic_2_ext)},
    {"Logic_5_ext", typeid(Logic_5_ext)},
};

TEST(StockLogicRegistry, EveryNameMakesAFreshLogicOfItsClassInTheTablesOrder) {
    const auto& registered = stockLogics();
    // This has to stop the test on a mismatch, because the loop indexes kStockLogics by the size
    // of the other table.
    ASSERT_EQ(registered.size(), kStockLogics.size());
    for (size_t i = 0; i < registered.size(); ++i)
        EXPECT_EQ(registered[i].first, kStockLogics[i].name);
    expectFreshLogicsOfTheirClass(kStockLogics);
}

TEST(StockLogicRegistry, FreshLogicsStartFromTheirConstructionValues) {
    auto* makeUp = dynamic_cast<Logic_10*>(RuntimeFactory::getInstance()->getRuntimeByName("Logic_10"));
    ASSERT_NE(makeUp, nullptr);
    EXPECT_EQ(makeUp->getIndex(), 1);
    EXPECT_TRUE(makeUp->getTargetFile().empty());
    // Logic_8 is read through OperateLogic_rect, so the cast also checks that it is one.
    auto* rect = dynamic_cast<OperateLogic_rect*>(RuntimeFactory::getInstance()->getRuntimeByName("Logic_8"));
    ASSERT_NE(rect, nullptr);
    EXPECT_TRUE(rect->getBoneRects().empty());
    EXPECT_EQ(rect->isInRect(engine::Vec2(0, 0)), "no_rect");
    // No stage steps frames here, so the test empties the pool itself. Neither pointer may be used
    // after this.
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(StockLogicRegistry, LogicAndEffectNamesInTheWrongColumnAreRefused) {
    ToolStage stage;
    ToolNames names;
    names.usingEffect = "Logic_7";
    names.afterEffect = "Logic_2_ext";
    names.logic = "UsingShadow_3";
    const engine::Vec2 at(100, 300);
    // The logic name is looked up while the tool is added, but the two effect names not until
    // their phases run.
    Tool* a = stage.addTool("A", at, names);
    EXPECT_EQ(a->getLogic(), nullptr);
    EXPECT_TRUE(stage.harness().logs().contains("没有找到名为UsingShadow_3的逻辑"));

    // With the right names in both columns, the same tool gets its logic.
    ToolNames right;
    right.logic = "Logic_7";
    Tool* b = stage.addTool("B", engine::Vec2(300, 300), right);
    EXPECT_NE(dynamic_cast<Logic_7*>(b->getLogic()), nullptr);

    stage.journalCallbacks();
    // Drops what adding the tools wrote, such as the default effect's entry.
    journal().clear();
    stage.harness().touchBegan(at);
    stage.step(0.35f);
    stage.harness().touchEnded(at);
    EXPECT_TRUE(stage.harness().logs().contains("没有找到名为Logic_7的效果"));
    EXPECT_TRUE(stage.harness().logs().contains("没有找到名为Logic_2_ext的效果"));
    // The refused using and after effects leave no entry, and without a logic there is no down or
    // up. What remains is the default before effect and the two callbacks.
    EXPECT_EQ(journal(), std::vector<std::string>({"A.before", "A.begin", "A.end"}));
}

} // namespace
