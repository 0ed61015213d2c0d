// The start of the targets that need nothing but a quiet log.
#include "FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}
