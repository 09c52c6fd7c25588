// The figures of Figures() as Google Benchmark benchmarks (natively):
//   build/linux/bench/varnel_bench [--benchmark_filter=...]
// "ns_per_pixel" is the time of one run over the pixels it writes.
#include <benchmark/benchmark.h>

#include "Figures.h"

int main(int argc, char** argv) {
  static const std::vector<bench::Figure> figures = bench::Figures();
  for (const bench::Figure& f : figures) {
    benchmark::RegisterBenchmark(f.name.c_str(), [&f](benchmark::State& state) {
      if (f.setup) f.setup();
      for (auto _ : state) f.run();
      if (f.finish) f.finish();
      if (f.pixels > 0)
        state.counters["ns_per_pixel"] =
            benchmark::Counter(f.pixels * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    });
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
