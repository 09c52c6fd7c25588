// State shared by the pieces of our MFC subset: handle maps, the message being handled, the
// dialog being created and the application object. One user-interface thread uses it.
#pragma once

#include <afxwin.h>

#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace afx_internal {

// Wrappers made by FromHandle for handles nobody attached; freed at idle time.
template <class T>
using TempMap = std::unordered_map<void*, std::unique_ptr<T>>;

// The same for wrappers made at every paint (device contexts, pens, brushes): at idle time each
// wrapper is let go of its handle and kept, with its map node, for the next FromHandle, so a
// paint neither allocates nor frees them.
template <class T>
class KeptTempMap {
 public:
  T* find(void* h) {
    auto it = map_.find(h);
    return it == map_.end() ? NULL : it->second.get();
  }
  // A wrapper of class U for h, which has none yet; the caller attaches it.
  template <class U>
  U* add(void* h) {
    for (size_t i = 0; i < spares_.size(); ++i) {
      if (typeid(*spares_[i].mapped()) != typeid(U)) continue;
      Node node = std::move(spares_[i]);
      if (i + 1 != spares_.size()) spares_[i] = std::move(spares_.back());
      spares_.pop_back();
      node.key() = h;
      return static_cast<U*>(map_.insert(std::move(node)).position->second.get());
    }
    return static_cast<U*>(map_.emplace(h, std::make_unique<U>()).first->second.get());
  }
  // Lets h's wrapper go (its class no longer fits the handle).
  template <class Release>
  void remove(void* h, Release release) {
    auto it = map_.find(h);
    if (it != map_.end()) keep(map_.extract(it), release);
  }
  // Detaches every wrapper (release) and keeps it.
  template <class Release>
  void releaseAll(Release release) {
    while (!map_.empty()) keep(map_.extract(map_.begin()), release);
  }

 private:
  using Map = std::unordered_map<void*, std::unique_ptr<T>>;
  using Node = typename Map::node_type;
  static constexpr size_t kSparesKept = 64;
  template <class Release>
  void keep(Node node, Release release) {
    release(*node.mapped());
    if (spares_.size() < kSparesKept) {
      if (spares_.capacity() == 0) spares_.reserve(kSparesKept);
      spares_.push_back(std::move(node));
    }
  }
  Map map_;
  std::vector<Node> spares_;
};

struct State {
  std::unordered_map<HWND, CWnd*> permanentWnds;
  // The procedure each window had before we subclassed it. It outlives a Detach, so a window
  // whose object let go of it keeps reaching its own procedure.
  std::unordered_map<HWND, WNDPROC> superProcs;
  TempMap<CWnd> tempWnds;
  KeptTempMap<CDC> tempDCs;
  TempMap<CMenu> tempMenus;
  KeptTempMap<CGdiObject> tempGdi;  // keyed by handle; the wrapper's class follows the handle's type

  MSG currentMsg{};                  // what Default() passes on
  CDialog* pDialogInit = NULL;       // dialog whose window is being created
  HWND hLockoutNotifyWindow = NULL;  // control notifications to it are swallowed (UpdateData)
  CWinApp* pApp = NULL;
  HINSTANCE hResource = NULL;
  BOOL bControlContainer = FALSE;
};

State& GetState();

// The message Default() passes on while a handler runs, put back as it was when the scope ends
// (handlers send messages of their own, which nest).
class CurrentMessageScope {
 public:
  CurrentMessageScope(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) : saved_(GetState().currentMsg) {
    MSG& msg = GetState().currentMsg;
    msg = MSG{};
    msg.hwnd = hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
  }
  ~CurrentMessageScope() { GetState().currentMsg = saved_; }
  CurrentMessageScope(const CurrentMessageScope&) = delete;
  CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

 private:
  MSG saved_;
};

// Frees every temporary wrapper.
void DeleteTempMaps();

// Offers pMsg to the PreTranslateMessage of each window object from its target up to the
// top-level window; TRUE when one of them consumed it.
BOOL WalkPreTranslate(MSG* pMsg);

}  // namespace afx_internal
