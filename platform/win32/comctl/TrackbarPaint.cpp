// How the trackbar paints itself: background, channel with its selection, tic marks and the
// thumb, each item offered to the parent through NM_CUSTOMDRAW first. The looks are the classic
// ones the stock control shows on Wine.
#include "TrackbarState.h"
#include "user/ControlWindow.h"

#include <algorithm>
#include <climits>

namespace win32::comctl {

namespace {

// Items of a thumb that is neither pressed nor hot still carry CDIS_DEFAULT, as the stock
// control's do; a pressed thumb reports itself selected and hot.
constexpr UINT kItemStateIdle = CDIS_DEFAULT;
constexpr UINT kItemStatePressed = CDIS_SELECTED | CDIS_HOT;

// Interior tics are a pixel shorter than the two at the range ends, and both keep two pixels
// away from the thumb.
constexpr int kEndTicLength = 4;
constexpr int kTicLength = 3;
constexpr int kTicGap = 2;

// Paints a thumb pixel by pixel in its own axes: `a` runs along the channel, `b` across it;
// a vertical trackbar swaps them back into client coordinates.
class ThumbPainter {
 public:
  ThumbPainter(HDC dc, bool vertical, bool disabled) : dc_(dc), vertical_(vertical), disabled_(disabled) {}

  void dot(int a, int b, COLORREF c) const {
    if (vertical_) SetPixelV(dc_, b, a, c);
    else SetPixelV(dc_, a, b, c);
  }
  void hline(int a0, int a1, int b, COLORREF c) const {  // a0..a1 inclusive
    if (a1 < a0) return;
    if (vertical_) FillSolid(dc_, RECT{b, a0, b + 1, a1 + 1}, c);
    else FillSolid(dc_, RECT{a0, b, a1 + 1, b + 1}, c);
  }
  // The face between two edges. A disabled thumb shows a checkerboard of the highlight and the
  // face colour instead, with the light inner edge kept where `ringAt` says.
  void face(int a0, int a1, int b, int ringA = INT_MIN, bool ringRow = false) const {
    if (a1 < a0) return;
    if (!disabled_) {
      hline(a0, a1, b, GetSysColor(COLOR_BTNFACE));
      return;
    }
    for (int a = a0; a <= a1; ++a) {
      const int x = vertical_ ? b : a, y = vertical_ ? a : b;
      COLORREF c = ((x + y) & 1) ? GetSysColor(COLOR_BTNHIGHLIGHT) : GetSysColor(COLOR_BTNFACE);
      if (ringRow || a == ringA) c = GetSysColor(COLOR_3DLIGHT);
      dot(a, b, c);
    }
  }

 private:
  HDC dc_;
  bool vertical_;
  bool disabled_;
};

// A thumb pointing away from the tics before it (down, or right if vertical). A vertical thumb's
// point ends one pixel beyond its rectangle, as the stock one does.
void PointAfter(const ThumbPainter& p, int a0, int a1, int b0, int b1, bool vertical) {
  const COLORREF white = GetSysColor(COLOR_BTNHIGHLIGHT), grey = GetSysColor(COLOR_BTNSHADOW),
                 dark = GetSysColor(COLOR_3DDKSHADOW);
  const int half = (a1 - a0) / 2;
  const int straightEnd = b1 - 1 - half + (vertical ? 1 : 0);
  p.hline(a0, a1 - 2, b0, white);
  p.dot(a1 - 1, b0, dark);
  for (int b = b0 + 1; b <= straightEnd; ++b) {
    p.dot(a0, b, white);
    p.face(a0 + 1, a1 - 3, b, a0 + 1, b == b0 + 1);
    p.dot(a1 - 2, b, grey);
    p.dot(a1 - 1, b, dark);
  }
  for (int k = 1; k <= half; ++k) {
    const int b = straightEnd + k, wa = a0 + k, da = a1 - 1 - k, ga = da - 1;
    p.face(wa + 1, ga - 1, b);
    if (ga > wa) p.dot(ga, b, grey);
    if (wa < da) p.dot(wa, b, white);
    p.dot(da, b, dark);
  }
}

// A thumb pointing toward the tics before it (up, or left if vertical).
void PointBefore(const ThumbPainter& p, int a0, int a1, int b0, int b1) {
  const COLORREF white = GetSysColor(COLOR_BTNHIGHLIGHT), grey = GetSysColor(COLOR_BTNSHADOW),
                 dark = GetSysColor(COLOR_3DDKSHADOW);
  const int half = (a1 - a0) / 2, mid = a0 + half;
  p.dot(mid, b0, dark);
  for (int k = 1; k < half; ++k) {
    const int b = b0 + k;
    p.dot(mid - k, b, white);
    p.face(mid - k + 1, mid + k - 2, b);
    p.dot(mid + k - 1, b, grey);
    p.dot(mid + k, b, dark);
  }
  for (int b = b0 + half; b <= b1 - 3; ++b) {
    p.dot(a0, b, white);
    p.face(a0 + 1, a1 - 3, b, a0 + 1);
    p.dot(a1 - 2, b, grey);
    p.dot(a1 - 1, b, dark);
  }
  p.dot(a0, b1 - 2, white);
  p.hline(a0 + 1, a1 - 2, b1 - 2, grey);
  p.dot(a1 - 1, b1 - 2, dark);
  p.hline(a0, a1 - 1, b1 - 1, dark);
}

}  // namespace

void Trackbar::drawBackground(HDC dc, const RECT& client) {
  HBRUSH brush = reinterpret_cast<HBRUSH>(
      SendMessageA(GetParent(hwnd), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
  if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
  FillRect(dc, &client, brush);
}

// The classic look: a sunken groove, filled with the window colour where it is thick enough to
// have an inside (the dialog's 4-pixel channels have none). The selection runs between the tic
// places of its ends, a pixel inside the groove's inner edge.
void Trackbar::drawChannel(HDC dc, const TrackbarLayout& l) {
  const RECT& ch = l.channel;
  if (ch.right <= ch.left || ch.bottom <= ch.top) return;
  RECT inner = ch;
  DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  if (inner.right > inner.left && inner.bottom > inner.top) FillRect(dc, &inner, GetSysColorBrush(COLOR_WINDOW));
  if (!selectionEnabled()) return;
  // In order, the selection stops at the places of the range's ends: one wholly before or after
  // the range shows nothing, one reaching past both ends fills the channel. Ends given the wrong
  // way round fill the pixels a rectangle turned inside out covers, one further on at each side,
  // however far that reaches.
  if (selStart <= selEnd && (selEnd < min || selStart > max)) return;
  const int a = TrackbarTicCoordinate(l, selStart, min, max);
  const int b = TrackbarTicCoordinate(l, selEnd, min, max);
  int from = b + 1, to = a + 1;
  if (a <= b) {
    from = std::max(a, TrackbarTicCoordinate(l, min, min, max));
    to = std::min(b, TrackbarTicCoordinate(l, max, min, max));
  }
  RECT sel = l.vertical ? RECT{inner.left + 1, from, inner.right - 1, to}
                        : RECT{from, inner.top + 1, to, inner.bottom - 1};
  FillSolid(dc, sel, GetSysColor(COLOR_HIGHLIGHT));
}

void Trackbar::drawTics(HDC dc, const TrackbarLayout& l) {
  const DWORD s = style();
  const bool before = (s & (TBS_TOP | TBS_BOTH)) != 0;
  const bool after = (s & TBS_BOTH) || !(s & TBS_TOP);
  const COLORREF colour = GetSysColor(COLOR_3DDKSHADOW);
  auto mark = [&](int value, int length) {
    const int at = TrackbarThumbMiddle(l, value, min, max);
    auto span = [&](int from, int to) {
      FillSolid(dc, l.vertical ? RECT{from, at, to, at + 1} : RECT{at, from, at + 1, to}, colour);
    };
    if (before) span(l.thumbAcross - kTicGap + 1 - length, l.thumbAcross - kTicGap + 1);
    if (after) {
      const int from = l.thumbAcross + l.thumbLength + kTicGap;
      span(from, from + length);
    }
  };
  mark(min, kEndTicLength);
  mark(max, kEndTicLength);
  for (DWORD t : tics) mark(static_cast<LONG>(t), kTicLength);
  // A selection's ends get small wedges among the tics, widening away from the thumb and out
  // of the selection; an empty one gets none.
  if (!selectionEnabled() || selStart == selEnd) return;
  auto wedge = [&](int value, int outward) {
    const int at = TrackbarThumbMiddle(l, value, min, max);
    for (int k = 0; k < kTicLength; ++k) {
      const int lo = outward < 0 ? at - k : at, hi = outward < 0 ? at : at + k;
      auto row = [&](int across) {
        FillSolid(dc, l.vertical ? RECT{across, lo, across + 1, hi + 1} : RECT{lo, across, hi + 1, across + 1}, colour);
      };
      if (before) row(l.thumbAcross - kTicGap - k);
      if (after) row(l.thumbAcross + l.thumbLength + kTicGap + k);
    }
  };
  wedge(selStart, -1);
  wedge(selEnd, +1);
}

// Between tics on both sides the thumb is a raised block, its outer ring soft (white at the top
// left); otherwise it points away from the side its tics are on.
void Trackbar::drawThumb(HDC dc, const RECT& r) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  const DWORD s = style();
  const bool disabled = !IsWindowEnabled(hwnd);
  const bool vert = (s & TBS_VERT) != 0;
  const ThumbPainter painter(dc, vert, disabled);
  if (s & TBS_BOTH) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = r;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_SOFT);
    if (disabled) {
      // The checkerboard inside both rings of the edge.
      for (int y = r.top + 2; y < r.bottom - 2; ++y)
        for (int x = r.left + 2; x < r.right - 2; ++x)
          if ((x + y) & 1) SetPixelV(dc, x, y, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    return;
  }
  const int a0 = vert ? r.top : r.left, a1 = vert ? r.bottom : r.right;
  const int b0 = vert ? r.left : r.top, b1 = vert ? r.right : r.bottom;
  if (s & TBS_TOP) PointBefore(painter, a0, a1, b0, b1);
  else PointAfter(painter, a0, a1, b0, b1, vert);
}

// One paint: everything goes to an off-screen bitmap first (black until something covers it),
// and the parent is asked at every stage through NM_CUSTOMDRAW. One record serves the whole paint,
// so a post-paint notification still carries the fields of the last item, as the stock control's does.
void Trackbar::paint(HDC target) {
  // Painting is when the stock control catches up with a changed thumb length or range: the
  // thumb first, along the channel it had, then the channel itself.
  placeThumb();
  RECT client{};
  GetClientRect(hwnd, &client);
  channel = ComputeTrackbarLayout(style(), client.right, client.bottom, thumbLength()).channel;

  HDC dc = CreateCompatibleDC(target);
  // The bitmap reaches only as far right and down as the target can show: a trackbar made
  // far larger than the screen paints a screenful, not the rest.
  RECT shown = client;
  RECT box{};
  if (GetClipBox(target, &box) != ERROR && box.right > box.left && box.bottom > box.top) {
    shown.right = std::min(shown.right, box.right);
    shown.bottom = std::min(shown.bottom, box.bottom);
  }
  HBITMAP bitmap = CreateCompatibleBitmap(target, std::max<LONG>(shown.right, 1), std::max<LONG>(shown.bottom, 1));
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);

  NMCUSTOMDRAW cd{};
  cd.hdr.hwndFrom = hwnd;
  cd.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  cd.hdr.code = NM_CUSTOMDRAW;
  cd.hdc = dc;
  cd.rc = client;
  HWND parent = GetParent(hwnd);
  auto ask = [&](DWORD stage) -> LRESULT {
    cd.dwDrawStage = stage;
    return SendMessageA(parent, WM_NOTIFY, cd.hdr.idFrom, reinterpret_cast<LPARAM>(&cd));
  };

  const LRESULT answer = ask(CDDS_PREPAINT);
  if (!(answer & CDRF_SKIPDEFAULT)) {
    const bool eraseStages = (answer & (CDRF_NOTIFYPOSTPAINT | CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTERASE)) != 0;
    const LRESULT eraseAnswer = eraseStages ? ask(CDDS_PREERASE) : CDRF_DODEFAULT;
    if (!(eraseAnswer & CDRF_SKIPDEFAULT)) {
      drawBackground(dc, client);
      if (eraseStages) ask(CDDS_POSTERASE);
    }

    const TrackbarLayout l = layout();
    const DWORD s = style();
    const RECT thumbNow = thumb;
    auto item = [&](DWORD_PTR itemSpec, const RECT& rc, UINT state, auto&& draw) {
      if (answer & CDRF_NOTIFYITEMDRAW) {
        cd.dwItemSpec = itemSpec;
        cd.rc = rc;
        cd.uItemState = state;
        const LRESULT itemAnswer = ask(CDDS_ITEMPREPAINT);
        if (!(itemAnswer & CDRF_SKIPDEFAULT)) draw();
        if (itemAnswer & CDRF_NOTIFYPOSTPAINT) ask(CDDS_ITEMPOSTPAINT);
      } else {
        draw();
      }
    };
    item(TBCD_CHANNEL, l.channel, kItemStateIdle, [&] { drawChannel(dc, l); });
    if (!(s & TBS_NOTICKS)) item(TBCD_TICS, client, kItemStateIdle, [&] { drawTics(dc, l); });
    if (!(s & TBS_NOTHUMB))
      item(TBCD_THUMB, thumbNow, dragging ? kItemStatePressed : kItemStateIdle, [&] { drawThumb(dc, thumbNow); });

    if (GetFocus() == hwnd) DrawFocusRect(dc, &client);
    if (answer & CDRF_NOTIFYPOSTPAINT) ask(CDDS_POSTPAINT);
  }

  BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace win32::comctl
