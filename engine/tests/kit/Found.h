// A lookup that must find something, for tests: what it found, or a failed test that ends there with the
// lookup named, instead of a null dereference that takes the whole test binary down.
//
//   EXPECT_FALSE(FOUND(root->getChildByName("bg"))->isVisible());
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace kit {

struct NotFound : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <typename T> T* found(T* object, const char* lookup, const char* file, int line) {
    if (!object) {
        ADD_FAILURE_AT(file, line) << lookup << " found nothing";
        // Ends the test: GoogleTest reports the exception and goes on with the next test.
        throw NotFound(std::string(lookup) + " found nothing");
    }
    return object;
}

} // namespace kit

#define FOUND(lookup) ::kit::found((lookup), #lookup, __FILE__, __LINE__)
