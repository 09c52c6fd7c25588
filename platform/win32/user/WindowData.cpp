// What a window stores: its longs and extra bytes, and its text.
#include <windows.h>

#include <cstring>

#include "WindowTree.h"

using namespace win32;

// ---- Window longs ------------------------------------------------------------------------------

namespace {

// The sign is tested before the cast, which would turn a negative index into a huge one. With 8
// extra bytes, index 4 passes for a 4-byte value (4 + 4 = 8) but fails for an 8-byte one (12).
bool ExtraRange(const Window& w, int index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) + size <= w.extra.size();
}

// The caller must have checked ExtraRange first. A LONG is read into a signed variable and then
// widened, so stored bytes FF FF FF FF come back as -1.
LONG_PTR ReadExtra(const Window& w, int index, size_t size) {
  LONG_PTR value = 0;
  if (size == sizeof(LONG)) {
    LONG v = 0;
    std::memcpy(&v, w.extra.data() + index, sizeof v);
    value = v;
  } else {
    std::memcpy(&value, w.extra.data() + index, sizeof value);
  }
  return value;
}

void WriteExtra(Window& w, int index, size_t size, LONG_PTR value) {
  if (size == sizeof(LONG)) {
    // Only the bytes of a LONG are written, so a neighbouring value right after it is left intact.
    const LONG v = static_cast<LONG>(value);
    std::memcpy(w.extra.data() + index, &v, sizeof v);
  } else {
    std::memcpy(w.extra.data() + index, &value, sizeof value);
  }
}

// The size matters only for the extra bytes; the named fields come back at full width and the LONG
// entry points narrow them afterwards.
LONG_PTR GetLong(HWND hWnd, int nIndex, size_t size) {
  Window* w = Windows().get(hWnd);
  if (!w) return 0;
  switch (nIndex) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID: return w->id;
    // Going through LONG extends the sign, so a style with WS_POPUP (0x80000000) is negative at
    // either width.
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    default:
      if (!ExtraRange(*w, nIndex, size)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
      }
      return ReadExtra(*w, nIndex, size);
  }
}

// Gives back the previous value, which may itself be zero. The last error is therefore cleared on
// the way out, so a caller can tell an old value of zero from a failure.
LONG_PTR SetLong(HWND hWnd, int nIndex, LONG_PTR value, size_t size) {
  Window* w = Windows().get(hWnd);
  if (!w) return 0;
  LONG_PTR old = 0;
  switch (nIndex) {
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      break;
    case GWLP_HWNDPARENT:
      old = reinterpret_cast<LONG_PTR>(w->owner);
      // Only a window without a parent gets a new owner here; moving a window to another parent is
      // SetParent's work, as the sibling lists must change with it.
      if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
      break;
    case GWLP_ID:
      old = w->id;
      w->id = value;
      break;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      DWORD& field = nIndex == GWL_STYLE ? w->style : w->exStyle;
      // The handler of WM_STYLECHANGING gets a pointer to this structure and may edit styleNew, so
      // the value stored later is taken from here and not from the argument.
      STYLESTRUCT ss{field, static_cast<DWORD>(value)};
      old = static_cast<LONG>(field);
      SendMessageA(hWnd, WM_STYLECHANGING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&ss));
      // The handler may have destroyed the window. The pointer is looked up anew, and the
      // reference taken before the message must not be used after it.
      if (!(w = Windows().find(hWnd))) return old;
      DWORD& again = nIndex == GWL_STYLE ? w->style : w->exStyle;
      // WS_VISIBLE follows ShowWindow, not SetWindowLong, as far as painting is concerned.
      again = ss.styleNew;
      SendMessageA(hWnd, WM_STYLECHANGED, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&ss));
      break;
    }
    case GWLP_USERDATA:
      old = w->userData;
      w->userData = value;
      break;
    default:
      if (!ExtraRange(*w, nIndex, size)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
      }
      // The old bytes have to be read before they are overwritten.
      old = ReadExtra(*w, nIndex, size);
      WriteExtra(*w, nIndex, size, value);
      break;
  }
  SetLastError(ERROR_SUCCESS);
  return old;
}

}  // namespace

// The result is cut to a LONG; values as wide as a pointer need the LongPtr form.
LONG WINAPI GetWindowLongA(HWND hWnd, int nIndex) { return static_cast<LONG>(GetLong(hWnd, nIndex, sizeof(LONG))); }
LONG WINAPI SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong) {
  return static_cast<LONG>(SetLong(hWnd, nIndex, dwNewLong, sizeof(LONG)));
}
LONG_PTR WINAPI GetWindowLongPtrA(HWND hWnd, int nIndex) { return GetLong(hWnd, nIndex, sizeof(LONG_PTR)); }
LONG_PTR WINAPI SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  return SetLong(hWnd, nIndex, dwNewLong, sizeof(LONG_PTR));
}

// ---- Text --------------------------------------------------------------------------------------

BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR lpString) {
  // The window procedure does the storing, so a control can treat its text in its own way. The
  // lookup here only rejects a bad handle and sets the last error.
  if (!Windows().get(hWnd)) return FALSE;
  return SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) ? TRUE : FALSE;
}

int WINAPI GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
  if (!Windows().get(hWnd) || !lpString || nMaxCount <= 0) return 0;
  // Terminated up front, so the caller gets an empty string even if the window procedure ignores
  // the message.
  lpString[0] = '\0';
  return static_cast<int>(
      SendMessageA(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int WINAPI GetWindowTextLengthA(HWND hWnd) {
  if (!Windows().get(hWnd)) return 0;
  return static_cast<int>(SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0));
}
