// The start of the targets that build nodes: the stage is made before the first input.
#include "Stage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    fuzz::stage();
    return 0;
}
