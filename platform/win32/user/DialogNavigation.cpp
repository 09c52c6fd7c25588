// Keyboard navigation in dialogs: IsDialogMessage and the tab and group orders.
#include <windows.h>

#include <cctype>
#include <string>
#include <vector>

#include "Dialog.h"
#include "WindowTree.h"

using namespace win32;

namespace {

// The controls of a dialog in tab order: z-order, a WS_EX_CONTROLPARENT child standing for the
// controls inside it (none while it is hidden or disabled), not for itself.
void CollectControls(HWND parent, std::vector<HWND>& out) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (GetWindowLongA(c, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
      if (IsWindowVisible(c) && IsWindowEnabled(c)) CollectControls(c, out);
    } else {
      out.push_back(c);
    }
  }
}

bool Usable(HWND c) { return IsWindowVisible(c) && IsWindowEnabled(c); }

DWORD Style(HWND c) { return static_cast<DWORD>(GetWindowLongA(c, GWL_STYLE)); }

// The letter after a single '&' in a control's text ("&&" is a plain ampersand), or 0.
char MnemonicOf(HWND c) {
  const DWORD style = Style(c);
  char cls[16] = {};
  GetClassNameA(c, cls, sizeof cls);
  // Such labels show '&' as it is, or hold an icon, so their text has no mnemonic. A class name
  // cut to 15 characters can't be mistaken for "Static".
  if (lstrcmpiA(cls, "Static") == 0 && ((style & SS_NOPREFIX) || (style & SS_TYPEMASK) == SS_ICON)) return 0;
  const int n = GetWindowTextLengthA(c);
  if (n <= 0) return 0;
  std::string text(static_cast<size_t>(n) + 1, '\0');
  GetWindowTextA(c, text.data(), n + 1);
  // "R&&D &Go" skips the pair and yields 'g'. A lone '&' at the end is followed by the terminator,
  // so the result is 0.
  for (size_t i = 0; i + 1 < text.size() && text[i]; ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

// A mnemonic typed in the dialog: the next control after the focus whose text has that letter
// takes the focus; a label hands it to the tab stop after it, and a button is clicked.
bool DoMnemonic(HWND dlg, WPARAM ch) {
  const char wanted = static_cast<char>(std::tolower(static_cast<int>(ch & 0xFF)));
  if (!wanted || wanted == ' ') return false;
  std::vector<HWND> all;
  CollectControls(dlg, all);
  const size_t n = all.size();
  size_t from = 0;
  const HWND focus = GetFocus();
  for (size_t i = 0; i < n; ++i)
    if (all[i] == focus) from = i + 1;
  for (size_t k = 0; k < n; ++k) {
    HWND c = all[(from + k) % n];
    if (!IsWindowVisible(c) || MnemonicOf(c) != wanted) continue;
    const LRESULT code = SendMessageA(c, WM_GETDLGCODE, 0, 0);
    if (code & DLGC_STATIC) {
      HWND next = GetNextDlgTabItem(dlg, c, FALSE);
      if (next && next != c) DialogSetFocus(dlg, next, true);
      return true;
    }
    if (!IsWindowEnabled(c)) continue;
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      // BM_CLICK gives the button the focus, as a click does; a mnemonic leaves it where the
      // user was typing.
      const HWND typing = GetFocus();
      SendMessageA(c, BM_CLICK, 0, 0);
      if (typing && typing != c && IsWindow(typing) && IsChild(dlg, typing) && GetFocus() == c) SetFocus(typing);
    } else {
      DialogSetFocus(dlg, c, true);
      if (code & DLGC_BUTTON) SendMessageA(c, BM_CLICK, 0, 0);
    }
    return true;
  }
  return false;
}

}  // namespace

// Steps through the collected controls with wrap-around until it meets a visible, enabled tab
// stop. hCtl itself is tried last and is also returned if nothing qualifies, so a null hCtl can
// give null.
HWND WINAPI GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  if (!Windows().get(hDlg)) return nullptr;
  std::vector<HWND> all;
  CollectControls(hDlg, all);
  const int n = static_cast<int>(all.size());
  if (n == 0) return nullptr;
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (all[static_cast<size_t>(i)] == hCtl) start = i;
  const int step = bPrevious ? -1 : 1;
  // With no starting control, the position sits just outside the list: -1 steps forward to 0, and
  // n steps back to n - 1. Adding n before the remainder keeps the index from going negative.
  int i = start < 0 ? (bPrevious ? n : -1) : start;
  for (int k = 0; k < n; ++k) {
    i = (i + step + n) % n;
    HWND c = all[static_cast<size_t>(i)];
    if ((Style(c) & WS_TABSTOP) && Usable(c)) return c;
  }
  return hCtl;
}

HWND WINAPI GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  if (!Windows().get(hDlg)) return nullptr;
  std::vector<HWND> all;
  CollectControls(hDlg, all);
  const int n = static_cast<int>(all.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (all[static_cast<size_t>(i)] == hCtl) at = i;
  if (at < 0) return n ? all.front() : nullptr;
  // The controls form a ring: a group runs from the nearest control with WS_GROUP at or before
  // hCtl up to the next one, so the controls before the first WS_GROUP close the last group.
  auto ring = [&](int i) { return all[static_cast<size_t>(((i % n) + n) % n)]; };
  int first = at;
  for (int k = 0; k < n && !(Style(ring(first)) & WS_GROUP); ++k) --first;
  int size = 1;
  while (size < n && !(Style(ring(first + size)) & WS_GROUP)) ++size;
  int i = ((at - first) % n + n) % n;
  for (int k = 0; k < size; ++k) {
    i = (i + (bPrevious ? -1 : 1) + size) % size;
    HWND c = ring(first + i);
    if (Usable(c)) return c;
  }
  return hCtl;
}

BOOL WINAPI IsDialogMessageA(HWND hDlg, LPMSG lpMsg) {
  if (!lpMsg || !Windows().find(hDlg)) return FALSE;
  if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd)) return FALSE;
  const HWND target = lpMsg->hwnd;
  auto dispatch = [&] {
    TranslateMessage(lpMsg);
    DispatchMessageA(lpMsg);
    return TRUE;
  };
  if (lpMsg->message == WM_KEYDOWN) {
    const LRESULT code = SendMessageA(target, WM_GETDLGCODE, lpMsg->wParam, reinterpret_cast<LPARAM>(lpMsg));
    if (code & DLGC_WANTMESSAGE) return dispatch();
    const HWND focus = GetFocus();
    switch (lpMsg->wParam) {
      case VK_TAB:
        if (code & DLGC_WANTTAB) break;
        if (HWND next = GetNextDlgTabItem(hDlg, focus, (GetKeyState(VK_SHIFT) & 0x8000) != 0))
          DialogSetFocus(hDlg, next, true);
        return TRUE;
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN:
        if (code & DLGC_WANTARROWS) break;
        if (focus && IsChild(hDlg, focus)) {
          const bool back = lpMsg->wParam == VK_LEFT || lpMsg->wParam == VK_UP;
          HWND next = GetNextDlgGroupItem(hDlg, focus, back);
          if (next && next != focus) {
            DialogSetFocus(hDlg, next, true);
            // Auto radio buttons follow the focus.
            if ((SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
                ((Style(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON))
              SendMessageA(next, BM_CLICK, 0, 0);
          }
        }
        return TRUE;
      case VK_RETURN: {
        WORD id = IDOK;
        HWND button = nullptr;
        // A push button the dialog gave the focus to is the default while it has it; one that
        // SetFocus reached directly is not, and Enter goes to the dialog's default.
        if (focus && IsChild(hDlg, focus) && (SendMessageA(focus, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
          button = focus;
          id = static_cast<WORD>(GetDlgCtrlID(focus));
        } else {
          const LRESULT def = SendMessageA(hDlg, DM_GETDEFID, 0, 0);
          if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
          button = GetDlgItem(hDlg, id);
        }
        if (button && !IsWindowEnabled(button)) {
          MessageBeep(0);
          return TRUE;
        }
        SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        return TRUE;
      }
      case VK_ESCAPE: {
        HWND cancel = GetDlgItem(hDlg, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel)) {
          MessageBeep(0);
          return TRUE;
        }
        SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return TRUE;
      }
      default: break;
    }
    return dispatch();
  }
  if (lpMsg->message == WM_CHAR) {
    const LRESULT code = SendMessageA(target, WM_GETDLGCODE, lpMsg->wParam, reinterpret_cast<LPARAM>(lpMsg));
    if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) return dispatch();
    // The characters of the keys the dialog took itself are not passed on.
    if (lpMsg->wParam == '\t' && !(code & DLGC_WANTTAB)) return TRUE;
    if (lpMsg->wParam == '\r' || lpMsg->wParam == 0x1B) return TRUE;
    if (DoMnemonic(hDlg, lpMsg->wParam)) return TRUE;
    return dispatch();
  }
  if (lpMsg->message == WM_SYSCHAR && DoMnemonic(hDlg, lpMsg->wParam)) return TRUE;
  return dispatch();
}
