// The bridge module's entry point and the traffic between its thread and the program's. The program's
// thread hooks the WinEvents and, once per burst of them, takes a snapshot of the model and
// hands it over (a mutex held for a move, and g_main_context_invoke); the bridge's thread runs
// GLib's main loop with ATK's bridge on it. If the bus is slow, hangs or goes away, only the
// bridge's thread waits.
#include <atk-bridge.h>
#include <atk/atk.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "Snapshot.h"

namespace win32::atspi {

AtkObject* TheRoot();
void StartWatching();

namespace {

struct Handover {
  std::mutex lock;
  std::optional<Snapshot> latest;  // taken, not yet applied
};

Handover& TheHandover() {
  static auto* handover = new Handover;
  return *handover;
}

// ---- The bridge's thread ------------------------------------------------------------------

gboolean ApplyLatest(gpointer) {
  std::optional<Snapshot> latest;
  {
    std::lock_guard<std::mutex> hold(TheHandover().lock);
    latest.swap(TheHandover().latest);
  }
  if (latest) ApplySnapshot(std::move(*latest));
  return G_SOURCE_REMOVE;
}

// ATK's bridge listens for the objects' signals through the toolkit's global event listeners:
// "toolkit:Type:signal", Type a class or an interface of ATK's. Emission hooks do it.
struct Listener {
  guint signal;
  gulong hook;
};

std::map<guint, Listener>& Listeners() {
  static auto* listeners = new std::map<guint, Listener>;
  return *listeners;
}

guint AddGlobalEventListener(GSignalEmissionHook listener, const gchar* eventType) {
  gchar** parts = g_strsplit(eventType, ":", 3);
  guint id = 0;
  if (parts[0] && parts[1] && parts[2]) {
    const GType type = g_type_from_name(parts[1]);
    if (type) {
      gpointer klass = G_TYPE_IS_INTERFACE(type) ? g_type_default_interface_ref(type) : g_type_class_ref(type);
      const guint signal = g_signal_lookup(parts[2], type);
      if (signal) {
        static guint next = 0;
        id = ++next;
        Listeners()[id] = Listener{signal,
                                   g_signal_add_emission_hook(signal, 0, listener, g_strdup(eventType), g_free)};
      }
      (void)klass;  // kept: the signal lives as long as its type's class
    }
  }
  g_strfreev(parts);
  return id;
}

void RemoveGlobalEventListener(guint id) {
  auto it = Listeners().find(id);
  if (it == Listeners().end()) return;
  g_signal_remove_emission_hook(it->second.signal, it->second.hook);
  Listeners().erase(it);
}

AtkObject* GetRoot() { return TheRoot(); }
const gchar* ToolkitName() { return "Varnel"; }
const gchar* ToolkitVersion() { return "1.0"; }

void RunBridge() {
  AtkUtilClass* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
  util->add_global_event_listener = AddGlobalEventListener;
  util->remove_global_event_listener = RemoveGlobalEventListener;
  util->get_root = GetRoot;
  util->get_toolkit_name = ToolkitName;
  util->get_toolkit_version = ToolkitVersion;
  GMainContext* context = g_main_context_default();
  if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) return;  // no accessibility bus: nothing more
  // From now on the program's changes come over.
  Services().runOnProgramThread([] { StartWatching(); });
  GMainLoop* loop = g_main_loop_new(context, FALSE);
  g_main_loop_run(loop);
}

}  // namespace

// ---- The program's thread -----------------------------------------------------------------

namespace {

bool g_snapshotPending = false;
// The snapshot last handed over, and what has changed since: most bursts (an animation's tick,
// a drag) change a few windows' values and names, which are asked for again alone.
Snapshot& Last() {
  static auto* last = new Snapshot;  // never destroyed: a late WinEvent may still ask for it
  return *last;
}
bool g_whole = true;
std::vector<HWND> g_changed;

// Controls named by the label before them take a new name when the label's text changes.
bool NamedByLabel(const Node& n) {
  return n.info.role == accessibility::kRoleSlider || n.info.role == accessibility::kRoleProgressBar ||
         n.info.role == accessibility::kRoleText;
}

void Refresh(HWND hwnd) {
  auto it = Last().nodes.find(hwnd);
  if (it == Last().nodes.end()) return;
  it->second.info = Services().describe(hwnd, accessibility::Part::Client);
  auto parent = Last().nodes.find(it->second.parent);
  if (parent == Last().nodes.end() || it->second.info.role != accessibility::kRoleStaticText) return;
  const std::vector<HWND>& siblings = parent->second.children;
  for (auto s = std::find(siblings.begin(), siblings.end(), hwnd); s != siblings.end(); ++s)
    if (auto sibling = Last().nodes.find(*s); sibling != Last().nodes.end() && NamedByLabel(sibling->second))
      sibling->second.info = Services().describe(*s, accessibility::Part::Client);
}

void TakeAndHandOver() {
  g_snapshotPending = false;
  if (g_whole) {
    Last() = TakeSnapshot();
  } else {
    for (HWND hwnd : g_changed) Refresh(hwnd);
    Last().focus = Services().getFocus();
    Last().active = Services().getActiveWindow();
  }
  g_whole = false;
  g_changed.clear();
  Snapshot now = Last();
  bool first = false;
  {
    std::lock_guard<std::mutex> hold(TheHandover().lock);
    first = !TheHandover().latest;
    TheHandover().latest = std::move(now);
  }
  // One application of the newest snapshot per burst, however many came before it was applied.
  if (first) g_main_context_invoke(g_main_context_default(), ApplyLatest, nullptr);
}

void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG, LONG, DWORD, DWORD) {
  const bool known = Last().nodes.count(hwnd) != 0;
  switch (event) {
    case EVENT_OBJECT_VALUECHANGE:
    case EVENT_OBJECT_NAMECHANGE:
    case EVENT_OBJECT_STATECHANGE:
      if (known) g_changed.push_back(hwnd);
      else g_whole = true;
      break;
    case EVENT_OBJECT_FOCUS:
      if (known) {
        g_changed.push_back(hwnd);
        if (Last().focus) g_changed.push_back(Last().focus);
      } else {
        g_whole = true;
      }
      break;
    default: g_whole = true;  // windows made, gone, shown, hidden, moved: the tree again
  }
  if (g_snapshotPending) return;
  g_snapshotPending = true;
  // After the other events of the same burst, which are delivered first.
  Services().runOnProgramThread(TakeAndHandOver);
}

}  // namespace

void StartWatching() {
  Services().setWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, Heard, 0, 0, WINEVENT_OUTOFCONTEXT);
  TakeAndHandOver();
}

namespace {
BridgeServices g_services;
}  // namespace

const BridgeServices& Services() { return g_services; }

}  // namespace win32::atspi

extern "C" __attribute__((visibility("default"))) void varnel_atspi_start(
    const win32::atspi::BridgeServices* services) {
  if (!services || services->size != sizeof(win32::atspi::BridgeServices)) return;
  win32::atspi::g_services = *services;
  std::thread(win32::atspi::RunBridge).detach();
}
