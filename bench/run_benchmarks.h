#pragma once
// The end of every benchmark program: the benchmarks its command line picks.
#include <benchmark/benchmark.h>

namespace velora::bench {

inline int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace velora::bench
