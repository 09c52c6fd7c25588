/*
 * Runs a tip window whose text comes from a list of tools, each identified by its window and id
 * together. Messages add, look up and change tools, and tracking picks one by its index in the
 * list. That index and the last tracked position feed the sizing step, which places the window
 * before it is shown, and the painting step, which draws the same text. A position may be sent
 * before activation, as it is kept until a tool is tracked.
 */
#include "Tooltip.h"

#include "user/ControlWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace win32::comctl {

namespace {

// Between the text and the tip's border: two pixels on every side.
constexpr int kMarginX = 2;
constexpr int kMarginTop = 2;
constexpr int kExtraHeight = 4;

struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  std::string text;
};

struct Tooltip {
  HWND hwnd = nullptr;
  std::vector<Tool> tools;
  int tracked = -1;  // index of the tool shown by TTM_TRACKACTIVATE, or -1
  POINT trackAt{};
  HFONT font = nullptr;     // set by WM_SETFONT, or nullptr
  HFONT ownFont = nullptr;  // the tip's own: the dialog face at 8 points, as the stock tip has
  int maxWidth = -1;
  bool active = true;

  // Copying is barred because the destructor deletes ownFont, and two copies would delete it
  // twice. A font set through WM_SETFONT stays the caller's and is not deleted here.
  Tooltip() = default;
  Tooltip(const Tooltip&) = delete;
  Tooltip& operator=(const Tooltip&) = delete;
  ~Tooltip() {
    if (ownFont) DeleteObject(ownFont);
  }

  HFONT currentFont() {
    if (font) return font;
    if (!ownFont) {
      LOGFONTA lf{};
      // A negative height asks for character height without internal leading: 8 points at 96 dpi
      // is 8 * 96 / 72, about 11 pixels.
      lf.lfHeight = -11;
      lf.lfWeight = FW_NORMAL;
      lf.lfCharSet = DEFAULT_CHARSET;
      std::strcpy(lf.lfFaceName, "MS Shell Dlg");
      ownFont = CreateFontIndirectA(&lf);
    }
    return ownFont;
  }

  // The first match wins, and adding doesn't check for duplicates, so a second tool with the same
  // window and id is reached only by enumeration.
  int find(const TTTOOLINFOA* ti) const {
    for (size_t i = 0; i < tools.size(); ++i)
      if (tools[i].hwnd == ti->hwnd && tools[i].id == ti->uId) return static_cast<int>(i);
    return -1;
  }

  // The tip grows to fit its text in one line.
  void fit() {
    const std::string text = tracked >= 0 ? tools[static_cast<size_t>(tracked)].text : std::string();
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, currentFont());
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    // The height comes from the font rather than the text, so an empty text still gets a full
    // line. A text 50 wide in a font 13 high gives a 54 by 17 client area, which the next call
    // enlarges by the window's borders.
    RECT r{0, 0, extent.cx + 2 * kMarginX, tm.tmHeight + kExtraHeight};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)));
    // The stock tooltip puts a tracked tip's window one pixel up and left of the point.
    SetWindowPos(hwnd, nullptr, trackAt.x - 1, trackAt.y - 1, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowTextA(hwnd, text.c_str());
    InvalidateRect(hwnd, nullptr, TRUE);
  }

  void paint(HDC dc) {
    RECT client{};
    GetClientRect(hwnd, &client);
    NMTTCUSTOMDRAW cd{};
    cd.nmcd.hdr.hwndFrom = hwnd;
    cd.nmcd.hdr.idFrom = 0;
    cd.nmcd.hdr.code = NM_CUSTOMDRAW;
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = client;
    const HWND owner = GetWindow(hwnd, GW_OWNER);
    // The owner may draw the tip itself: CDRF_SKIPDEFAULT ends painting before even the background
    // is filled. Without an owner the answer is CDRF_DODEFAULT, so the post-paint message below is
    // never sent to a null window.
    const LRESULT answer = owner ? SendMessageA(owner, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&cd)) : CDRF_DODEFAULT;
    if (answer & CDRF_SKIPDEFAULT) return;
    FillRect(dc, &client, GetSysColorBrush(COLOR_INFOBK));
    if (tracked >= 0) {
      const std::string& text = tools[static_cast<size_t>(tracked)].text;
      HGDIOBJ old = SelectObject(dc, currentFont());
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
      TextOutA(dc, kMarginX, kMarginTop, text.c_str(), static_cast<int>(text.size()));
      SelectObject(dc, old);
    }
    if (answer & CDRF_NOTIFYPOSTPAINT) {
      cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
      SendMessageA(owner, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&cd));
    }
  }
};

// A TOOLINFO from the caller: at least as large as the first version of the structure.
const TTTOOLINFOA* Info(LPARAM lParam) {
  const auto* ti = reinterpret_cast<const TTTOOLINFOA*>(lParam);
  // The size must reach every field before lParam; lParam itself is never read or written here, so
  // the shorter structure is accepted.
  if (!ti || ti->cbSize < offsetof(TTTOOLINFOA, lParam)) return nullptr;
  return ti;
}

std::string TextOf(const TTTOOLINFOA* ti) {
  // The callback marker and resource ids are not pointers to text and must not be dereferenced;
  // such tools get an empty text.
  if (!ti->lpszText || ti->lpszText == LPSTR_TEXTCALLBACKA || IS_INTRESOURCE(ti->lpszText)) return {};
  return ti->lpszText;
}

// The text isn't returned here, and lpszText is left as the caller set it; TTM_GETTEXTA copies the
// text.
void Fill(TTTOOLINFOA* ti, const Tool& tool) {
  ti->uFlags = tool.flags;
  ti->hwnd = tool.hwnd;
  ti->uId = tool.id;
  ti->rect = tool.rect;
}

LRESULT CALLBACK TooltipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  Tooltip* tt = ControlState<Tooltip>::enter(hwnd, msg, wParam, lParam, answer);
  if (!tt) return answer;
  switch (msg) {
    case WM_PAINT: return PaintControl(hwnd, wParam, [&](HDC dc) { tt->paint(dc); });
    // Painting fills the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    // Mouse hits pass to the window of the same thread underneath, so the tip doesn't block what
    // it covers.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_SETFONT:
      tt->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(tt->currentFont());
    case TTM_ACTIVATE:
      tt->active = wParam != 0;
      // Hiding leaves the tracked tool set, but switching back on doesn't show the window; that
      // takes another TTM_TRACKACTIVATE.
      if (!tt->active) ShowWindow(hwnd, SW_HIDE);
      return 0;
    case TTM_SETDELAYTIME: return 0;
    case TTM_ADDTOOLA: {
      const TTTOOLINFOA* ti = Info(lParam);
      if (!ti) return FALSE;
      tt->tools.push_back(Tool{ti->uFlags, ti->hwnd, ti->uId, ti->rect, TextOf(ti)});
      return TRUE;
    }
    case TTM_DELTOOLA: {
      const TTTOOLINFOA* ti = Info(lParam);
      const int i = ti ? tt->find(ti) : -1;
      if (i < 0) return 0;
      if (tt->tracked == i) {
        tt->tracked = -1;
        ShowWindow(hwnd, SW_HIDE);
      } else if (tt->tracked > i) {
        // Tools after the erased one move down a place, so the index follows its tool: tracking 2
        // and deleting 0 leaves 1.
        --tt->tracked;
      }
      tt->tools.erase(tt->tools.begin() + i);
      return 0;
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(tt->tools.size());
    case TTM_ENUMTOOLSA:
    case TTM_GETTOOLINFOA: {
      auto* ti = const_cast<TTTOOLINFOA*>(Info(lParam));
      if (!ti) return FALSE;
      const int i = msg == TTM_ENUMTOOLSA ? (wParam < tt->tools.size() ? static_cast<int>(wParam) : -1) : tt->find(ti);
      if (i < 0) return FALSE;
      Fill(ti, tt->tools[static_cast<size_t>(i)]);
      return TRUE;
    }
    case TTM_UPDATETIPTEXTA: {
      const TTTOOLINFOA* ti = Info(lParam);
      const int i = ti ? tt->find(ti) : -1;
      if (i < 0) return 0;
      // A tracked tip shows the new text when it is next placed or activated.
      tt->tools[static_cast<size_t>(i)].text = TextOf(ti);
      return 0;
    }
    case TTM_GETTEXTA: {
      auto* ti = const_cast<TTTOOLINFOA*>(Info(lParam));
      const int i = ti ? tt->find(ti) : -1;
      if (i < 0 || !ti->lpszText || wParam == 0) return 0;
      const std::string& text = tt->tools[static_cast<size_t>(i)].text;
      // wParam counts the terminator: with 4, "Hello" is cut to "Hel" plus the null. The zero
      // check above keeps the subtraction from wrapping.
      const size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
      std::memcpy(ti->lpszText, text.data(), n);
      ti->lpszText[n] = '\0';
      return 0;
    }
    case TTM_TRACKACTIVATE: {
      const TTTOOLINFOA* ti = Info(lParam);
      const int i = ti ? tt->find(ti) : -1;
      if (!wParam) {
        // Only the tool being shown can switch the tip off; a request for another tool changes
        // nothing.
        if (i >= 0 && i == tt->tracked) {
          tt->tracked = -1;
          ShowWindow(hwnd, SW_HIDE);
        }
        return 0;
      }
      if (i < 0 || !tt->active) return 0;
      // The index is set first because fit() reads the text through it, and fitting precedes
      // showing so the tip appears at its final size and place.
      tt->tracked = i;
      tt->fit();
      ShowWindow(hwnd, SW_SHOWNOACTIVATE);
      return 0;
    }
    case TTM_TRACKPOSITION:
      // The casts to short keep the sign, so 0xFFF6 becomes -10 on a monitor left of or above the
      // primary one.
      tt->trackAt = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (tt->tracked >= 0) tt->fit();
      return 0;
    case TTM_SETMAXTIPWIDTH: {
      const int old = tt->maxWidth;
      tt->maxWidth = static_cast<int>(lParam);
      return old;
    }
    case TTM_GETMAXTIPWIDTH: return tt->maxWidth;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

ATOM RegisterTooltipClass(const char* className) {
  WNDCLASSA wc{};
  // CS_SAVEBITS lets the system restore what the tip covered when it hides, often sparing the
  // windows below a repaint.
  wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
  wc.lpfnWndProc = TooltipProc;
  wc.cbWndExtra = sizeof(Tooltip*);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.lpszClassName = className;
  return RegisterClassA(&wc);
}

}  // namespace win32::comctl
