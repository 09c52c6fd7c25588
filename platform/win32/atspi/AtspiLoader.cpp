// Starting the bridge: only where the desktop has a bus to register on is the bridge's module
// (libvarnel-atspi.so, with ATK, GLib and the AT-SPI libraries behind it) loaded at all, so
// that without one the program neither maps those libraries nor starts a thread.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AtspiBridge.h"
#include "BridgeServices.h"
#include "backend/Backend.h"

namespace win32::atspi {

namespace {

std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  std::string folder(path, static_cast<size_t>(n));
  const size_t slash = folder.rfind('/');
  return slash == std::string::npos ? "" : folder.substr(0, slash);
}

// Beside the program in the build tree, in the package's library folder once installed.
void* OpenModule() {
  const std::string folder = ProgramFolder();
  if (folder.empty()) return nullptr;
  for (const char* relative : {"/libvarnel-atspi.so", "/../" VARNEL_MODULE_DIR "/libvarnel-atspi.so"})
    if (void* module = dlopen((folder + relative).c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
  return nullptr;
}

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

void Start() {
  const char* off = std::getenv("NO_AT_BRIDGE");
  if (off && std::strcmp(off, "1") == 0) return;
  if (!Set("DBUS_SESSION_BUS_ADDRESS") && !Set("AT_SPI_BUS_ADDRESS")) return;
  // The backend first: starting it may change the environment for a moment (SdlBackend.cpp),
  // which no other thread may be reading then.
  const double scale = TheBackend().windowSystemScale();
  void* module = OpenModule();
  if (!module) return;  // a program without its accessibility module runs as before
  auto start = reinterpret_cast<StartBridge>(dlsym(module, kStartBridge));
  if (!start) return;
  BridgeServices services;
  services.scale = scale;
  services.describe = &accessibility::Describe;
  services.children = &accessibility::Children;
  services.setValue = &accessibility::SetValue;
  services.doDefaultAction = &accessibility::DoDefaultAction;
  services.runOnProgramThread = &accessibility::RunOnProgramThread;
  services.enumWindows = &EnumWindows;
  services.getWindowLong = &GetWindowLongA;
  services.isWindowVisible = &IsWindowVisible;
  services.isWindow = &IsWindow;
  services.getWindowRect = &GetWindowRect;
  services.getFocus = &GetFocus;
  services.getActiveWindow = &GetActiveWindow;
  services.setFocus = &SetFocus;
  services.setWinEventHook = &SetWinEventHook;
  start(&services);
}

}  // namespace win32::atspi
