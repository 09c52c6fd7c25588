// The real program, headless on the virtual clock, under a monkey's random input for a given
// number of events. It samples the process's GDI objects, windows, open descriptors and
// resident memory whenever the dialog is at rest, and fails when any of them has grown past
// what it was once warmed up.
//   varnel_soak [--events N] [--seed S]
#include <windows.h>
#include <win32rt.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "Monkey.h"

namespace {

class RandomChooser final : public soak::Chooser {
 public:
  explicit RandomChooser(uint32_t seed) : engine_(seed) {}
  uint32_t below(uint32_t n) override { return std::uniform_int_distribution<uint32_t>(0, n - 1)(engine_); }

 private:
  std::mt19937 engine_;
};

// Memory may settle a little after warm-up (allocator pools, glyph caches reaching all the
// text there is); anything past this is growth.
constexpr long kRssSlackKb = 2048;

struct Soak {
  uint64_t events = 50000;
  RandomChooser chooser{1};
  std::unique_ptr<soak::Monkey> monkey;
  HWND main = nullptr;
  bool haveBaseline = false, ended = false;
  soak::ResourceSample first, baseline, peak, last;
  uint64_t nextSample = 0, samples = 0;
  int failures = 0;
};

bool AtRest(const Soak& s) {
  return s.monkey->idle() && GetActiveWindow() == s.main && !FindWindowA("#32768", nullptr) && GetCapture() == nullptr;
}

void Check(Soak& s, const char* what, long now, long base, long slack) {
  if (now <= base + slack) return;
  ++s.failures;
  std::printf("soak: %s grew from %ld to %ld after %llu events\n", what, base, now,
              static_cast<unsigned long long>(s.monkey->counts().events));
}

void Sample(Soak& s) {
  const soak::ResourceSample r = soak::SampleResources();
  ++s.samples;
  s.last = r;
  if (!s.haveBaseline) {
    s.baseline = s.peak = r;
    s.haveBaseline = true;
    return;
  }
  if (r.gdiObjects > s.peak.gdiObjects) s.peak.gdiObjects = r.gdiObjects;
  if (r.windows > s.peak.windows) s.peak.windows = r.windows;
  if (r.descriptors > s.peak.descriptors) s.peak.descriptors = r.descriptors;
  if (r.rssKb > s.peak.rssKb) s.peak.rssKb = r.rssKb;
}

void OnIdle(void* context) {
  Soak& s = *static_cast<Soak*>(context);
  if (s.ended) return;
  if (!s.monkey) {
    s.main = FindWindowA(nullptr, "Varnel Demonstration");
    if (!s.main) return;
    s.monkey = std::make_unique<soak::Monkey>(s.chooser, s.main);
    s.first = soak::SampleResources();
    s.nextSample = s.events / 10;  // warm-up: every path has run a few times by then
  }
  const uint64_t done = s.monkey->counts().events;
  if (done >= s.nextSample && AtRest(s)) {
    Sample(s);
    s.nextSample = done + (s.events / 50 ? s.events / 50 : 1);
  }
  if (done >= s.events && AtRest(s)) {
    Sample(s);
    s.ended = true;
    // The user ends the program with OK, as the dialog offers.
    PostMessageA(s.main, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return;
  }
  if (!s.monkey->step()) s.ended = true;
  // Whatever the event did, the loop has a message to take and comes back here after it.
  PostMessageA(s.main, WM_NULL, 0, 0);
}

}  // namespace

int main(int argc, char** argv) {
  Soak s;
  uint32_t seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--events")) s.events = std::strtoull(argv[i + 1], nullptr, 10);
    else if (!std::strcmp(argv[i], "--seed")) seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
  }
  s.chooser = RandomChooser(seed);
  setenv("WIN32RT_BACKEND", "headless", 1);
  Win32rtUseVirtualClock(TRUE);
  Win32rtSetIdleProc(OnIdle, &s);
  char cmdline[] = "";
  WinMain(GetModuleHandleA(nullptr), nullptr, cmdline, SW_SHOWDEFAULT);

  if (!s.monkey || !s.ended) {
    std::printf("soak: FAILED, the program ended before the monkey was done\n");
    return 1;
  }
  if (!s.haveBaseline || s.samples < 2) {
    std::printf("soak: FAILED, too few samples\n");
    return 1;
  }
  Check(s, "the GDI object count", s.peak.gdiObjects, s.baseline.gdiObjects, 0);
  Check(s, "the window count", s.peak.windows, s.baseline.windows, 0);
  Check(s, "the open descriptors", s.peak.descriptors, s.baseline.descriptors, 0);
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer keeps freed memory in quarantine, so resident memory says nothing there;
  // LeakSanitizer looks for what was never freed when the process ends.
  std::printf("soak: resident memory not checked under AddressSanitizer\n");
#else
  Check(s, "the resident memory (kB)", s.last.rssKb, s.baseline.rssKb, kRssSlackKb);
#endif
  const soak::MonkeyCounts& c = s.monkey->counts();
  std::printf("soak: %llu events (seed %u): system menu %llu times, About box %llu, Freeze %llu, Start %llu\n",
              static_cast<unsigned long long>(c.events), seed, static_cast<unsigned long long>(c.systemMenus),
              static_cast<unsigned long long>(c.aboutBoxes), static_cast<unsigned long long>(c.freezes),
              static_cast<unsigned long long>(c.animations));
  std::printf(
      "soak: %llu samples; GDI objects %lu -> %lu (peak %lu), windows %d -> %d (peak %d), "
      "descriptors %d -> %d (peak %d), RSS %ld kB at start, %ld kB after warm-up, %ld kB at the end\n",
      static_cast<unsigned long long>(s.samples), static_cast<unsigned long>(s.baseline.gdiObjects),
      static_cast<unsigned long>(s.last.gdiObjects), static_cast<unsigned long>(s.peak.gdiObjects), s.baseline.windows,
      s.last.windows, s.peak.windows, s.baseline.descriptors, s.last.descriptors, s.peak.descriptors, s.first.rssKb,
      s.baseline.rssKb, s.last.rssKb);
  std::printf("soak: %s\n", s.failures ? "FAILED" : "passed");
  return s.failures ? 1 : 0;
}
