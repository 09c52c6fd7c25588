// The timing program: every figure of Figures() timed with nothing but the C++ clock, so that
// the same executable runs natively and, built with the windows preset, on Wine. Each figure
// runs in rounds of about 20 ms and reports the median round:
//   <name> <tab> <ns per run> <tab> <ns per pixel, or ->
//   varnel_timing [substring...]      only the figures whose names contain one of them
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Figures.h"

namespace {

using Clock = std::chrono::steady_clock;

double NanosecondsPerRun(const bench::Figure& f, int rounds) {
  // Warm up, then find how many runs fill a round.
  f.run();
  long long runs = 1;
  for (;;) {
    const auto t0 = Clock::now();
    for (long long i = 0; i < runs; ++i) f.run();
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    if (ns > 20e6 || runs > (1LL << 30)) break;
    runs *= ns < 2e6 ? 10 : 2;
  }
  std::vector<double> perRun;
  for (int r = 0; r < rounds; ++r) {
    const auto t0 = Clock::now();
    for (long long i = 0; i < runs; ++i) f.run();
    perRun.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / double(runs));
  }
  std::sort(perRun.begin(), perRun.end());
  return perRun[perRun.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<const char*> wanted(argv + 1, argv + argc);
  for (const bench::Figure& f : bench::Figures()) {
    if (!wanted.empty() && std::none_of(wanted.begin(), wanted.end(), [&](const char* w) {
          return f.name.find(w) != std::string::npos;
        }))
      continue;
    if (f.setup) f.setup();
    const double ns = NanosecondsPerRun(f, 5);
    if (f.finish) f.finish();
    if (f.pixels > 0) std::printf("%s\t%.0f\t%.4f\n", f.name.c_str(), ns, ns / f.pixels);
    else std::printf("%s\t%.0f\t-\n", f.name.c_str(), ns);
    std::fflush(stdout);
  }
  return 0;
}
