// The test kit's lookup check: what is found passes through; nothing found fails the test and ends it.
#include "kit/Found.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {
int* const kNothing = nullptr;

TEST(TestKitFound, PassesWhatWasFoundAndFailsCleanlyOnNothing) {
    int value = 3;
    EXPECT_EQ(FOUND(&value), &value);
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(FOUND(kNothing), kit::NotFound), "kNothing found nothing");
}
} // namespace
