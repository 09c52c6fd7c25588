// SetWindowSubclass and its kin (comctl32): several procedures chained in front of a window's
// own, each with its id and reference data, the newest first; DefSubclassProc passes a message
// one link on. The chain hangs on a window property and goes with the window.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kChainProperty = "Win32rtSubclassChain";

struct Link {
  SUBCLASSPROC proc;
  UINT_PTR id;
  DWORD_PTR refData;
};

struct Chain {
  WNDPROC original = nullptr;
  std::vector<Link> links;  // called from the back
  // Where each message being handled has got to: DefSubclassProc continues below it.
  std::vector<size_t> depth;
};

Chain* ChainOf(HWND hwnd) { return static_cast<Chain*>(GetPropA(hwnd, kChainProperty)); }

LRESULT CallFrom(HWND hwnd, Chain& chain, size_t next, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (next == 0) return CallWindowProcA(chain.original, hwnd, msg, wParam, lParam);
  const Link link = chain.links[next - 1];
  chain.depth.push_back(next - 1);
  const LRESULT r = link.proc(hwnd, msg, wParam, lParam, link.id, link.refData);
  if (Chain* still = ChainOf(hwnd); still == &chain) chain.depth.pop_back();
  return r;
}

void Unhook(HWND hwnd, Chain* chain) {
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain->original));
  RemovePropA(hwnd, kChainProperty);
  delete chain;
}

LRESULT CALLBACK ChainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Chain* chain = ChainOf(hwnd);
  if (!chain) return DefWindowProcA(hwnd, msg, wParam, lParam);
  const LRESULT r = CallFrom(hwnd, *chain, chain->links.size(), msg, wParam, lParam);
  // The window is going: whatever is still chained goes with it.
  if (msg == WM_NCDESTROY) {
    if (Chain* left = ChainOf(hwnd)) Unhook(hwnd, left);
  }
  return r;
}

}  // namespace

BOOL WINAPI SetWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass, DWORD_PTR dwRefData) {
  if (!IsWindow(hWnd) || !pfnSubclass) return FALSE;
  Chain* chain = ChainOf(hWnd);
  if (!chain) {
    chain = new Chain;
    chain->original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    if (!SetPropA(hWnd, kChainProperty, chain)) {
      delete chain;
      return FALSE;
    }
    SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ChainProc));
  }
  for (Link& l : chain->links) {
    if (l.proc == pfnSubclass && l.id == uIdSubclass) {
      l.refData = dwRefData;  // the same pair again: only its data changes
      return TRUE;
    }
  }
  chain->links.push_back(Link{pfnSubclass, uIdSubclass, dwRefData});
  return TRUE;
}

BOOL WINAPI GetWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass, DWORD_PTR* pdwRefData) {
  Chain* chain = IsWindow(hWnd) ? ChainOf(hWnd) : nullptr;
  if (chain) {
    for (const Link& l : chain->links) {
      if (l.proc == pfnSubclass && l.id == uIdSubclass) {
        if (pdwRefData) *pdwRefData = l.refData;
        return TRUE;
      }
    }
  }
  if (pdwRefData) *pdwRefData = 0;
  return FALSE;
}

BOOL WINAPI RemoveWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass) {
  Chain* chain = IsWindow(hWnd) ? ChainOf(hWnd) : nullptr;
  if (!chain) return FALSE;
  auto it = std::find_if(chain->links.begin(), chain->links.end(),
                         [&](const Link& l) { return l.proc == pfnSubclass && l.id == uIdSubclass; });
  if (it == chain->links.end()) return FALSE;
  const size_t at = static_cast<size_t>(it - chain->links.begin());
  chain->links.erase(it);
  // Messages under way below the removed link keep their place.
  for (size_t& d : chain->depth)
    if (d > at) --d;
  // Once nothing is chained and no message is under way, the window gets its own procedure back.
  if (chain->links.empty() && chain->depth.empty()) Unhook(hWnd, chain);
  return TRUE;
}

LRESULT WINAPI DefSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  Chain* chain = IsWindow(hWnd) ? ChainOf(hWnd) : nullptr;
  if (!chain) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  if (chain->depth.empty()) return CallFrom(hWnd, *chain, chain->links.size(), uMsg, wParam, lParam);
  return CallFrom(hWnd, *chain, chain->depth.back(), uMsg, wParam, lParam);
}
