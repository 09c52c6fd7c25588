/*
 * Runs the work of an empty queue in a fixed order: present the damage, let the presented hook
 * look at the result, then call the idle procedure. A true answer sends the caller back to the
 * queue, and a hook that answers true puts the idle procedure off to a later pass.
 */
#include "Idle.h"

#include "Menu.h"
#include "Painting.h"

#include <cstdio>
#include <cstdlib>

namespace win32 {

namespace {
IdleProc g_idleProc = nullptr;
void* g_idleContext = nullptr;
bool g_inIdle = false;
PresentedHook g_presentedHook = nullptr;
}  // namespace

void SetIdleProc(IdleProc proc, void* context) {
  g_idleProc = proc;
  g_idleContext = context;
}

void SetPresentedHook(PresentedHook hook) { g_presentedHook = hook; }

bool HasIdleProc() { return g_idleProc != nullptr; }

void EndUnseen() {
  // A requested screenshot ends the run with code 0, an unseen run without one with code 1.
  if (const char* shot = std::getenv("WIN32RT_SCREENSHOT"); shot && *shot) {
    std::fprintf(stderr,
                 "win32: headless, the screenshot is taken and nothing more can happen: ending"
                 " (WIN32RT_CLOSE_AFTER_SCREENSHOT=1 closes the program instead)\n");
    std::fflush(stderr);
    std::exit(0);
  }
  std::fprintf(stderr,
               "win32: running headless with nothing asked of it: ending; set DISPLAY to see the window,"
               " or WIN32RT_SCREENSHOT=<file.png> to save its screen\n");
  std::fflush(stderr);
  std::exit(1);
}

bool EndModalUnseen() { return EndTrackedMenu(); }

bool RunIdleWork() {
  PresentDamage();
  if (g_presentedHook && g_presentedHook()) return true;
  // An idle procedure that pumps messages can come back here; the flag keeps it from being entered
  // twice.
  if (g_idleProc && !g_inIdle) {
    g_inIdle = true;
    g_idleProc(g_idleContext);
    g_inIdle = false;
    return true;
  }
  return false;
}

}  // namespace win32
