/*
 * Checks that a RefPtr holds one reference for as long as it points to an object, through copy,
 * move, assignment, reset and scope end. A new object already carries its creator's reference, so
 * the first RefPtr makes it 2. The flag set by the destructor shows when the last reference goes.
 */
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <utility>

using namespace engine;

namespace {
struct Counted : Ref {
    explicit Counted(bool* gone) : gone(gone) {}
    ~Counted() override { *gone = true; }
    bool* gone;
};
} // namespace

TEST(RefPtr, CopiesMovesAndResetsKeepTheCountBalanced) {
    bool gone = false;
    auto* object = new Counted(&gone);
    {
        RefPtr<Counted> first(object);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        RefPtr<Counted> copy = first;
        EXPECT_EQ(object->getReferenceCount(), 3u);
        RefPtr<Counted> moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(moved.get(), object);
        EXPECT_EQ(object->getReferenceCount(), 3u);
        moved = first; // self-equivalent assignment keeps one reference each
        EXPECT_EQ(object->getReferenceCount(), 3u);
        moved.reset();
        EXPECT_EQ(object->getReferenceCount(), 2u);
        // Self-assignment must not drop the reference before taking it again, or an object held by
        // this pointer alone would be destroyed.
        first = first;
        EXPECT_EQ(object->getReferenceCount(), 2u);
    }
    EXPECT_EQ(object->getReferenceCount(), 1u);
    EXPECT_FALSE(gone);
    object->release();
    EXPECT_TRUE(gone);
}

TEST(RefPtr, KeepsTheObjectAliveAfterItsOwnerLetsGo) {
    bool gone = false;
    auto* object = new Counted(&gone);
    RefPtr<Counted> held(object);
    object->release(); // the owner's reference
    EXPECT_FALSE(gone);
    held.reset();
    EXPECT_TRUE(gone);
}
