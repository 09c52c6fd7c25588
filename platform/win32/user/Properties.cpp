// A window's property list: SetProp, GetProp, RemoveProp. Names are compared as atoms are,
// without regard to case; the list goes with the window. An integer atom in place of a name
// must be in the atom table, and we offer none, so such a name is refused.
#include <windows.h>

#include <algorithm>

#include "Window.h"
#include "WindowTree.h"

using namespace win32;

namespace {

bool Matches(const WindowProperty& p, LPCSTR name) { return lstrcmpiA(p.name.c_str(), name) == 0; }

WindowProperty* Find(Window& w, LPCSTR name) {
  auto it = std::find_if(w.properties.begin(), w.properties.end(), [&](const auto& p) { return Matches(p, name); });
  return it == w.properties.end() ? nullptr : &*it;
}

bool ValidName(LPCSTR name) { return name && !IS_INTRESOURCE(name) && *name; }

}  // namespace

BOOL WINAPI SetPropA(HWND hWnd, LPCSTR lpString, HANDLE hData) {
  Window* w = Windows().get(hWnd);
  if (!w) return FALSE;
  if (!ValidName(lpString)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (WindowProperty* p = Find(*w, lpString)) {
    p->data = hData;
    return TRUE;
  }
  w->properties.push_back(WindowProperty{lpString, hData});
  return TRUE;
}

HANDLE WINAPI GetPropA(HWND hWnd, LPCSTR lpString) {
  Window* w = Windows().get(hWnd);
  if (!w || !ValidName(lpString)) return nullptr;
  const WindowProperty* p = Find(*w, lpString);
  return p ? p->data : nullptr;
}

HANDLE WINAPI RemovePropA(HWND hWnd, LPCSTR lpString) {
  Window* w = Windows().get(hWnd);
  if (!w || !ValidName(lpString)) return nullptr;
  auto it = std::find_if(w->properties.begin(), w->properties.end(),
                         [&](const auto& p) { return Matches(p, lpString); });
  if (it == w->properties.end()) return nullptr;
  HANDLE data = it->data;
  w->properties.erase(it);
  return data;
}
