// The class registry: every stock name makes a fresh object of its own class, the first registration of a
// name wins, an unknown name makes nothing.
#include "depends/component/runtimetool/tool_core/CreateDynamic.h"
#include "depends/component/runtimetool/tool_core/Effect.h"
#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "depends/component/runtimetool/tool_effect/AfterEffects.h"
#include "depends/component/runtimetool/tool_effect/BeforeEffects.h"
#include "depends/component/runtimetool/tool_effect/ClickEffects.h"
#include "depends/component/runtimetool/tool_effect/DefaultEffects.h"
#include "depends/component/runtimetool/tool_effect/UsingEffects.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <typeindex>

namespace {

// Pairs a registry key with the exact class expected for it. std::type_index is used because,
// unlike std::type_info, it can be stored by value in an array and compared directly.
struct Entry {
    const char* name;
    std::type_index type;
};

// The stock vocabulary of the effect columns, with the class each name must make.
const Entry kStockNames[] = {
    {"Effect", typeid(Effect)},
    {"OperateLogic", typeid(OperateLogic)},
    {"After_4", typeid(After_4)},
    {"After_1", typeid(After_1)},
    {"After_2", typeid(After_2)},
    {"After_3", typeid(After_3)},
    {"After_5", typeid(After_5)},
    {"After_6", typeid(After_6)},
    {"AfterShadow_1", typeid(AfterShadow_1)},
    {"AfterShadow_2", typeid(AfterShadow_2)},
    {"AfterShadow_4", typeid(AfterShadow_4)},
    {"AfterNext", typeid(AfterNext)},
    {"BeforeEffect_None", typeid(BeforeEffect_None)},
    {"Before_1", typeid(Before_1)},
    {"Before_2", typeid(Before_2)},
    {"BeforeEffect_3", typeid(BeforeEffect_3)},
    {"Before_3", typeid(Before_3)},
    {"BeforeNext", typeid(BeforeNext)},
    {"Default_1", typeid(Default_1)},
    {"Default_2", typeid(Default_2)},
    {"Default_3", typeid(Default_3)},
    {"Default_4", typeid(Default_4)},
    {"DefaultShadow_1", typeid(DefaultShadow_1)},
    {"DefaultShadow_3", typeid(DefaultShadow_3)},
    {"DefaultShadow_4", typeid(DefaultShadow_4)},
    {"DefaultShadow_6", typeid(DefaultShadow_6)},
    {"DefaultShadow_7", typeid(DefaultShadow_7)},
    {"DefaultNext", typeid(DefaultNext)},
    {"Click_1", typeid(Click_1)},
    {"Click_2", typeid(Click_2)},
    {"Click_3", typeid(Click_3)},
    {"Click_4", typeid(Click_4)},
    {"Using_1", typeid(Using_1)},
    {"Using_2", typeid(Using_2)},
    {"Using_3", typeid(Using_3)},
    {"Using_4", typeid(Using_4)},
    {"Using_5", typeid(Using_5)},
    {"Using_6", typeid(Using_6)},
    {"UsingShadow_3", typeid(UsingShadow_3)},
    {"UsingShadow_4", typeid(UsingShadow_4)},
    {"UsingShadow_5", typeid(UsingShadow_5)},
    {"UsingShadow_6", typeid(UsingShadow_6)},
    {"UsingShadow_7", typeid(UsingShadow_7)},
    {"UsingShadow_8", typeid(UsingShadow_8)},
    {"UsingShadow_9", typeid(UsingShadow_9)},
    {"UsingShadow_10", typeid(UsingShadow_10)},
    {"UsingShadow_11", typeid(UsingShadow_11)},
    {"ClickShadow_1", typeid(ClickShadow_1)},
    {"ClickShadow_2", typeid(ClickShadow_2)},
    {"ClickShadow_3", typeid(ClickShadow_3)},
};

// Walks the whole table and asks for each name twice, which shows both the class that is made and
// that the registry does not hand out a shared instance.
TEST(RuntimeRegistry, EveryStockNameMakesAFreshObjectOfItsClass) {
    // Guards the table itself. Adding or dropping a row must be matched here, so a name cannot
    // silently fall out of the loop below.
    EXPECT_EQ(std::size(kStockNames), 50u);
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    for (const Entry& entry : kStockNames) {
        // The loop reports many names from the same lines, so the trace is what tells which name
        // failed.
        SCOPED_TRACE(entry.name);
        engine::Ref* first = factory->getRuntimeByName(entry.name);
        engine::Ref* second = factory->getRuntimeByName(entry.name);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Both objects are still held by the autorelease pool at this point, so different
        // addresses really mean two objects and not one address used again after a release.
        EXPECT_NE(first, second);
        // typeid on the dereferenced pointer gives the dynamic class. A dynamic_cast would also
        // accept a subclass, and so would miss a name bound to a class derived from the right one.
        EXPECT_EQ(std::type_index(typeid(*first)), entry.type);
        // Fresh objects belong to the autorelease pool.
        EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(first));
        // OperateLogic is the one name in the table that is not an Effect. The two casts below
        // check both sides, so each object belongs to exactly one of the two families.
        const bool isLogic = std::string(entry.name) == "OperateLogic";
        EXPECT_EQ(dynamic_cast<Effect*>(first) != nullptr, !isLogic);
        EXPECT_EQ(dynamic_cast<OperateLogic*>(first) != nullptr, isLogic);
    }
    // Gives up the pool's hold on the objects made in the loop. Pointers taken from the factory
    // must not be used after this.
    engine::AutoreleasePool::getInstance()->clear();
}

// Two classes that differ only in type, so that a cast on the result tells which registration the
// factory kept.
class First : public Effect {
public:
    // Static and without parameters, so its address can be given to the registry as the creator
    // for a name.
    static engine::Ref* createRuntime() { return createRuntimeObject<First>(); }
};
class Second : public Effect {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Second>(); }
};
// Its creator runs normally, but init refuses, and the factory's caller then receives null rather
// than a half-made object.
class Failing : public Effect {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Failing>(); }
    bool init() override { return false; }
};

// Registered at load time, from this test binary's own static objects.
CreateDynamic firstAtLoad("RegistryTestLoaded", &First::createRuntime);
// Static objects in one source file are constructed in the order of their definitions, so
// firstAtLoad has taken the name before this constructor runs. Swapping the two lines would swap
// the winner.
CreateDynamic secondAtLoad("RegistryTestLoaded", &Second::createRuntime);

// Tries the rule in three settings: at load time, by direct calls and against the stock names. The
// factory is one shared instance, so names registered here stay for later tests in the same
// process; the RegistryTest prefix keeps them apart from the stock ones.
TEST(RuntimeRegistry, TheFirstRegistrationOfANameWins) {
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    EXPECT_NE(dynamic_cast<First*>(factory->getRuntimeByName("RegistryTestLoaded")), nullptr);

    // Second goes in first here, the reverse of the load-time pair. The outcome therefore depends
    // on the order of registration and not on the class.
    factory->registRuntime("RegistryTestLater", &Second::createRuntime);
    factory->registRuntime("RegistryTestLater", &First::createRuntime);
    EXPECT_NE(dynamic_cast<Second*>(factory->getRuntimeByName("RegistryTestLater")), nullptr);

    // A stock name keeps its stock class.
    factory->registRuntime("Click_3", &First::createRuntime);
    // A local CreateDynamic registers from its constructor just as a static one does, so it must
    // lose to the stock name in the same way as the direct call above.
    CreateDynamic lateStock("After_1", &Second::createRuntime);
    EXPECT_NE(dynamic_cast<Click_3*>(factory->getRuntimeByName("Click_3")), nullptr);
    EXPECT_NE(dynamic_cast<After_1*>(factory->getRuntimeByName("After_1")), nullptr);
    engine::AutoreleasePool::getInstance()->clear();
}

// Covers two ways to get null: no creator under the name, and a creator whose object fails to
// initialise. A caller sees the same result for both and must check for it.
TEST(RuntimeRegistry, UnknownNamesAndFailedInitsMakeNothing) {
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    factory->registRuntime("RegistryTestFailing", &Failing::createRuntime);
    // Opened after the registration, so it covers only the lookups that follow.
    engine::LogCapture log;
    EXPECT_EQ(factory->getRuntimeByName("NoSuchClass"), nullptr);
    EXPECT_EQ(factory->getRuntimeByName(""), nullptr);
    // Names are exact: case and spelling count.
    EXPECT_EQ(factory->getRuntimeByName("after_1"), nullptr);
    // A trailing space makes it a different name, so names read from a table must be trimmed
    // before they get here.
    EXPECT_EQ(factory->getRuntimeByName("After_1 "), nullptr);
    EXPECT_EQ(factory->getRuntimeByName("RegistryTestFailing"), nullptr);
    // The callers report; the registry stays quiet.
    EXPECT_TRUE(log.lines().empty());
}

// The base class is a working stock name too, so a tool that names plain "Effect" runs without
// changing anything on its sprites.
TEST(RuntimeRegistry, BaseEffectOnlyLogs) {
    auto* effect = dynamic_cast<Effect*>(RuntimeFactory::getInstance()->getRuntimeByName("Effect"));
    ASSERT_NE(effect, nullptr);
    engine::LogCapture log;
    // A null tool is allowed here because the base version does not use it. The other stock
    // effects read the tool's sprites and need a real one.
    effect->execute(nullptr, false);
    EXPECT_EQ(log.count("Effect execute!"), 1u);
    engine::AutoreleasePool::getInstance()->clear();
}

} // namespace
