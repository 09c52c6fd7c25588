// The default handling of messages no window procedure wanted.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "Input.h"
#include "Menu.h"
#include "NonClient.h"
#include "Painting.h"
#include "TopLevel.h"
#include "WindowTree.h"

using namespace win32;

namespace {

// Gives messages their default effect: text and icons, frame and background painting, hit testing,
// focus, and the commands of the system menu. DefWindowProcA is one switch that often answers a
// message by sending another, so the application's procedure gets to see each step: a press on the
// caption becomes WM_SYSCOMMAND, and that starts a MoveSizeLoop. Messages such as WM_MOUSEWHEEL
// climb from child to parent the same way. The loop runs inside the send and returns when the drag
// is over.
HBRUSH ClassBrush(HBRUSH b) {
  // Classes may name a system colour as COLOR_xxx + 1 instead of a brush.
  const uintptr_t v = reinterpret_cast<uintptr_t>(b);
  // The 1 is taken off again: COLOR_WINDOW + 1 is 6 and gives the brush of colour 5. Null stays
  // null, which WM_ERASEBKGND takes as nothing to paint.
  if (v > 0 && v <= COLOR_MENUBAR + 1) return GetSysColorBrush(static_cast<int>(v - 1));
  return b;
}

// Sets the colours on the control's DC and returns the brush for its background. Edit and list
// boxes get the window colour, a scroll bar its own brush, the others the button face. The brushes
// are the system's, so the caller must not delete them.
LRESULT CtlColor(UINT msg, HDC hdc) {
  const bool editLike = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
  if (msg == WM_CTLCOLORSCROLLBAR) {
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_SCROLLBAR));
  }
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(hdc, GetSysColor(editLike ? COLOR_WINDOW : COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(editLike ? COLOR_WINDOW : COLOR_BTNFACE));
}

// Null text is stored as an empty string. The name-change event is not raised here: WM_SETTEXT
// raises it, and the first title set by WM_NCCREATE does without.
void SetText(Window& w, LPCSTR text) {
  w.text = text ? text : "";
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so a plain nonzero test would take a
  // bordered window for one with a caption.
  if ((w.style & WS_CAPTION) == WS_CAPTION) {
    w.frameDirty = true;
    MarkPaintDue();
    NotifyTopLevelChanged(w);
  }
}

// SC_MOVE and SC_SIZE: a loop of its own that keeps dispatching everything else while the
// window follows the pointer or the arrow keys. Started by a drag (caption or frame, `edges`
// already known, the button down) it ends when the button is released. Started from the system
// menu or the keyboard it is the keyboard loop: arrows move the window, or the edge being sized,
// by 8 pixels, the pointer moves it too, Enter or a click keeps the result and Escape puts the
// window back where it was.
enum Edge : unsigned { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8, kAll = 16 };

// Corners give two edges. kAll is a bit of its own that means a move, not the four edges together,
// and 0 means no edge.
unsigned EdgesOfHit(int hit) {
  switch (hit) {
    case HTCAPTION: return kAll;
    case HTLEFT: return kLeft;
    case HTRIGHT: return kRight;
    case HTTOP: return kTop;
    case HTTOPLEFT: return kTop | kLeft;
    case HTTOPRIGHT: return kTop | kRight;
    case HTBOTTOM: return kBottom;
    case HTBOTTOMLEFT: return kBottom | kLeft;
    case HTBOTTOMRIGHT: return kBottom | kRight;
    default: return 0;
  }
}

// Top and bottom are tested first, so kTop | kLeft gives WMSZ_TOPLEFT and not WMSZ_LEFT.
WPARAM SizingSide(unsigned edges) {
  const bool l = edges & kLeft, r = edges & kRight, t = edges & kTop, b = edges & kBottom;
  if (t) return l ? WMSZ_TOPLEFT : r ? WMSZ_TOPRIGHT : WMSZ_TOP;
  if (b) return l ? WMSZ_BOTTOMLEFT : r ? WMSZ_BOTTOMRIGHT : WMSZ_BOTTOM;
  return l ? WMSZ_LEFT : WMSZ_RIGHT;
}

// Lives for one move or resize. It keeps the HWND rather than a Window pointer, because messages
// dispatched meanwhile may destroy the window. Each new rectangle is worked out from start_ and
// the total offset, not from the previous rectangle.
class MoveSizeLoop {
 public:
  MoveSizeLoop(HWND hwnd, unsigned edges, bool keyboard) : hwnd_(hwnd), edges_(edges), keyboard_(keyboard) {
    GetWindowRect(hwnd, &start_);
    current_ = start_;
    MINMAXINFO mmi{};
    mmi.ptMaxSize = POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    // Only sizing needs limits. The application may change the defaults filled in above, and its
    // answer is read once, for the whole loop. Keyboard sizing starts with edges 0 and asks too.
    if (!(edges & kAll)) SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    minSize_ = mmi.ptMinTrackSize;
    maxSize_ = mmi.ptMaxTrackSize;
  }

  void run(POINT anchor) {
    last_ = anchor;
    // From the keyboard the pointer jumps onto what it is to move.
    if (keyboard_) warp();
    // Capture brings the mouse messages here even when the pointer is outside the window. It is
    // also the loop's condition: if something else takes it, the loop ends and the window stays
    // where it is.
    SetCapture(hwnd_);
    SendMessageA(hwnd_, WM_ENTERSIZEMOVE, 0, 0);
    MSG msg;
    bool accepted = true;
    while (IsWindow(hwnd_) && GetCapture() == hwnd_) {
      // Zero means WM_QUIT. It is posted again so that the application's own message loop also
      // sees it and ends.
      if (!GetMessageA(&msg, nullptr, 0, 0)) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
        // The keyboard belongs to the loop; a mouse drag ends on Escape too.
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) continue;
        if (msg.wParam == VK_ESCAPE) {
          accepted = false;
          break;
        }
        if (msg.wParam == VK_RETURN && keyboard_) break;
        if (keyboard_) arrow(static_cast<UINT>(msg.wParam));
        continue;
      }
      if (msg.message == WM_MOUSEMOVE && msg.hwnd == hwnd_) {
        // Where the pointer was when this move happened, not where it is now.
        follow(msg.pt);
        continue;
      }
      // In keyboard mode a release is swallowed by the range test below instead, so letting go of
      // the click that chose the menu item does not end the loop.
      if (msg.message == WM_LBUTTONUP && !keyboard_) break;
      if (msg.message >= WM_LBUTTONDOWN && msg.message <= WM_MBUTTONDBLCLK) {
        if (keyboard_ && (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN)) break;
        continue;
      }
      // Timers, painting and other windows' messages go on as usual during the drag.
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (!IsWindow(hwnd_)) return;
    // Restores the size as well as the position, and does nothing if the window never moved.
    if (!accepted) place(start_);
    if (GetCapture() == hwnd_) ReleaseCapture();
    SendMessageA(hwnd_, WM_EXITSIZEMOVE, 0, 0);
  }

 private:
  // last_ moves on before shift() sends its messages, so a movement is counted once.
  void follow(POINT pt) {
    const int dx = pt.x - last_.x, dy = pt.y - last_.y;
    last_ = pt;
    shift(dx, dy);
  }

  // While sizing, a first Left picks the left edge and only moves the pointer there; a second Left
  // moves that edge 8 pixels out, and Right then moves the same edge back in. Up or Down can add a
  // second edge, which makes a corner.
  void arrow(UINT vk) {
    int dx = 0, dy = 0;
    switch (vk) {
      case VK_LEFT: dx = -kStep; break;
      case VK_RIGHT: dx = kStep; break;
      case VK_UP: dy = -kStep; break;
      case VK_DOWN: dy = kStep; break;
      default: return;
    }
    if (!(edges_ & kAll)) {
      // Sizing from the keyboard: the first arrow on each axis picks the edge it moves.
      if (dx && !(edges_ & (kLeft | kRight))) {
        edges_ |= dx < 0 ? kLeft : kRight;
        warp();
        return;
      }
      if (dy && !(edges_ & (kTop | kBottom))) {
        edges_ |= dy < 0 ? kTop : kBottom;
        warp();
        return;
      }
    }
    shift(dx, dy);
  }

  // Moves the window, or its chosen edges, by the accumulated offset from where it started,
  // keeping the size within what WM_GETMINMAXINFO allows.
  void shift(int dx, int dy) {
    // A WM_MOVING handler may change r, to snap to a border for instance. Starting again from
    // start_ keeps such corrections from adding up.
    if (edges_ & kAll) {
      offset_.x += dx;
      offset_.y += dy;
      RECT r = start_;
      OffsetRect(&r, offset_.x, offset_.y);
      SendMessageA(hwnd_, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
      place(r);
      return;
    }
    // An axis without a chosen edge gathers no offset, so dragging the right edge ignores vertical
    // movement.
    if (edges_ & (kLeft | kRight)) offset_.x += dx;
    if (edges_ & (kTop | kBottom)) offset_.y += dy;
    RECT r = start_;
    // The opposite edge stays fixed and the size limits bound this one. With left 100, right 400
    // and a least width of 112, left stops at 288. offset_ itself is not clamped: at 250 the edge
    // waits at 288 until the offset falls below 188, so it stays in step with the pointer.
    if (edges_ & kLeft) r.left = Clamp(r.left + offset_.x, r.right - maxSize_.x, r.right - minSize_.x);
    if (edges_ & kRight) r.right = Clamp(r.right + offset_.x, r.left + minSize_.x, r.left + maxSize_.x);
    if (edges_ & kTop) r.top = Clamp(r.top + offset_.y, r.bottom - maxSize_.y, r.bottom - minSize_.y);
    if (edges_ & kBottom) r.bottom = Clamp(r.bottom + offset_.y, r.top + minSize_.y, r.top + maxSize_.y);
    // Sent after the limits are applied, so a rectangle the handler changes is used as it stands.
    SendMessageA(hwnd_, WM_SIZING, SizingSide(edges_), reinterpret_cast<LPARAM>(&r));
    place(r);
  }

  // The middle of the caption for a move, else the middle of the chosen edges (the window's
  // centre until one is chosen).
  void warp() {
    const RECT& r = current_;
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    if (edges_ & kAll) {
      POINT client{0, 0};
      ClientToScreen(hwnd_, &client);
      // Half a caption above the client area, but not above the window: a client top of 123 and a
      // caption of 19 give 114.
      p.y = std::max<LONG>(r.top, client.y - GetSystemMetrics(SM_CYCAPTION) / 2);
    }
    if (edges_ & kLeft) p.x = r.left;
    // The right edge lies just outside the window, so the last pixel inside is one less; the same
    // holds for the bottom.
    if (edges_ & kRight) p.x = r.right - 1;
    if (edges_ & kTop) p.y = r.top;
    if (edges_ & kBottom) p.y = r.bottom - 1;
    SetCursorPos(p.x, p.y);
    // The mouse move caused by the jump then measures as zero and does not shift the window.
    last_ = p;
  }

  // If lo is above hi, lo wins: Clamp(5, 10, 8) is 10.
  static LONG Clamp(LONG v, LONG lo, LONG hi) { return std::max(lo, std::min(v, hi)); }

  // An unchanged rectangle is dropped, which spares the window its position messages. current_ is
  // what was last asked for.
  void place(const RECT& r) {
    if (EqualRect(&r, &current_)) return;
    current_ = r;
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  static constexpr int kStep = 8;
  HWND hwnd_;
  unsigned edges_;
  bool keyboard_;
  // start_ is where Escape returns to; current_ is the rectangle last placed.
  RECT start_{}, current_{};
  POINT minSize_{}, maxSize_{};
  // last_ is the pointer position already accounted for, in screen coordinates; offset_ is the
  // total movement since the start.
  POINT last_{}, offset_{};
};

void TrackMoveSize(HWND hwnd, unsigned edges, bool keyboard, POINT anchor) {
  // The button may be up by the time the command is handled. The loop would then wait for a
  // release that has already gone by.
  if (!keyboard && !(GetKeyState(VK_LBUTTON) & 0x8000)) return;
  if (keyboard) GetCursorPos(&anchor);
  MoveSizeLoop(hwnd, edges, keyboard).run(anchor);
}

}  // namespace

// An unknown handle gives 0. `w` is good only until a call that can run a window procedure; code
// that needs it afterwards must look the handle up again or check IsWindow first.
LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Windows().get(hWnd);
  if (!w) return 0;
  switch (Msg) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      // The name may be a resource number instead of a pointer, and is then not read as text. TRUE
      // lets creation go on.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) SetText(*w, cs->lpszName);
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      if (!lParam) return 0;
      // With wParam set, lParam points to NCCALCSIZE_PARAMS, whose first member is this same
      // rectangle, so one cast serves both forms. The client area is worked out with the window at
      // 0,0 and then moved back.
      RECT* r = reinterpret_cast<RECT*>(lParam);
      const RECT windowRect = *r;
      RECT local{0, 0, Width(windowRect), Height(windowRect)};
      RECT c = DefaultClientRect(*w, local);
      OffsetRect(&c, windowRect.left, windowRect.top);
      *r = c;
      return 0;
    }
    case WM_NCHITTEST:
      // The halves are signed: 0xFFF6 is -10, a point left of the screen's origin.
      return DefaultHitTest(*w, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    case WM_NCPAINT: PaintNonClient(*w); return 0;
    case WM_NCACTIVATE:
      if ((w->style & WS_CAPTION) == WS_CAPTION) {
        w->frameDirty = true;
        MarkPaintDue();
        PaintFrameIfDirty(hWnd);
      }
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Nothing is drawn, but BeginPaint validates the update region; without it WM_PAINT would
      // keep coming.
      if (BeginPaint(hWnd, &ps)) EndPaint(hWnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND: {
      HBRUSH brush = w->cls ? ClassBrush(w->cls->background) : nullptr;
      if (!brush) return 0;
      RECT rc;
      GetClientRect(hWnd, &rc);
      FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
      return 1;
    }
    case WM_SETTEXT:
      SetText(*w, reinterpret_cast<LPCSTR>(lParam));
      NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hWnd, OBJID_WINDOW, CHILDID_SELF);
      return TRUE;
    case WM_GETTEXT: {
      // wParam counts the terminator, so 0 must be turned away before 1 is subtracted. "Hello"
      // with a size of 4 copies "Hel" and returns 3.
      if (wParam == 0 || !lParam) return 0;
      char* out = reinterpret_cast<char*>(lParam);
      const size_t n = std::min(w->text.size(), static_cast<size_t>(wParam) - 1);
      std::memcpy(out, w->text.data(), n);
      out[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_SETICON: {
      HICON old;
      if (wParam == ICON_BIG) {
        old = w->iconBig;
        w->iconBig = reinterpret_cast<HICON>(lParam);
      } else {
        old = w->iconSmall;
        w->iconSmall = reinterpret_cast<HICON>(lParam);
      }
      if ((w->style & WS_CAPTION) == WS_CAPTION) {
        w->frameDirty = true;
        MarkPaintDue();
      }
      NotifyTopLevelChanged(*w);
      // The previous icon goes back to the caller and is not destroyed here.
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON: return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->iconBig : w->iconSmall);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return CtlColor(Msg, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE: DestroyWindow(hWnd); return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (!pos) return 0;
      // WM_MOVE and WM_SIZE arise from this message, so a procedure that keeps it to itself gets
      // neither from here. The WM_MOVE handler may destroy the window, hence the lookup before
      // WM_SIZE.
      if (!(pos->flags & SWP_NOMOVE))
        SendMessageA(hWnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
      if ((w = Windows().find(hWnd)) && !(pos->flags & SWP_NOSIZE))
        SendMessageA(hWnd, WM_SIZE, (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED,
                     MAKELPARAM(Width(w->client), Height(w->client)));
      return 0;
    }
    case WM_ACTIVATE:
      // A nonzero high word means the window is minimized, and then it does not take the focus.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam) && !(w->style & WS_MINIMIZE)) ChangeFocus(hWnd);
      return 0;
    case WM_CANCELMODE:
      if (GetCapture() == hWnd) ReleaseCapture();
      return 0;
    case WM_MOUSEACTIVATE:
      // The parent is asked first and its nonzero answer stands, so an outer window can refuse
      // activation for a click on a child.
      if (w->parent) {
        const LRESULT r = SendMessageA(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_SETCURSOR:
      if (w->parent && SendMessageA(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      return FALSE;
    case WM_MOUSEWHEEL:
      if (w->parent) return SendMessageA(w->parent, Msg, wParam, lParam);
      return 0;
    case WM_CONTEXTMENU:
      if (w->parent) return SendMessageA(w->parent, Msg, wParam, lParam);
      // The caption's right button opens the window menu where it was pressed: the way to it
      // that stays when a window manager keeps Alt+Space for itself.
      if (lParam != -1 && (w->style & WS_SYSMENU)) {
        const LRESULT hit = SendMessageA(hWnd, WM_NCHITTEST, 0, lParam);
        if (hit == HTCAPTION || hit == HTSYSMENU) {
          HMENU sys = GetSystemMenu(hWnd, FALSE);
          const UINT cmd = sys ? static_cast<UINT>(TrackPopupMenu(sys, TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                                  static_cast<short>(LOWORD(lParam)),
                                                                  static_cast<short>(HIWORD(lParam)), 0, hWnd, nullptr))
                               : 0;
          // Zero means the menu was dismissed. The window may also have been destroyed while the
          // menu was open.
          if (cmd && IsWindow(hWnd)) SendMessageA(hWnd, WM_SYSCOMMAND, cmd, lParam);
        }
      }
      return 0;
    case WM_QUERYUISTATE:
    case WM_GETDLGCODE:
    case WM_QUERYDRAGICON: return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    case WM_SHOWWINDOW:
    case WM_SETFONT:
    case WM_GETFONT: return 0;
    case WM_SYSKEYDOWN:
      // Bit 29 says Alt is held. The command is posted to the top-level window, so this key
      // message is finished before anything closes.
      if (wParam == VK_F4 && (lParam & (1 << 29))) {
        PostMessageA(Windows().root(*w)->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      // Shift+F10 asks for the context menu of the window with the keyboard, at no point.
      if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0)
        SendMessageA(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), static_cast<LPARAM>(-1));
      return 0;
    case WM_KEYUP:
      // So does the menu key, once released.
      if (wParam == VK_APPS)
        SendMessageA(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), static_cast<LPARAM>(-1));
      return 0;
    case WM_RBUTTONUP: {
      POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // WM_CONTEXTMENU carries screen coordinates, while this message has client ones.
      ClientToScreen(hWnd, &pt);
      SendMessageA(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(pt.x, pt.y));
      return 0;
    }
    case WM_SYSCHAR:
      if (wParam == ' ' && (lParam & (1 << 29))) {
        SendMessageA(Windows().root(*w)->hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
      }
      return 0;
    case WM_NCLBUTTONDOWN:
      switch (wParam) {
        case HTMINBUTTON:
        case HTMAXBUTTON:
          // A box the style leaves out is drawn greyed and does not press.
          if (!(w->style & (wParam == HTMINBUTTON ? WS_MINIMIZEBOX : WS_MAXIMIZEBOX))) return 0;
          [[fallthrough]];
        case HTCLOSE:
          // Remembers the pressed button until the release. Capture makes sure the release arrives
          // here even if the pointer has left the button.
          w->ncPressedHit = static_cast<int>(wParam);
          w->frameDirty = true;
          MarkPaintDue();
          SetCapture(hWnd);
          PaintFrameIfDirty(hWnd);
          return 0;
        case HTSYSMENU: SendMessageA(hWnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam); return 0;
        case HTCAPTION:
          if (w->style & WS_CHILD) return 0;
          SetActiveWindow(hWnd);
          // The low bits mark a drag: SC_MOVE | HTCAPTION is 0xF012, whose last digit 2 is not 0.
          // The send returns only when the move has ended.
          if (IsWindow(hWnd) && !IsIconic(hWnd)) SendMessageA(hWnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
          return 0;
        case HTLEFT:
        case HTRIGHT:
        case HTTOP:
        case HTTOPLEFT:
        case HTTOPRIGHT:
        case HTBOTTOM:
        case HTBOTTOMLEFT:
        case HTBOTTOMRIGHT:
          if (w->style & WS_CHILD) return 0;
          SetActiveWindow(hWnd);
          // SC_SIZE carries the edge as WMSZ_* (HTLEFT - 9 and so on).
          if (IsWindow(hWnd) && (w->style & WS_THICKFRAME))
            SendMessageA(hWnd, WM_SYSCOMMAND, SC_SIZE | static_cast<WPARAM>(wParam - HTLEFT + 1), lParam);
          return 0;
        default:
          if (!(w->style & WS_CHILD)) SetActiveWindow(hWnd);
          return 0;
      }
    case WM_NCRBUTTONUP:
      if (wParam == HTCAPTION || wParam == HTSYSMENU)
        SendMessageA(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), lParam);
      return 0;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_MOUSEMOVE:
      if (w->ncPressedHit && Msg != WM_MOUSEMOVE) {
        // A caption button acts when the button is released over it.
        const int pressed = w->ncPressedHit;
        // Cleared before the capture is released, so messages caused by the release no longer find
        // a pressed button.
        w->ncPressedHit = 0;
        w->frameDirty = true;
        MarkPaintDue();
        ReleaseCapture();
        PaintFrameIfDirty(hWnd);
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // Under capture the release comes as WM_LBUTTONUP in client coordinates; WM_NCLBUTTONUP
        // already has screen ones.
        if (Msg == WM_LBUTTONUP) ClientToScreen(hWnd, &pt);
        if (!(w = Windows().find(hWnd))) return 0;
        if (DefaultHitTest(*w, pt) == pressed) {
          const WPARAM cmd = pressed == HTCLOSE ? SC_CLOSE : pressed == HTMINBUTTON ? SC_MINIMIZE : SC_MAXIMIZE;
          SendMessageA(hWnd, WM_SYSCOMMAND, cmd, MAKELPARAM(pt.x, pt.y));
        }
      }
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits carry the hit or edge and are masked off to find the command.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: {
          if (w->cls && (w->cls->style & CS_NOCLOSE)) return 0;
          // Sent rather than destroying directly, so the application can ask or refuse; the
          // default WM_CLOSE destroys the window.
          SendMessageA(hWnd, WM_CLOSE, 0, 0);
          return 0;
        }
        case SC_MINIMIZE:
          if (w->style & WS_MINIMIZEBOX) ShowWindow(hWnd, SW_MINIMIZE);
          return 0;
        case SC_MAXIMIZE:
          if (w->style & WS_MAXIMIZEBOX) ShowWindow(hWnd, SW_SHOWMAXIMIZED);
          return 0;
        case SC_RESTORE:
          if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ShowWindow(hWnd, SW_RESTORE);
          return 0;
        case SC_MOVE:
        case SC_SIZE: {
          const POINT anchor{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
          // For SC_SIZE this is the edge counted from 1: 8 becomes 8 - 1 + HTLEFT, which is 17 or
          // HTBOTTOMRIGHT, so the bottom and right edges move. 0 leaves the edge to the first
          // arrow key.
          const int edge = static_cast<int>(wParam & 0x0F);
          if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) return 0;
          // No low bits: chosen from the system menu or the keyboard, not by a drag.
          if ((wParam & 0xFFF0) == SC_MOVE) TrackMoveSize(hWnd, kAll, edge == 0, anchor);
          else if (w->style & WS_THICKFRAME)
            TrackMoveSize(hWnd, edge ? EdgesOfHit(edge - 1 + HTLEFT) : 0, edge == 0, anchor);
          return 0;
        }
        case SC_KEYMENU: TrackSystemMenu(hWnd, true); return 0;
        case SC_MOUSEMENU: TrackSystemMenu(hWnd, false); return 0;
        default: return 0;
      }
    default: return 0;
  }
}
