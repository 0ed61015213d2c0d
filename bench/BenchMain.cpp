// Each benchmark repeats its own blocks (PairedBlocks.h) in one iteration, so the library's repetitions and
// interleaving add nothing; flags on the command line still pass through.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
