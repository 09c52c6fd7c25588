/*
 * Keeps menus as lists of items behind HMENU handles, implements the Win32 calls that build, query
 * and change them, and runs popup menus on screen. A tracked menu has its own modal message loop:
 * Track measures the items, opens a captured popup window and pumps messages until PopupMenuProc,
 * or a call from elsewhere, ends it through Choose. The loop, the window procedure and the
 * painting share one Tracking record through g_tracking, so one menu at a time can be up. Track
 * returns the chosen command, and its callers turn that into WM_COMMAND, WM_SYSCOMMAND or a return
 * value.
 */
#include "Menu.h"

#include <algorithm>

#include "base/HandleTable.h"
#include "Input.h"
#include "MessageQueue.h"
#include "NonClient.h"
#include "WindowTree.h"

namespace win32 {

namespace {

HandleTable<Menu>& Menus() {
  // Allocated once and never deleted, so menu calls made while static objects are being destroyed
  // still find the table.
  static auto* table = new HandleTable<Menu>;
  return *table;
}

HMENU NewMenu(bool popup) {
  auto m = std::make_unique<Menu>();
  m->popup = popup;
  return ToHandle<HMENU>(Menus().add(std::move(m), handle_tag::kMenu));
}

// For API entries that must report a bad handle; FindMenu is the lookup that sets no menu error.
Menu* GetMenuChecked(HMENU h) {
  Menu* m = FindMenu(h);
  if (!m) SetLastError(ERROR_INVALID_MENU_HANDLE);
  return m;
}

// The item named by command id (searching submenus) or by position.
MenuItem* Locate(Menu* m, UINT item, UINT flags, Menu** owner = nullptr) {
  // Accepting null lets callers pass the result of GetMenuChecked straight in. The pointer
  // returned points into the items vector, so it lasts only until that vector changes.
  if (!m) return nullptr;
  // A position counts in this menu alone; only a search by command goes down into submenus.
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    if (owner) *owner = m;
    return &m->items[item];
  }
  for (auto& it : m->items) {
    // Popup items are left out of the match because their handle is kept in submenu and their id
    // stays 0.
    if (!(it.flags & MF_POPUP) && it.id == item) {
      if (owner) *owner = m;
      return &it;
    }
    if (it.flags & MF_POPUP)
      if (MenuItem* sub = Locate(FindMenu(it.submenu), item, flags, owner)) return sub;
  }
  return nullptr;
}

MenuItem MakeItem(UINT flags, UINT_PTR id, LPCSTR text) {
  MenuItem it;
  // MF_BYPOSITION says how the call names an item, not what the item is, so it is not stored.
  it.flags = flags & ~(MF_BYPOSITION | MF_APPEND | MF_CHANGE | MF_DELETE | MF_REMOVE);
  // As in AppendMenu, the id argument carries the submenu's handle when MF_POPUP is given.
  if (flags & MF_POPUP) {
    it.submenu = reinterpret_cast<HMENU>(id);
  } else {
    it.id = id;
  }
  // For separators, bitmaps and owner-drawn items the last argument is not a string and must not
  // be read as one.
  if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) it.text = text;
  return it;
}

// Greys the five size and move commands to fit the window's present style. A maximized window with
// WS_THICKFRAME and both boxes gets Restore and Minimize enabled, and Move, Size and Maximize
// greyed.
void UpdateSystemMenuStates(HWND hwnd, Menu& m) {
  Window* w = Windows().find(hwnd);
  if (!w) return;
  const bool minimized = w->style & WS_MINIMIZE, maximized = w->style & WS_MAXIMIZE;
  for (auto& it : m.items) {
    bool enabled = true;
    switch (it.id) {
      case SC_RESTORE: enabled = minimized || maximized; break;
      case SC_MOVE: enabled = !maximized; break;
      case SC_SIZE: enabled = (w->style & WS_THICKFRAME) && !minimized && !maximized; break;
      case SC_MINIMIZE: enabled = (w->style & WS_MINIMIZEBOX) && !minimized; break;
      case SC_MAXIMIZE: enabled = (w->style & WS_MAXIMIZEBOX) && !maximized; break;
      // Other items, Close among them, keep whatever state the program gave them.
      default: continue;
    }
    // Both marks are cleared first, so a state set earlier by EnableMenuItem on these commands
    // does not last.
    it.flags = (it.flags & ~(MF_GRAYED | MF_DISABLED)) | (enabled ? 0 : MF_GRAYED);
  }
}

// ---- The popup window of a tracked menu ---------------------------------------------------

struct Tracking {
  Menu* menu = nullptr;
  HMENU hmenu = nullptr;
  // Index into menu->items, or -1 when nothing is highlighted. It may rest on a greyed item, which
  // Choose then refuses.
  int selected = -1;
  bool done = false;
  // Stays 0 when the menu is dismissed, which is how callers tell that no command was picked.
  UINT_PTR chosen = 0;
  // One rectangle for each item, in the same order, in the popup's client coordinates.
  std::vector<RECT> itemRects;
  HFONT font = nullptr;
  HWND popup = nullptr;
};
// Points at the local record in Track, so it is set only while that function's loop is running and
// must be cleared before it returns.
Tracking* g_tracking = nullptr;

// The flat menu of the Windows build on Wine: a one-pixel shadow-coloured border, 2 px inside
// it, items 16 px high with their text 15 px in from the item's edge and as much room after it,
// separators 9 px high with one shadow-coloured line across.
constexpr int kItemHeight = 16, kSeparatorHeight = 9, kBorder = 1, kPadding = 2, kMargin = kBorder + kPadding;
// kAccelGap is the least space between the widest part of a label and its accelerator text when
// the width is measured.
constexpr int kTextInset = 15, kAccelGap = 14;

// What shows of an item's text: the mnemonic's '&' goes, "&&" stays one '&'.
std::string Shown(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Skipping the '&' and taking the next character as it is handles both cases: "E&xit" gives
    // "Exit" and "A&&B" gives "A&B". An '&' at the very end has nothing to mark and stays.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// Splits at the first tab: "&Close\tAlt+F4" gives "&Close" and "Alt+F4". Without a tab the
// accelerator is empty.
void SplitAccelerator(const std::string& text, std::string& label, std::string& accel) {
  label = text;
  accel.clear();
  if (auto tab = label.find('\t'); tab != std::string::npos) {
    // Taken before the resize, which cuts this part off the label.
    accel = label.substr(tab + 1);
    label.resize(tab);
  }
}

bool Selectable(const MenuItem& it) { return !(it.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)); }

void PaintPopup(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  // BeginPaint has already been called here, so this early way out has to call EndPaint too.
  if (!hdc || !g_tracking) {
    EndPaint(hwnd, &ps);
    return;
  }
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillRect(hdc, &rc, GetSysColorBrush(COLOR_MENU));
  FrameRect(hdc, &rc, GetSysColorBrush(COLOR_BTNSHADOW));
  HGDIOBJ oldFont = SelectObject(hdc, g_tracking->font);
  // An opaque background would fill the text's box and wipe out the highlight bar or the embossed
  // shadow drawn before it.
  SetBkMode(hdc, TRANSPARENT);
  for (size_t i = 0; i < g_tracking->menu->items.size(); ++i) {
    const MenuItem& it = g_tracking->menu->items[i];
    RECT r = g_tracking->itemRects[i];
    if (it.flags & MF_SEPARATOR) {
      // 9 / 2 is 4, so the line takes the fifth of the nine rows, with four free above and below
      // it.
      RECT line{r.left + 1, r.top + kSeparatorHeight / 2, r.right - 1, r.top + kSeparatorHeight / 2 + 1};
      FillRect(hdc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
      continue;
    }
    const bool sel = static_cast<int>(i) == g_tracking->selected;
    if (sel) FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    RECT text{r.left + kTextInset, r.top, r.right - kTextInset, r.bottom};
    std::string label, accel;
    SplitAccelerator(it.text, label, accel);
    const bool grayed = it.flags & (MF_GRAYED | MF_DISABLED);
    const UINT format = DT_SINGLELINE | DT_VCENTER;
    if (grayed && !sel) {
      // Greyed text is embossed: the highlight colour one pixel down and right, under the grey.
      RECT shadow = text;
      OffsetRect(&shadow, 1, 1);
      SetTextColor(hdc, GetSysColor(COLOR_BTNHIGHLIGHT));
      DrawTextA(hdc, label.c_str(), -1, &shadow, format | DT_LEFT);
      if (!accel.empty()) DrawTextA(hdc, accel.c_str(), -1, &shadow, format | DT_RIGHT);
    }
    // Grey wins over the selection: a greyed item under the highlight keeps its grey text, but
    // without the embossing.
    SetTextColor(hdc, GetSysColor(grayed ? COLOR_GRAYTEXT : sel ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    DrawTextA(hdc, label.c_str(), -1, &text, format | DT_LEFT);
    if (!accel.empty()) DrawTextA(hdc, accel.c_str(), -1, &text, format | DT_RIGHT);
  }
  SelectObject(hdc, oldFont);
  EndPaint(hwnd, &ps);
}

// Separators and greyed items count as hits too, so callers check with Selectable before acting.
// The border and padding give -1.
int ItemAt(HWND hwnd, POINT client) {
  (void)hwnd;
  if (!g_tracking) return -1;
  for (size_t i = 0; i < g_tracking->itemRects.size(); ++i)
    if (PtInRect(&g_tracking->itemRects[i], client)) return static_cast<int>(i);
  return -1;
}

void Select(HWND hwnd, int index) {
  // Mouse moves arrive far more often than the item changes; without this test each would repaint
  // the menu.
  if (!g_tracking || g_tracking->selected == index) return;
  g_tracking->selected = index;
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Moves the highlight with the arrow keys, wrapping at both ends and stepping over separators,
// though not over greyed items.
void Move(HWND hwnd, int step) {
  const auto& items = g_tracking->menu->items;
  const int n = static_cast<int>(items.size());
  if (n == 0) return;
  int i = g_tracking->selected;
  // Bounded by the item count, so a menu of nothing but separators cannot loop forever.
  for (int k = 0; k < n; ++k) {
    // With nothing selected, down starts at the first item and up at the last. Adding n keeps the
    // remainder from going negative: from item 0 of 3, a step of -1 gives (0 - 1 + 3) % 3 = 2.
    i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
    if (!(items[static_cast<size_t>(i)].flags & MF_SEPARATOR)) break;
  }
  Select(hwnd, i);
}

// Ends tracking whatever the index is, and records a command only for a selectable item. So -1
// dismisses the menu, and Enter on a greyed item closes it with no command. An earlier choice is
// not cleared.
void Choose(int index) {
  if (!g_tracking) return;
  g_tracking->done = true;
  if (index >= 0 && static_cast<size_t>(index) < g_tracking->menu->items.size() &&
      Selectable(g_tracking->menu->items[static_cast<size_t>(index)]))
    g_tracking->chosen = g_tracking->menu->items[static_cast<size_t>(index)].id;
}

LRESULT CALLBACK PopupMenuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: PaintPopup(hwnd); return 0;
    // PaintPopup fills the whole client area itself, so a separate erase would only cause flicker.
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE: {
      // The popup holds the capture, so the pointer may be left of or above it. The cast to short
      // keeps such coordinates negative: 0xFFF6 becomes -10.
      POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      Select(hwnd, ItemAt(hwnd, p));
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      RECT rc;
      GetClientRect(hwnd, &rc);
      if (!PtInRect(&rc, p)) {
        // A press outside dismisses the menu, but a release outside does not, since it may belong
        // to the click that opened the menu.
        if (msg != WM_LBUTTONUP) Choose(-1);
        return 0;
      }
      const int item = ItemAt(hwnd, p);
      // Items are picked on release, not on press. A release on a separator, a greyed item or the
      // padding leaves the menu open.
      if (msg == WM_LBUTTONUP && item >= 0 && Selectable(g_tracking->menu->items[static_cast<size_t>(item)]))
        Choose(item);
      return 0;
    }
    case WM_KEYDOWN:
    // Keys pressed with Alt held arrive as system keys and steer the menu in the same way.
    case WM_SYSKEYDOWN:
      switch (wParam) {
        case VK_UP: Move(hwnd, -1); break;
        case VK_DOWN: Move(hwnd, 1); break;
        case VK_RETURN: Choose(g_tracking->selected); break;
        case VK_ESCAPE:
        case VK_MENU:
        case VK_F10: Choose(-1); break;
        default: break;
      }
      return 0;
    case WM_CHAR:
    case WM_SYSCHAR: {
      // The mnemonic: the letter after '&'.
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(wParam)));
      const auto& items = g_tracking->menu->items;
      // The first selectable match wins when two items share a letter. With "Mi&nimize", n or N
      // picks the item, and a greyed item is passed over.
      for (size_t i = 0; i < items.size(); ++i) {
        const auto amp = items[i].text.find('&');
        if (amp != std::string::npos && amp + 1 < items[i].text.size() &&
            std::tolower(static_cast<unsigned char>(items[i].text[amp + 1])) == c && Selectable(items[i])) {
          Choose(static_cast<int>(i));
          break;
        }
      }
      return 0;
    }
    case WM_CAPTURECHANGED:
      // lParam is the window that gains the capture. Once another window has it, the popup no
      // longer sees clicks outside itself, so the menu is dismissed.
      if (g_tracking && reinterpret_cast<HWND>(lParam) != hwnd) Choose(-1);
      return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

// Runs a popup menu's own loop; returns the chosen command or 0.
UINT_PTR Track(HMENU hmenu, int x, int y, HWND owner, bool selectFirst = false) {
  Menu* m = FindMenu(hmenu);
  // A second menu asked for while one is up, for instance from a handler run by the loop below, is
  // refused as if dismissed.
  if (!m || g_tracking) return 0;
  static bool registered = false;
  // The window class is added at the first use and serves later menus.
  if (!registered) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = PopupMenuProc;
    wc.lpszClassName = "#32768";
    Classes().add(wc, 0x8000);
    registered = true;
  }
  Tracking t;
  t.menu = m;
  t.hmenu = hmenu;
  LOGFONTA lf{};
  // A negative height asks for a character height of 11 pixels rather than a cell height.
  lf.lfHeight = -11;
  lstrcpynA(lf.lfFaceName, "Tahoma", LF_FACESIZE);
  t.font = CreateFontIndirectA(&lf);
  // The window's size depends on its text, so the text is measured on a screen DC before there is
  // a window.
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, t.font);
  auto extent = [&](const std::string& text) {
    SIZE sz{};
    const std::string shown = Shown(text);
    // Measures the text without its '&' marks, since DrawTextA does not draw them either.
    if (!shown.empty()) GetTextExtentPoint32A(screen, shown.c_str(), static_cast<int>(shown.size()), &sz);
    return static_cast<int>(sz.cx);
  };
  int itemWidth = 0, y0 = kMargin;
  for (const auto& it : m->items) {
    std::string label, accel;
    SplitAccelerator(it.text, label, accel);
    // A label 30 px wide with a 40 px accelerator needs 15 + 30 + 14 + 40 + 15 = 114 px; the
    // window is then 114 + 2 * 3 = 120 px wide.
    const int w = kTextInset + extent(label) + (accel.empty() ? 0 : kAccelGap + extent(accel)) + kTextInset;
    if (!(it.flags & MF_SEPARATOR)) itemWidth = std::max(itemWidth, w);
    const int h = (it.flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
    // The right edge is filled in after the loop, when the widest item is known.
    t.itemRects.push_back(RECT{kMargin, y0, 0, y0 + h});
    y0 += h;
  }
  // The font must be out of the DC before the DC is released, and before the font is deleted at
  // the end.
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  const int width = itemWidth + 2 * kMargin;
  for (auto& r : t.itemRects) r.right = width - kMargin;
  // A menu that would run off the screen opens on the other side of its point.
  const int height = y0 + kMargin;
  const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  // With x = 1000, width 120 and a screen 1024 wide, the menu opens at 880. The sums are done in
  // long long because a caller's coordinates may be near the limits of int.
  if (static_cast<long long>(x) + width > screenW && static_cast<long long>(x) - width >= 0) x -= width;
  if (static_cast<long long>(y) + height > screenH && static_cast<long long>(y) - height >= 0) y -= height;
  // When neither side has room the menu is pushed back onto the screen. One larger than the screen
  // starts at 0, which is why max is applied last.
  x = std::max(0, std::min(x, screenW - width));
  y = std::max(0, std::min(y, screenH - height));
  // Skips separators only, so a greyed first item, such as Restore on a normal window, is still
  // highlighted.
  if (selectFirst)
    for (size_t i = 0; i < m->items.size() && t.selected < 0; ++i)
      if (!(m->items[i].flags & MF_SEPARATOR)) t.selected = static_cast<int>(i);
  // Set before the window is created, because PopupMenuProc reads it from the first message that
  // needs the menu.
  g_tracking = &t;
  HWND popup = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "#32768", "", WS_POPUP, x, y, width, height, owner,
                               nullptr, nullptr, nullptr);
  if (!popup) {
    g_tracking = nullptr;
    DeleteObject(t.font);
    return 0;
  }
  t.popup = popup;
  // Shown without activation, so the owner stays the active window while the menu is up.
  ShowWindow(popup, SW_SHOWNA);
  // With the capture the popup also gets clicks outside itself, which is how they can dismiss it.
  SetCapture(popup);
  const HWND savedFocus = Input().focus;
  MSG msg;
  // The second test ends the loop when something else destroys the popup.
  while (!t.done && IsWindow(popup)) {
    // With nothing waiting, the owner hears that the menu is idle, and may end it there.
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      SendMessageA(owner, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(popup));
      // If the owner ended the menu while handling WM_ENTERIDLE, GetMessageA below could block
      // with nothing more to come.
      if (t.done || !IsWindow(popup)) break;
    }
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      // WM_QUIT was meant for the program's own loop, so it is posted again with its exit code for
      // that loop to find.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // While the menu is up, the keyboard belongs to it.
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) msg.hwnd = popup;
    // The character message posted here also goes to the popup, where the mnemonics are looked up.
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // Any WM_CAPTURECHANGED this brings can only mark the menu as done again; the chosen command
  // stays.
  if (GetCapture() == popup) ReleaseCapture();
  // Cleared before the window goes, so that messages sent during its destruction do not act on a
  // finished menu.
  g_tracking = nullptr;
  DestroyWindow(popup);
  DeleteObject(t.font);
  // Handlers run by the loop may have moved the focus or destroyed the window that had it.
  if (savedFocus && IsWindow(savedFocus) && Input().focus != savedFocus) SetFocus(savedFocus);
  return t.chosen;
}

}  // namespace

Menu* FindMenu(HMENU hmenu) { return Menus().find(HandleValue(hmenu)); }

// Only marks the menu as finished. The popup is still there on return, and goes when the loop in
// Track sees the mark.
bool EndTrackedMenu() {
  if (!g_tracking) return false;
  Choose(-1);
  // The loop may be waiting in GetMessage: something must arrive for it to look again.
  if (g_tracking->popup) PostMessageA(g_tracking->popup, WM_NULL, 0, 0);
  return true;
}

void TrackSystemMenu(HWND hwnd, bool fromKeyboard) {
  HMENU sys = GetSystemMenu(hwnd, FALSE);
  if (!sys) return;
  RECT wr;
  GetWindowRect(hwnd, &wr);
  const RECT in = FrameInsets(0, 0, false);
  Window* w = Windows().find(hwnd);
  // The frame is measured without the caption, whose height is added separately. With a 4 px frame
  // and an 18 px caption, a window at (100, 50) opens its menu at (104, 72).
  const int frame = w ? FrameInsets(w->style & ~WS_CAPTION, w->exStyle, false).left : in.left;
  const UINT_PTR cmd = Track(sys, wr.left + frame, wr.top + frame + GetSystemMetrics(SM_CYCAPTION), hwnd, fromKeyboard);
  // The menu's loop dispatches messages, so the window may have been destroyed while the menu was
  // up.
  if (cmd && IsWindow(hwnd)) SendMessageA(hwnd, WM_SYSCOMMAND, cmd, 0);
}

}  // namespace win32

using namespace win32;

HMENU WINAPI CreateMenu(void) { return NewMenu(false); }
HMENU WINAPI CreatePopupMenu(void) { return NewMenu(true); }

BOOL WINAPI DestroyMenu(HMENU hMenu) {
  Menu* m = GetMenuChecked(hMenu);
  if (!m) return FALSE;
  // The submenu handles are copied out first because the item list goes with the menu.
  std::vector<HMENU> subs;
  for (auto& it : m->items)
    if (it.flags & MF_POPUP) subs.push_back(it.submenu);
  // Removed before its submenus, so a menu reached again through its own submenus is no longer
  // found and the recursion ends.
  Menus().remove(HandleValue(hMenu));
  for (HMENU s : subs) DestroyMenu(s);
  return TRUE;
}

BOOL WINAPI IsMenu(HMENU hMenu) { return FindMenu(hMenu) != nullptr; }

HMENU WINAPI GetSystemMenu(HWND hWnd, BOOL bRevert) {
  Window* w = Windows().get(hWnd);
  if (!w) return nullptr;
  // Reverting only drops the customised menu and returns null; the next call without bRevert
  // builds a fresh one.
  if (bRevert) {
    if (w->systemMenu) DestroyMenu(w->systemMenu);
    w->systemMenu = nullptr;
    return nullptr;
  }
  if (!(w->style & WS_SYSMENU)) return nullptr;
  // Built at the first request and then kept, so changes the program makes to it last.
  if (!w->systemMenu) {
    HMENU h = NewMenu(true);
    Menu* m = FindMenu(h);
    // Marks the menu so that TrackPopupMenu reports its commands as WM_SYSCOMMAND.
    m->systemMenuOf = hWnd;
    // A window with none of these styles gets just Move and Close.
    const bool sizable = (w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) != 0;
    if (sizable) m->items.push_back(MakeItem(MF_STRING, SC_RESTORE, "&Restore"));
    m->items.push_back(MakeItem(MF_STRING, SC_MOVE, "&Move"));
    if (sizable) {
      m->items.push_back(MakeItem(MF_STRING, SC_SIZE, "&Size"));
      m->items.push_back(MakeItem(MF_STRING, SC_MINIMIZE, "Mi&nimize"));
      m->items.push_back(MakeItem(MF_STRING, SC_MAXIMIZE, "Ma&ximize"));
      m->items.push_back(MakeItem(MF_SEPARATOR, 0, nullptr));
    }
    m->items.push_back(MakeItem(MF_STRING | MF_DEFAULT, SC_CLOSE, "&Close\tAlt+F4"));
    w = Windows().find(hWnd);
    w->systemMenu = h;
  }
  // The greying is worked out anew at each request, and does not follow the window's state in
  // between.
  if (Menu* m = FindMenu(w->systemMenu)) UpdateSystemMenuStates(hWnd, *m);
  return w->systemMenu;
}

HMENU WINAPI GetMenu(HWND hWnd) {
  Window* w = Windows().get(hWnd);
  // For a child window the id field holds its control id, not a menu handle.
  if (!w || (w->style & WS_CHILD)) return nullptr;
  return reinterpret_cast<HMENU>(w->id);
}

BOOL WINAPI SetMenu(HWND hWnd, HMENU hMenu) {
  Window* w = Windows().get(hWnd);
  if (!w || (w->style & WS_CHILD)) return FALSE;
  // The menu replaced here is not destroyed; it remains the caller's to destroy.
  w->id = reinterpret_cast<LONG_PTR>(hMenu);
  return TRUE;
}

BOOL WINAPI DrawMenuBar(HWND hWnd) { return IsWindow(hWnd); }

HMENU WINAPI GetSubMenu(HMENU hMenu, int nPos) {
  Menu* m = FindMenu(hMenu);
  if (!m || nPos < 0 || static_cast<size_t>(nPos) >= m->items.size()) return nullptr;
  const MenuItem& it = m->items[static_cast<size_t>(nPos)];
  return (it.flags & MF_POPUP) ? it.submenu : nullptr;
}

BOOL WINAPI AppendMenuA(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  Menu* m = GetMenuChecked(hMenu);
  if (!m) return FALSE;
  // With MF_POPUP the id is a menu handle, and has to name a living menu.
  if ((uFlags & MF_POPUP) && !FindMenu(reinterpret_cast<HMENU>(uIDNewItem))) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  m->items.push_back(MakeItem(uFlags, uIDNewItem, lpNewItem));
  return TRUE;
}

BOOL WINAPI InsertMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  Menu* m = GetMenuChecked(hMenu);
  if (!m) return FALSE;
  size_t at = m->items.size();
  if (uFlags & MF_BYPOSITION) {
    // A position at or past the end appends, including the common (UINT)-1.
    if (uPosition < m->items.size()) at = uPosition;
  } else {
    // A command the menu does not hold puts the new item at the end, as a position past it does.
    auto it = std::find_if(m->items.begin(), m->items.end(), [&](const MenuItem& i) { return i.id == uPosition; });
    at = static_cast<size_t>(it - m->items.begin());
  }
  m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), MakeItem(uFlags, uIDNewItem, lpNewItem));
  return TRUE;
}

// Replaces the item as a whole: checked or greyed marks last only if uFlags gives them again.
BOOL WINAPI ModifyMenuA(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  MenuItem* it = Locate(GetMenuChecked(hMnu), uPosition, uFlags);
  if (!it) return FALSE;
  *it = MakeItem(uFlags, uIDNewItem, lpNewItem);
  return TRUE;
}

BOOL WINAPI RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
  Menu* owner = nullptr;
  MenuItem* it = Locate(GetMenuChecked(hMenu), uPosition, uFlags, &owner);
  if (!it) return FALSE;
  // The item may have been found in a submenu, so it is erased from the menu that holds it. Its
  // index comes from its address within that menu's array.
  owner->items.erase(owner->items.begin() + (it - owner->items.data()));
  return TRUE;
}

// Unlike RemoveMenu, which leaves an item's submenu alive for further use, this destroys the
// submenu as well.
BOOL WINAPI DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
  Menu* owner = nullptr;
  MenuItem* it = Locate(GetMenuChecked(hMenu), uPosition, uFlags, &owner);
  if (!it) return FALSE;
  // Read before the erase, after which the pointer no longer refers to this item.
  const HMENU sub = (it->flags & MF_POPUP) ? it->submenu : nullptr;
  owner->items.erase(owner->items.begin() + (it - owner->items.data()));
  if (sub) DestroyMenu(sub);
  return TRUE;
}

int WINAPI GetMenuItemCount(HMENU hMenu) {
  Menu* m = GetMenuChecked(hMenu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU hMenu, int nPos) {
  Menu* m = FindMenu(hMenu);
  if (!m || nPos < 0 || static_cast<size_t>(nPos) >= m->items.size()) return static_cast<UINT>(-1);
  const MenuItem& it = m->items[static_cast<size_t>(nPos)];
  // A popup item has no command id, so it gives the same -1 as a position outside the menu.
  if (it.flags & MF_POPUP) return static_cast<UINT>(-1);
  return static_cast<UINT>(it.id);
}

int WINAPI GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags) {
  MenuItem* it = Locate(GetMenuChecked(hMenu), uIDItem, flags);
  if (!it) return 0;
  // Without a buffer the full length is returned, so a caller can size one. Otherwise the result
  // is the length copied: "&Close" with cchMax 4 gives "&Cl" and 3.
  if (!lpString || cchMax <= 0) return static_cast<int>(it->text.size());
  lstrcpynA(lpString, it->text.c_str(), cchMax);
  return lstrlenA(lpString);
}

UINT WINAPI GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
  MenuItem* it = Locate(GetMenuChecked(hMenu), uId, uFlags);
  if (!it) return static_cast<UINT>(-1);
  UINT state = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_HILITE | MF_DEFAULT |
                            MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW | MF_BITMAP);
  if (it->flags & MF_POPUP) {
    Menu* sub = FindMenu(it->submenu);
    // The number of items goes above the low byte of flags: a plain submenu of 3 items gives 0x300
    // | MF_POPUP = 0x310.
    state |= (sub ? static_cast<UINT>(sub->items.size()) : 0) << 8;
  }
  return state;
}

BOOL WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
  MenuItem* it = Locate(GetMenuChecked(hMenu), uIDEnableItem, uEnable);
  // -1 means there is no such item, which must differ from 0, the answer for an item that was
  // enabled.
  if (!it) return -1;
  const UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
  // uEnable carries both the new state and the way the item is named, so only its state bits are
  // taken.
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(old);
}

DWORD WINAPI CheckMenuItem(HMENU hmenu, UINT uIDCheckItem, UINT uCheck) {
  MenuItem* it = Locate(GetMenuChecked(hmenu), uIDCheckItem, uCheck);
  // Here too -1 stands for a missing item, since 0 means it was unchecked.
  if (!it) return static_cast<DWORD>(-1);
  const DWORD old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
  return old;
}

BOOL WINAPI SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos) {
  Menu* m = GetMenuChecked(hMenu);
  if (!m) return FALSE;
  // The old mark goes first, so this menu's own items do not end up with two defaults. An item of
  // (UINT)-1 asks for none and stops after this.
  for (auto& it : m->items) it.flags &= ~MF_DEFAULT;
  if (uItem == static_cast<UINT>(-1)) return TRUE;
  MenuItem* it = Locate(m, uItem, fByPos ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!it) return FALSE;
  it->flags |= MF_DEFAULT;
  return TRUE;
}

BOOL WINAPI GetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFOA mii) {
  MenuItem* it = Locate(GetMenuChecked(hmenu), item, fByPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!it || !mii) return FALSE;
  if (mii->fMask & (MIIM_TYPE | MIIM_FTYPE)) mii->fType = it->flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW);
  if (mii->fMask & MIIM_STATE) mii->fState = it->flags & (MFS_GRAYED | MFS_CHECKED | MFS_DEFAULT | MFS_HILITE);
  if (mii->fMask & MIIM_ID) mii->wID = static_cast<UINT>(it->id);
  if (mii->fMask & MIIM_SUBMENU) mii->hSubMenu = (it->flags & MF_POPUP) ? it->submenu : nullptr;
  if (mii->fMask & (MIIM_STRING | MIIM_TYPE)) {
    if (mii->dwTypeData && mii->cch > 0) lstrcpynA(mii->dwTypeData, it->text.c_str(), static_cast<int>(mii->cch));
    // Reports the full length even if the copy was cut short or no buffer was given, so a caller
    // can ask for the size first.
    mii->cch = static_cast<UINT>(it->text.size());
  }
  return TRUE;
}

// Succeeds with or without a menu to end, as on Windows.
BOOL WINAPI EndMenu(void) {
  EndTrackedMenu();
  return TRUE;
}

BOOL WINAPI TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect) {
  (void)nReserved;
  (void)prcRect;
  if (!GetMenuChecked(hMenu) || !Windows().get(hWnd)) return FALSE;
  Menu* m = FindMenu(hMenu);
  // Read before tracking, because a handler run by the menu's loop may destroy the menu.
  const bool system = m->systemMenuOf != nullptr;
  const UINT_PTR cmd = Track(hMenu, x, y, hWnd);
  // The command is the return value and no message is posted; 0 means the menu was dismissed.
  if (uFlags & TPM_RETURNCMD) return static_cast<BOOL>(cmd);
  // Posted rather than sent, so the owner handles the command after this call has returned. The
  // owner may have gone while the menu was up.
  if (cmd && !(uFlags & TPM_NONOTIFY) && IsWindow(hWnd))
    PostMessageA(hWnd, system ? WM_SYSCOMMAND : WM_COMMAND, system ? cmd : MAKEWPARAM(cmd, 0), 0);
  return TRUE;
}
