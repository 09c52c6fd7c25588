/*
 * Builds dialogs from parsed templates, runs the modal ones and supplies the window procedure
 * behind them. The creation calls parse a template and hand it to CreateFromTemplate, which makes
 * the window, then its controls, then sends WM_INITDIALOG; the modal calls disable the owner first
 * and go on to RunModal. These steps share the DialogState held by the window, with its font, base
 * units, default button id, saved focus and end flag; EndDialog sets that flag and RunModal acts
 * on it. Messages sent along the way can run code that destroys the dialog, so creation and the
 * modal loop look the state up again.
 */
#include "Dialog.h"

#include <cstring>

#include "resources/DialogTemplate.h"
#include "resources/ResourceImage.h"
#include "Idle.h"
#include "Input.h"
#include "WindowTree.h"

namespace win32 {

// Hands a dialog under construction its state on the first message it gets.
void (*g_dialogCreateHook)(HWND) = nullptr;

// Null both for an unknown window and for one that has no dialog state. The window owns the state,
// so don't keep the pointer across a call that may destroy the window.
DialogState* DialogOf(HWND hwnd) {
  Window* w = Windows().find(hwnd);
  return w ? w->dialog.get() : nullptr;
}

namespace {

DLGPROC GetDlgProc(HWND hwnd) { return reinterpret_cast<DLGPROC>(GetWindowLongPtrA(hwnd, DWLP_DLGPROC)); }

bool IsPushButton(HWND hwnd) {
  const LRESULT code = SendMessageA(hwnd, WM_GETDLGCODE, 0, 0);
  return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// Looks through direct children for the current defaultId, so a caller that changes the id must
// fetch the old button first. A button inside a nested child dialog is not found.
HWND DefaultButton(HWND dlg) {
  DialogState* d = DialogOf(dlg);
  if (!d) return nullptr;
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (GetDlgCtrlID(c) == d->defaultId) return c;
  return nullptr;
}

// Asks the control for its present look and sends BM_SETSTYLE when that look has to change.
// Controls that are not push buttons, and buttons already in the wanted state, are left alone, so
// repeated calls cause no extra repainting.
void SetButtonDefault(HWND button, bool on) {
  if (!button) return;
  const LRESULT code = SendMessageA(button, WM_GETDLGCODE, 0, 0);
  if (on && (code & DLGC_UNDEFPUSHBUTTON)) SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  if (!on && (code & DLGC_DEFPUSHBUTTON)) SendMessageA(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
}

// Base units of the dialog font: the average width of the 52 letters, rounded, and the height.
void ComputeBaseUnits(DialogState& d) {
  HDC hdc = GetDC(nullptr);
  // With no dialog font, the measurements come from the font already selected in the screen DC.
  HGDIOBJ old = d.font ? SelectObject(hdc, d.font) : nullptr;
  TEXTMETRICA tm{};
  GetTextMetricsA(hdc, &tm);
  SIZE sz{};
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  GetTextExtentPoint32A(hdc, letters, 52, &sz);
  // Halving after the division by 26 rounds the average to the nearest pixel: a width of 338 gives
  // 13, then 14 / 2 = 7, for an average of 6.5.
  d.baseX = (sz.cx / 26 + 1) / 2;
  d.baseY = tm.tmHeight;
  if (old) SelectObject(hdc, old);
  ReleaseDC(nullptr, hdc);
  // Fallback units for a failed measurement; zero would collapse every converted size to nothing.
  if (d.baseX <= 0) d.baseX = 6;
  if (d.baseY <= 0) d.baseY = 13;
}

// Position and size are converted each on its own, so a control's width does not depend on
// where it stands.
RECT ToPixels(const DialogState& d, short x, short y, short cx, short cy) {
  // A horizontal unit is a quarter of baseX and a vertical one an eighth of baseY, and MulDiv
  // rounds to nearest. With baseX 6, x = 1 and cx = 1 become 2 and 2, so the right edge is 4,
  // where converting x + cx = 2 in one go would give 3.
  const int left = MulDiv(x, d.baseX, 4), top = MulDiv(y, d.baseY, 8);
  return RECT{left, top, left + MulDiv(cx, d.baseX, 4), top + MulDiv(cy, d.baseY, 8)};
}

// Returns null if the window, or a control the template insists on, can't be made, and also if the
// dialog is destroyed while it is being set up. The state has to be complete, font and base units
// included, before the window exists, because the window's size is computed from it.
HWND CreateFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param,
                        bool modal) {
  auto state = std::make_unique<DialogState>();
  state->modal = modal;
  if (t.style & DS_SETFONT) {
    LOGFONTA lf{};
    HDC screen = GetDC(nullptr);
    // A negative height asks for a character height without internal leading. 8 points at 96 dpi
    // give 8 * 96 / 72, rounded to 11, so lfHeight is -11.
    lf.lfHeight = -MulDiv(t.pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    lf.lfWeight = t.weight;
    lf.lfItalic = t.italic;
    lf.lfCharSet = t.charset;
    lstrcpynA(lf.lfFaceName, t.face.c_str(), LF_FACESIZE);
    state->font = CreateFontIndirectA(&lf);
    state->ownsFont = state->font != nullptr;
  }
  ComputeBaseUnits(*state);

  // As the dialog manager shows on Windows: the 3-D look, clipped siblings, and keyboard
  // navigation that reaches into child dialogs.
  DWORD style = (t.style & ~WS_VISIBLE) | DS_3DLOOK | WS_CLIPSIBLINGS;
  DWORD exStyle = t.exStyle | WS_EX_CONTROLPARENT;
  if (t.style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  if (t.style & DS_CONTEXTHELP) exStyle |= WS_EX_CONTEXTHELP;
  if (t.style & DS_CONTROL) {
    style &= ~(WS_CAPTION | WS_SYSMENU);
    exStyle |= WS_EX_CONTROLPARENT;
  }
  RECT r = ToPixels(*state, t.x, t.y, t.cx, t.cy);
  // The template gives the client size, so the frame is added around a rectangle at the origin;
  // its left and top come out negative or zero and serve as the offset of the frame.
  RECT client{0, 0, r.right - r.left, r.bottom - r.top};
  AdjustWindowRectEx(&client, style, FALSE, exStyle);
  // The template places the client area; the frame around it starts up and to the left of it.
  int x = r.left + client.left, y = r.top + client.top;
  const int w = client.right - client.left, h = client.bottom - client.top;
  if (style & WS_CHILD) {
    // Child dialogs sit in their parent's client area.
  } else if (t.style & DS_CENTER) {
    // Centres on the parent's window if that is visible, else on the screen. A 300 pixel wide
    // dialog on a 1024 pixel screen gets x = (1024 - 300) / 2 = 362.
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (parent && IsWindowVisible(parent)) GetWindowRect(parent, &area);
    x = area.left + (area.right - area.left - w) / 2;
    y = area.top + (area.bottom - area.top - h) / 2;
  } else if (parent && !(t.style & DS_ABSALIGN)) {
    // Without DS_ABSALIGN the template's position is relative to the parent's client area, while a
    // window that is not a child is created in screen coordinates.
    POINT p{x, y};
    ClientToScreen(parent, &p);
    x = p.x;
    y = p.y;
  }
  if (!(style & WS_CHILD)) {
    // Keep the whole dialog on the screen.
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // Right and bottom are corrected before left and top, so a dialog too big for the screen keeps
    // its top left corner visible: width 900 at x = 50 on an 800 pixel screen moves to -100, then
    // to 0.
    if (x + w > sw) x = sw - w;
    if (y + h > sh) y = sh - h;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
  }

  LPCSTR cls = WC_DIALOG;
  // A class name in the template wins over a class ordinal; with neither, the standard dialog
  // class is used.
  if (!t.className.empty()) cls = t.className.c_str();
  else if (t.classOrdinal) cls = MAKEINTATOM(t.classOrdinal);

  // The dialog procedure is in place before the first message reaches DefDlgProc.
  struct Pending {
    DLGPROC proc;
    std::unique_ptr<DialogState> state;
  };
  // Shared with the hook, which receives nothing but a window handle. The previous value is kept
  // in `outer` and put back after creation, because a message handled during CreateWindowExA may
  // create another dialog.
  static Pending* pending = nullptr;
  Pending mine{proc, std::move(state)};
  Pending* outer = pending;
  pending = &mine;
  struct CreateHook {
    // Moves the state into the window once; later calls find it gone from `pending`, or find the
    // window already has one, and do nothing.
    static void attach(HWND hwnd) {
      if (!pending || !pending->state) return;
      Window* win = Windows().find(hwnd);
      if (!win || win->dialog) return;
      win->dialog = std::move(pending->state);
      // A class named by the template may reserve fewer extra bytes than the dialog fields take
      // up, and then there is no slot for the procedure.
      if (win->extra.size() >= static_cast<size_t>(DWLP_USER + sizeof(LONG_PTR)))
        SetWindowLongPtrA(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(pending->proc));
    }
  };
  g_dialogCreateHook = &CreateHook::attach;
  HWND dlg = CreateWindowExA(exStyle, cls, t.title.c_str(), style, x, y, w, h, parent, nullptr, instance,
                             reinterpret_cast<LPVOID>(param));
  // Covers a window class whose procedure did not reach DefDlgProcA during creation. If the hook
  // has already attached the state, this changes nothing.
  if (dlg) CreateHook::attach(dlg);
  g_dialogCreateHook = nullptr;
  pending = outer;
  if (!dlg) return nullptr;
  DialogState* d = DialogOf(dlg);
  if (!d) {
    DestroyWindow(dlg);
    return nullptr;
  }
  if (d->font) SendMessageA(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(d->font), FALSE);

  for (const DialogItemTemplate& item : t.items) {
    // Creating the previous control sent messages that may have destroyed the dialog, so the state
    // is fetched anew for each item.
    d = DialogOf(dlg);
    if (!d) return nullptr;
    const RECT cr = ToPixels(*d, item.x, item.y, item.cx, item.cy);
    LPCSTR itemClass = item.className.empty() ? MAKEINTATOM(item.classOrdinal) : item.className.c_str();
    // Icon and bitmap ids travel as "#id", which LoadIcon and LoadImage understand.
    std::string text = item.textIsOrdinal ? "#" + std::to_string(item.textOrdinal) : item.text;
    DWORD itemEx = item.exStyle | WS_EX_NOPARENTNOTIFY;
    DWORD itemStyle = item.style | WS_CHILD;
    // The dialog manager gives bordered controls the sunken 3-D edge instead (a progress bar
    // then trades it for its thin static edge).
    if (itemStyle & WS_BORDER) {
      itemStyle &= ~WS_BORDER;
      itemEx |= WS_EX_CLIENTEDGE;
    }
    HWND ctl = CreateWindowExA(itemEx, itemClass, text.c_str(), itemStyle, cr.left, cr.top, cr.right - cr.left,
                               cr.bottom - cr.top, dlg, reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)),
                               instance, const_cast<uint8_t*>(item.creationData));
    // Checked before `ctl`, since a dialog that went away during the control's creation must not
    // be destroyed again below.
    if (!IsWindow(dlg)) return nullptr;
    if (!ctl) {
      // With DS_NOFAILCREATE a control that can't be created is left out; otherwise one failure
      // takes down the whole dialog.
      if (t.style & DS_NOFAILCREATE) continue;
      DestroyWindow(dlg);
      return nullptr;
    }
    d = DialogOf(dlg);
    if (d && d->font) SendMessageA(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(d->font), FALSE);
    // One default button: a later BS_DEFPUSHBUTTON in the template takes the look from an
    // earlier one.
    if (SendMessageA(ctl, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
      if ((d = DialogOf(dlg))) {
        // The earlier default is looked up through defaultId, so it has to lose its look before
        // the id changes. With default buttons 1 and then 5 in the template, button 1 turns plain
        // and defaultId becomes 5.
        if (HWND previous = DefaultButton(dlg); previous && previous != ctl) SetButtonDefault(previous, false);
        if ((d = DialogOf(dlg))) d->defaultId = static_cast<WORD>(item.id);
      }
    }
  }
  if (!IsWindow(dlg)) return nullptr;
  HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
  // A nonzero answer lets the dialog manager set the focus; zero means the procedure has dealt
  // with it. The first tab stop is looked up again because the handler may have hidden, disabled
  // or removed controls.
  if (SendMessageA(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param)) {
    first = GetNextDlgTabItem(dlg, nullptr, FALSE);
    if (first) DialogSetFocus(dlg, first, true, false);
  }
  const DialogState* ended = DialogOf(dlg);
  // WS_VISIBLE was held back from the window style, so the dialog appears with its controls in
  // place and WM_INITDIALOG done, and not at all if that message already ended it.
  if (IsWindow(dlg) && (t.style & WS_VISIBLE) && !(ended && ended->ended)) {
    ShowWindow(dlg, SW_SHOWNORMAL);
    if (IsWindow(dlg)) UpdateWindow(dlg);
  }
  return IsWindow(dlg) ? dlg : nullptr;
}

// Null if the resource is missing, in which case `size` is left untouched. The size is what bounds
// the parser on the resource's data.
const void* TemplateFromResource(HINSTANCE instance, LPCSTR name, size_t* size) {
  HRSRC res = FindResourceA(instance, name, RT_DIALOG);
  if (!res) return nullptr;
  *size = SizeofResource(instance, res);
  return LockResource(LoadResource(instance, res));
}

// An indirect template comes with no size: within our resource image we know where it ends;
// elsewhere the caller vouches for it, as with Windows.
size_t IndirectSize(const void* t) { return Resources().remainingFrom(t).value_or(static_cast<size_t>(1) << 20); }

// Runs until the dialog is ended, destroyed or overtaken by WM_QUIT, then re-enables the owner and
// destroys the window. The result is the value given to EndDialog, IDCANCEL if the dialog still
// stands without having been ended, or -1 if its state is already gone.
INT_PTR RunModal(HWND dlg, HWND owner, bool ownerWasEnabled) {
  const bool idleMessages = !(GetWindowLongA(dlg, GWL_STYLE) & DS_NOIDLEMSG);
  MSG msg;
  while (IsWindow(dlg)) {
    DialogState* d = DialogOf(dlg);
    if (!d || d->ended) break;
    // Peeking rather than blocking in GetMessage shows when the queue has run empty, which is the
    // moment to show the dialog or tell the owner it is idle.
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // A dialog not made visible by its template shows once what its start posted is done
      // (one that ended in WM_INITDIALOG never shows).
      if (!IsWindowVisible(dlg)) {
        ShowWindow(dlg, SW_SHOWNORMAL);
        UpdateWindow(dlg);
        continue;
      }
      if (idleMessages && owner && IsWindow(owner))
        SendMessageA(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dlg));
      // The owner's WM_ENTERIDLE handler may have ended or destroyed the dialog. Waiting without
      // this check could sleep with no further message coming to wake the loop.
      d = DialogOf(dlg);
      if (!IsWindow(dlg) || !d || d->ended) break;
      WaitMessage();
      continue;
    }
    if (msg.message == WM_QUIT) {
      // WM_QUIT is meant for the application's outer loop too, so it is posted again with the same
      // exit code before this loop stops.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!IsDialogMessageA(dlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  INT_PTR result = -1;
  // Read before DestroyWindow below, as the state belongs to the window.
  if (DialogState* d = DialogOf(dlg)) result = d->ended ? d->result : IDCANCEL;
  // The owner comes back before the dialog goes, so activation returns to it.
  if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(dlg)) DestroyWindow(dlg);
  return result;
}

}  // namespace

// The looks of both controls are read before anything changes. Moving the focus shifts only the
// look of the default button; defaultId stays the same, which is how the look finds its way back
// later.
void DialogSetFocus(HWND dlg, HWND control, bool selectText, bool moveDefault) {
  if (!control) return;
  const HWND old = GetFocus();
  const bool newIsButton = moveDefault && IsPushButton(control);
  const bool oldIsButton = moveDefault && old && IsChild(dlg, old) && IsPushButton(old);
  if (newIsButton) {
    HWND def = DefaultButton(dlg);
    // The look may sit on the button losing the focus or on the dialog's real default, so both are
    // cleared before the new one gets it.
    if (oldIsButton && old != control) SetButtonDefault(old, false);
    if (def && def != control) SetButtonDefault(def, false);
    SetButtonDefault(control, true);
  } else if (oldIsButton) {
    // Clearing comes first: if the old button is itself the dialog's default, the next line gives
    // it the look back.
    SetButtonDefault(old, false);
    SetButtonDefault(DefaultButton(dlg), true);
  }
  SetFocus(control);
  if (selectText && (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
    SendMessageA(control, EM_SETSEL, 0, -1);
}

}  // namespace win32

using namespace win32;

// The template is parsed in full before any window is made, so a malformed one fails with
// ERROR_INVALID_PARAMETER and leaves nothing to undo.
HWND WINAPI CreateDialogIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA lpTemplate, HWND hWndParent,
                                       DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  auto t = ParseDialogTemplate(lpTemplate, IndirectSize(lpTemplate));
  if (!t) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateFromTemplate(hInstance, *t, hWndParent, lpDialogFunc, dwInitParam, false);
}

HWND WINAPI CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam) {
  size_t size = 0;
  const void* data = TemplateFromResource(hInstance, lpTemplateName, &size);
  if (!data) return nullptr;
  auto t = ParseDialogTemplate(data, size);
  if (!t) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return CreateFromTemplate(hInstance, *t, hWndParent, lpDialogFunc, dwInitParam, false);
}

namespace {
// Disabling works on the top-level window, so a control or child window passed as parent stands
// for the window that contains it. A stale handle counts as no owner.
HWND ModalOwner(HWND parent) {
  if (!parent || !IsWindow(parent)) return nullptr;
  return GetAncestor(parent, GA_ROOT);
}

// The owner is disabled before the dialog is made, so WM_INITDIALOG already sees it so.
INT_PTR DialogBoxFrom(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param) {
  const HWND owner = ModalOwner(parent);
  // Remembered so that an owner that was already disabled, say by another modal dialog, stays
  // disabled when this one closes.
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  HWND dlg = CreateFromTemplate(instance, t, owner, proc, param, true);
  if (!dlg) {
    // RunModal re-enables the owner in the normal case; when creation fails it is not reached, and
    // the owner would stay locked.
    if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
    return -1;
  }
  return RunModal(dlg, owner, ownerWasEnabled);
}
}  // namespace

INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA hDialogTemplate, HWND hWndParent,
                                       DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  auto t = ParseDialogTemplate(hDialogTemplate, IndirectSize(hDialogTemplate));
  if (!t) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  return DialogBoxFrom(hInstance, *t, hWndParent, lpDialogFunc, dwInitParam);
}

// A return of -1 covers a missing resource, a malformed template and a dialog that could not be
// created. A procedure that passes -1 to EndDialog can't be told apart from these.
INT_PTR WINAPI DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam) {
  size_t size = 0;
  const void* data = TemplateFromResource(hInstance, lpTemplateName, &size);
  if (!data) return -1;
  auto t = ParseDialogTemplate(data, size);
  if (!t) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return -1;
  }
  return DialogBoxFrom(hInstance, *t, hWndParent, lpDialogFunc, dwInitParam);
}

// Records the end and the result without destroying anything, so the caller's message handler can
// still use the window after this returns; for a modal dialog RunModal does the destroying.
BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult) {
  if (!Windows().get(hDlg)) return FALSE;
  DialogState* d = DialogOf(hDlg);
  if (!d) {
    SetLastError(ERROR_WINDOW_NOT_DIALOG);
    return FALSE;
  }
  d->ended = true;
  d->result = nResult;
  // The loop notices at its next message; one is on its way.
  PostMessageA(hDlg, WM_NULL, 0, 0);
  return TRUE;
}

// The dialog procedure sees each message first, and the switch below handles what it declines. The
// creation hook runs before that, so the first message already finds the state and the procedure
// in place.
LRESULT WINAPI DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Windows().get(hDlg);
  if (!w) return 0;
  if (!w->dialog && g_dialogCreateHook) g_dialogCreateHook(hDlg);
  if (!(w = Windows().find(hDlg))) return 0;
  if (w->extra.size() >= static_cast<size_t>(DWLP_USER + sizeof(LONG_PTR))) {
    // Cleared so that a procedure that returns TRUE without setting a result yields 0 and not the
    // value left by an earlier message.
    SetWindowLongPtrA(hDlg, DWLP_MSGRESULT, 0);
    if (DLGPROC proc = GetDlgProc(hDlg)) {
      const INT_PTR handled = proc(hDlg, Msg, wParam, lParam);
      if (!IsWindow(hDlg)) return 0;
      if (handled) {
        // For the listed messages the procedure's return value is the answer itself, such as the
        // brush for WM_CTLCOLORSTATIC. For others a nonzero return just means handled, and the
        // answer is what it stored in DWLP_MSGRESULT.
        switch (Msg) {
          case WM_CTLCOLORMSGBOX:
          case WM_CTLCOLOREDIT:
          case WM_CTLCOLORLISTBOX:
          case WM_CTLCOLORBTN:
          case WM_CTLCOLORDLG:
          case WM_CTLCOLORSCROLLBAR:
          case WM_CTLCOLORSTATIC:
          case WM_COMPAREITEM:
          case WM_VKEYTOITEM:
          case WM_CHARTOITEM:
          case WM_QUERYDRAGICON:
          case WM_INITDIALOG: return handled;
          default: return GetWindowLongPtrA(hDlg, DWLP_MSGRESULT);
        }
      }
    }
  }
  // Fetched after the procedure has run. It can be null for a window that uses this procedure
  // without being made from a template, so the cases below test it.
  DialogState* d = DialogOf(hDlg);
  switch (Msg) {
    case WM_ERASEBKGND: {
      HDC hdc = reinterpret_cast<HDC>(wParam);
      // Sent to the dialog itself so that its procedure can choose the background brush.
      HBRUSH brush = reinterpret_cast<HBRUSH>(
          SendMessageA(hDlg, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hDlg)));
      if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
      RECT rc;
      GetClientRect(hDlg, &rc);
      FillRect(hdc, &rc, brush);
      return 1;
    }
    // Closing becomes an IDCANCEL command and destroys nothing here; the dialog's own handler
    // decides. A disabled Cancel button blocks it with a beep, while a dialog with no such button
    // still gets the command, with a null handle.
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(hDlg, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_ACTIVATE:
      if (!d) break;
      // The focused control is remembered on deactivation and gets the focus back on activation,
      // provided it still exists inside this dialog; otherwise the first tab stop takes it.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND f = GetFocus();
        if (f && IsChild(hDlg, f)) d->savedFocus = f;
      } else if (d->savedFocus && IsWindow(d->savedFocus) && IsChild(hDlg, d->savedFocus)) {
        SetFocus(d->savedFocus);
      } else if (HWND first = GetNextDlgTabItem(hDlg, nullptr, FALSE)) {
        DialogSetFocus(hDlg, first, true, false);
      }
      return 0;
    // The dialog window should not hold the focus itself, so it passes it on to the saved control
    // or the first tab stop.
    case WM_SETFOCUS:
      if (d && d->savedFocus && IsWindow(d->savedFocus) && IsChild(hDlg, d->savedFocus)) SetFocus(d->savedFocus);
      else if (HWND first = GetNextDlgTabItem(hDlg, nullptr, FALSE)) DialogSetFocus(hDlg, first, true, false);
      return 0;
    case WM_SHOWWINDOW:
      if (!wParam && d) {
        HWND f = GetFocus();
        if (f && IsChild(hDlg, f)) d->savedFocus = f;
      }
      return DefWindowProcA(hDlg, Msg, wParam, lParam);
    case WM_NEXTDLGCTL: {
      HWND target = nullptr;
      // A nonzero low word of lParam means wParam is the control's handle; otherwise wParam is a
      // direction, nonzero for the previous tab stop.
      if (LOWORD(lParam)) target = reinterpret_cast<HWND>(wParam);
      else target = GetNextDlgTabItem(hDlg, GetFocus(), wParam != 0);
      if (target && IsChild(hDlg, target)) DialogSetFocus(hDlg, target, true);
      return 0;
    }
    case DM_GETDEFID:
      // The id goes in the low word and the DC_HASDEFID mark in the high word; IsDialogMessageA
      // checks the mark to decide what Enter presses, and falls back to IDOK without it.
      if (d && d->defaultId) return MAKELRESULT(d->defaultId, DC_HASDEFID);
      return 0;
    case DM_SETDEFID:
      if (d) {
        // DefaultButton searches by defaultId, so the same call finds the old button before the
        // assignment and the new one after it.
        SetButtonDefault(DefaultButton(hDlg), false);
        d->defaultId = static_cast<WORD>(wParam);
        SetButtonDefault(DefaultButton(hDlg), true);
      }
      return TRUE;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(d ? d->font : nullptr);
    case WM_SETFONT:
      if (d) d->font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_NCDESTROY:
      if (d && d->ownsFont && d->font) {
        DeleteObject(d->font);
        d->font = nullptr;
      }
      return DefWindowProcA(hDlg, Msg, wParam, lParam);
    case WM_GETDLGCODE: return 0;
    default: break;
  }
  return DefWindowProcA(hDlg, Msg, wParam, lParam);
}

// Uses the base units measured at creation, which a later WM_SETFONT does not update. Each edge is
// converted by itself, unlike in ToPixels: with baseX 6, left 1 and right 2 become 2 and 3, a
// width of 1.
BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect) {
  if (!Windows().get(hDlg) || !lpRect) return FALSE;
  DialogState* d = DialogOf(hDlg);
  if (!d) {
    SetLastError(ERROR_WINDOW_NOT_DIALOG);
    return FALSE;
  }
  lpRect->left = MulDiv(lpRect->left, d->baseX, 4);
  lpRect->right = MulDiv(lpRect->right, d->baseX, 4);
  lpRect->top = MulDiv(lpRect->top, d->baseY, 8);
  lpRect->bottom = MulDiv(lpRect->bottom, d->baseY, 8);
  return TRUE;
}

BOOL WINAPI SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
  HWND ctl = GetDlgItem(hDlg, nIDDlgItem);
  return ctl ? SetWindowTextA(ctl, lpString) : FALSE;
}

UINT WINAPI GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax) {
  // Emptied first, so a missing control leaves the caller with an empty string and not with old
  // buffer contents.
  if (lpString && cchMax > 0) lpString[0] = '\0';
  HWND ctl = GetDlgItem(hDlg, nIDDlgItem);
  return ctl ? static_cast<UINT>(GetWindowTextA(ctl, lpString, cchMax)) : 0;
}
