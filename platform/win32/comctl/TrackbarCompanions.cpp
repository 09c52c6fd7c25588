// The windows a trackbar keeps beside itself: the tooltip that shows the position while the
// thumb is dragged (TBS_TOOLTIPS), and the buddies laid out at either end.
#include "TrackbarState.h"

#include <cstdio>

namespace win32::comctl {

namespace {

// The tool the trackbar registers with its tooltip: tracked by hand, placed where it is told.
TTTOOLINFOA ToolFor(HWND trackbar, char* text) {
  TTTOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
  ti.hwnd = trackbar;
  ti.uId = 0;
  ti.lpszText = text;
  return ti;
}

POINT ClientOrigin(HWND hwnd) {
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  return origin;
}

}  // namespace

void Trackbar::createTooltip() {
  tooltip = CreateWindowExA(WS_EX_TOOLWINDOW, TOOLTIPS_CLASSA, nullptr, WS_POPUP | WS_CLIPSIBLINGS | WS_BORDER,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetParent(hwnd), nullptr,
                            nullptr, nullptr);
  if (!tooltip) return;
  char empty[] = "";
  TTTOOLINFOA ti = ToolFor(hwnd, empty);
  SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

// The stock control destroys whichever tooltip it has at the end, one handed over by
// TBM_SETTOOLTIPS too; one it made itself and was replaced is left to its owner, the parent.
void Trackbar::destroyTooltip() {
  if (tooltip && IsWindow(tooltip)) DestroyWindow(tooltip);
  tooltip = nullptr;
}

// The tip sits beside the thumb's middle: above a horizontal trackbar (TBTS_TOP) or below it
// for any other side, left of a vertical one (TBTS_LEFT) or right of it otherwise. A tooltip
// takes new text and size only when it is moved, so a moving tip is placed by the size its old
// text gave it, as the stock control places it.
POINT Trackbar::tipPlace() const {
  RECT tip{};
  GetWindowRect(tooltip, &tip);
  const int w = tip.right - tip.left, h = tip.bottom - tip.top;
  RECT client{};
  GetClientRect(hwnd, &client);
  POINT at{};
  if (vertical()) {
    at.x = tipSide == TBTS_LEFT ? -w - 1 : client.right + 1;
    at.y = (thumb.top + thumb.bottom) / 2 - h / 2;
  } else {
    at.x = (thumb.left + thumb.right) / 2 - w / 2;
    at.y = tipSide == TBTS_TOP ? -h - 1 : client.bottom + 1;
  }
  // A tracked tooltip puts its window one pixel up and left of the point it is given.
  const POINT origin = ClientOrigin(hwnd);
  return POINT{origin.x + at.x + 1, origin.y + at.y + 1};
}

void Trackbar::updateTipText() {
  char text[16];
  std::snprintf(text, sizeof text, "%d", pos);
  TTTOOLINFOA ti = ToolFor(hwnd, text);
  SendMessageA(tooltip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}

void Trackbar::moveTip() {
  if (!tooltip) return;
  const POINT at = tipPlace();
  updateTipText();
  SendMessageA(tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
}

void Trackbar::showTip() {
  if (!tooltip) return;
  updateTipText();
  char empty[] = "";
  TTTOOLINFOA ti = ToolFor(hwnd, empty);
  SendMessageA(tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  const POINT at = tipPlace();
  SendMessageA(tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
}

void Trackbar::hideTip() {
  if (!tooltip) return;
  char empty[] = "";
  TTTOOLINFOA ti = ToolFor(hwnd, empty);
  SendMessageA(tooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
}

LRESULT Trackbar::setTipSide(int side) {
  const int old = tipSide;
  tipSide = side;
  return old;
}

LRESULT Trackbar::setBuddy(bool before, HWND buddy) {
  HWND& slot = before ? buddyBefore : buddyAfter;
  const HWND old = slot;
  slot = buddy;
  placeBuddies();
  return reinterpret_cast<LRESULT>(old);
}

// A buddy touches the trackbar's end and is centred on the channel's middle line.
void Trackbar::placeBuddies() {
  RECT window{};
  GetWindowRect(hwnd, &window);
  const POINT origin = ClientOrigin(hwnd);
  const int middle = vertical() ? (channel.left + channel.right) / 2 : (channel.top + channel.bottom) / 2;
  for (const bool before : {true, false}) {
    const HWND buddy = before ? buddyBefore : buddyAfter;
    if (!buddy || !IsWindow(buddy)) continue;
    RECT r{};
    GetWindowRect(buddy, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    POINT at{};
    if (vertical()) {
      at.x = origin.x + middle - w / 2;
      at.y = before ? window.top - h : window.bottom;
    } else {
      at.x = before ? window.left - w : window.right;
      at.y = origin.y + middle - h / 2;
    }
    const HWND parent = (GetWindowLongA(buddy, GWL_STYLE) & WS_CHILD) ? GetParent(buddy) : nullptr;
    if (parent) ScreenToClient(parent, &at);
    SetWindowPos(buddy, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace win32::comctl
