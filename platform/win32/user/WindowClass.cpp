/*
 * Holds the registered window classes and answers the calls that add, drop and query them.
 * RegisterClassA and EnsureSystemClasses both go through WindowClassRegistry::add, so programs'
 * classes and built-in ones live in one list, found by name or atom. Lookups hand out shared
 * pointers, and remove reads their count to tell whether a class is still in use. FindClassForUse
 * sits above the registry and may load a system module to get a class. The class-long calls start
 * from a window and read the class it holds, with no lookup by name.
 */
#include "WindowClass.h"

#include <strings.h>

#include <cstring>

#include <vector>

#include "WindowTree.h"
#include "kernel/SystemModules.h"

namespace win32 {

namespace {
// True when the bits above the low 16 are all zero, as in MAKEINTATOM(0x8001). A null pointer
// passes too, so find tests for null before it asks.
bool IsAtom(LPCSTR name) { return IS_INTRESOURCE(name); }
}  // namespace

// Made on the first call and never freed, so the reference stays valid through program exit,
// whatever order static objects are destroyed in.
WindowClassRegistry& Classes() {
  static auto* registry = new WindowClassRegistry;
  return *registry;
}

// Nothing is stored until both checks have passed, so a refused class leaves the registry and the
// atom counter as they were.
ATOM WindowClassRegistry::add(const WNDCLASSEXA& wc, ATOM fixedAtom) {
  // The order matters: the first character is read only once the pointer is known to be neither
  // null nor an atom. An extra size of 40000 still passes, 40001 does not.
  if (!wc.lpszClassName || IsAtom(wc.lpszClassName) || !*wc.lpszClassName || wc.cbWndExtra < 0 || wc.cbClsExtra < 0 ||
      wc.cbWndExtra > 40000 || wc.cbClsExtra > 40000) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // find ignores case and the instance takes no part, so "EDITBOX" is refused once "EditBox" is
  // there, whichever module asks.
  if (find(wc.lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto cls = std::make_shared<WindowClass>();
  cls->name = wc.lpszClassName;
  // Numbered classes get 0xC000, 0xC001 and so on; a fixed atom uses up none of these numbers.
  cls->atom = fixedAtom ? fixedAtom : nextAtom_++;
  cls->style = wc.style;
  cls->proc = wc.lpfnWndProc;
  cls->wndExtra = wc.cbWndExtra;
  cls->instance = wc.hInstance;
  cls->icon = wc.hIcon;
  cls->iconSmall = wc.hIconSm;
  cls->cursor = wc.hCursor;
  cls->background = wc.hbrBackground;
  // A menu name is text or a resource number. Text is copied, since the caller's buffer may not
  // outlive the call, and menuName then points into menuNameText of the same object: whoever
  // changes the text must set the pointer again. A number or null is kept as it is.
  if (wc.lpszMenuName && !IsAtom(wc.lpszMenuName)) {
    cls->menuNameText = wc.lpszMenuName;
    cls->menuName = cls->menuNameText.c_str();
  } else {
    cls->menuName = wc.lpszMenuName;
  }
  // The vector's size is also the only record of cbClsExtra.
  cls->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
  classes_.push_back(cls);
  return cls->atom;
}

// The returned pointer keeps the class alive, and while a caller holds it, remove counts it as a
// use.
std::shared_ptr<WindowClass> WindowClassRegistry::find(LPCSTR name) const {
  if (!name) return nullptr;
  for (const auto& cls : classes_) {
    if (IsAtom(name) ? cls->atom == LOWORD(name) : strcasecmp(cls->name.c_str(), name) == 0) return cls;
  }
  return nullptr;
}

bool WindowClassRegistry::remove(LPCSTR name) {
  for (auto it = classes_.begin(); it != classes_.end(); ++it) {
    if (IsAtom(name) ? (*it)->atom == LOWORD(name) : strcasecmp((*it)->name.c_str(), name) == 0) {
      // The registry's own entry accounts for one reference. One window of the class makes it two
      // and the removal is refused. Walking with an iterator takes no copy that would raise the
      // count.
      if (it->use_count() > 1) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return false;
      }
      classes_.erase(it);
      return true;
    }
  }
  SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
  return false;
}

std::shared_ptr<WindowClass> FindClassForUse(LPCSTR name) {
  EnsureSystemClasses();
  if (auto cls = Classes().find(name)) return cls;
  // A class already registered under the name wins; the module is loaded only on a miss. Loading
  // it is what registers the class, hence the second lookup.
  if (const char* module = SystemModuleOfClass(name)) {
    LoadLibraryA(module);
    return Classes().find(name);
  }
  return nullptr;
}

void EnsureSystemClasses() {
  static bool done = false;
  if (done) return;
  // Set before the work, so a nested call reached from the steps below returns at once and does
  // not register the classes twice.
  done = true;
  WNDCLASSEXA dialog{};
  dialog.cbSize = sizeof dialog;
  dialog.style = CS_DBLCLKS | CS_SAVEBITS;
  dialog.lpfnWndProc = DefDlgProcA;
  dialog.cbWndExtra = DLGWINDOWEXTRA;
  dialog.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  dialog.lpszClassName = "#32770";
  Classes().add(dialog, LOWORD(WC_DIALOG));
  WNDCLASSEXA desktop{};
  desktop.cbSize = sizeof desktop;
  desktop.style = CS_DBLCLKS;
  desktop.lpfnWndProc = DefWindowProcA;
  desktop.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // A system colour is passed as a brush by adding one to its index, which keeps colour 0 apart
  // from a null brush.
  desktop.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BACKGROUND + 1);
  desktop.lpszClassName = "#32769";
  Classes().add(desktop, 0x8001);
  AttachImportedSystemModules();
}

}  // namespace win32

using namespace win32;

// Widens the older structure and registers that. The small icon has no counterpart there and stays
// null; add sets the last error when it returns 0.
ATOM WINAPI RegisterClassA(const WNDCLASSA* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof ex;
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.cbClsExtra = wc->cbClsExtra;
  ex.cbWndExtra = wc->cbWndExtra;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return Classes().add(ex);
}

// Classes are kept by name for the whole process, so the instance does not narrow the search.
BOOL WINAPI UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance) {
  (void)hInstance;
  return Classes().remove(lpClassName) ? TRUE : FALSE;
}

// Asking about a system control's class can load its module, through FindClassForUse. The menu and
// class name handed back point into the registered class and are good only while it exists.
BOOL WINAPI GetClassInfoExA(HINSTANCE hInstance, LPCSTR lpszClass, LPWNDCLASSEXA lpwcx) {
  (void)hInstance;
  EnsureSystemClasses();
  auto cls = FindClassForUse(lpszClass);
  if (!cls || !lpwcx) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  lpwcx->style = cls->style;
  lpwcx->lpfnWndProc = cls->proc;
  lpwcx->cbClsExtra = static_cast<int>(cls->extra.size());
  lpwcx->cbWndExtra = cls->wndExtra;
  lpwcx->hInstance = cls->instance;
  lpwcx->hIcon = cls->icon;
  lpwcx->hCursor = cls->cursor;
  lpwcx->hbrBackground = cls->background;
  lpwcx->lpszMenuName = cls->menuName;
  lpwcx->lpszClassName = cls->name.c_str();
  lpwcx->hIconSm = cls->iconSmall;
  // The atom serves as the nonzero result, so callers must test for nonzero and not compare with
  // TRUE.
  return cls->atom;
}

// Works on a local structure, so the caller's is written only on success; the small icon is
// dropped.
BOOL WINAPI GetClassInfoA(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASSA lpWndClass) {
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof ex;
  if (!lpWndClass || !GetClassInfoExA(hInstance, lpClassName, &ex)) return FALSE;
  lpWndClass->style = ex.style;
  lpWndClass->lpfnWndProc = ex.lpfnWndProc;
  lpWndClass->cbClsExtra = ex.cbClsExtra;
  lpWndClass->cbWndExtra = ex.cbWndExtra;
  lpWndClass->hInstance = ex.hInstance;
  lpWndClass->hIcon = ex.hIcon;
  lpWndClass->hCursor = ex.hCursor;
  lpWndClass->hbrBackground = ex.hbrBackground;
  lpWndClass->lpszMenuName = ex.lpszMenuName;
  lpWndClass->lpszClassName = ex.lpszClassName;
  return TRUE;
}

// ---- Class longs ----------------------------------------------------------------------------

int WINAPI GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount) {
  Window* w = Windows().get(hWnd);
  if (!w || !lpClassName || nMaxCount <= 0) return 0;
  // nMaxCount includes the terminator: with a buffer of 4, "Button" becomes "But" and the result
  // is 3, the length copied and not the full one.
  lstrcpynA(lpClassName, w->cls->name.c_str(), nMaxCount);
  return lstrlenA(lpClassName);
}

ULONG_PTR WINAPI GetClassLongPtrA(HWND hWnd, int nIndex) {
  Window* w = Windows().get(hWnd);
  if (!w) return 0;
  const WindowClass& c = *w->cls;
  switch (nIndex) {
    case GCLP_MENUNAME: return reinterpret_cast<ULONG_PTR>(c.menuName);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c.background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c.icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(c.iconSmall);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(c.instance);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c.wndExtra);
    case GCL_CBCLSEXTRA: return c.extra.size();
    case GCL_STYLE: return c.style;
    case GCW_ATOM: return c.atom;
    default:
      // Indexes from 0 up are byte offsets into the class's extra bytes, and the whole value must
      // fit: with 16 bytes and an 8-byte LONG_PTR, offset 8 passes and 9 fails. The sign is tested
      // first because -1 as a size_t plus 8 would wrap to 7 and pass.
      if (nIndex >= 0 && static_cast<size_t>(nIndex) + sizeof(LONG_PTR) <= c.extra.size()) {
        ULONG_PTR v = 0;
        // Copied bytewise because the offset need not be aligned.
        std::memcpy(&v, c.extra.data() + nIndex, sizeof v);
        return v;
      }
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

// Keeps the low 32 bits; in a 64-bit build, handles and pointers need GetClassLongPtrA.
DWORD WINAPI GetClassLongA(HWND hWnd, int nIndex) { return static_cast<DWORD>(GetClassLongPtrA(hWnd, nIndex)); }
