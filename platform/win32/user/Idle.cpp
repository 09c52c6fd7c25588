#include "Idle.h"

#include "Painting.h"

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

bool RunIdleWork() {
  PresentDamage();
  if (g_presentedHook && g_presentedHook()) return true;
  if (g_idleProc && !g_inIdle) {
    g_inIdle = true;
    g_idleProc(g_idleContext);
    g_inIdle = false;
    return true;
  }
  return false;
}

}  // namespace win32
