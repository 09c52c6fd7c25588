// Keeping the backend informed about top-level windows, and where activation goes when the
// active window hides, goes or is minimised.
#include "TopLevel.h"

#include "Icon.h"
#include "Input.h"
#include "WindowTree.h"

namespace win32 {

TopLevelInfo DescribeTopLevel(const Window& w) {
  TopLevelInfo info;
  info.hwnd = w.hwnd;
  info.screenRect = w.rect;
  info.shown = (w.style & WS_VISIBLE) && !(w.style & WS_MINIMIZE);
  info.minimized = (w.style & WS_VISIBLE) && (w.style & WS_MINIMIZE);
  info.style = w.style;
  info.exStyle = w.exStyle;
  if (w.style & WS_THICKFRAME) {
    info.minSize = w.minTrack;
    info.maxSize = w.maxTrack;
  }
  info.owner = w.owner;
  info.surface = w.surface.get();
  info.title = w.text;
  HICON icon = w.iconBig ? w.iconBig : w.iconSmall;
  if (!icon && w.cls) icon = w.cls->icon ? w.cls->icon : w.cls->iconSmall;
  IconImage image;
  if (icon && GetIconImage(icon, &image)) {
    info.iconWidth = image.width;
    info.iconHeight = image.height;
    info.icon = std::move(image.argb);
  }
  return info;
}

void ResizeSurface(Window& w) {
  if (!w.surface) return;
  const int width = std::max(0, Width(w.rect)), height = std::max(0, Height(w.rect));
  if (w.surface->width == width && w.surface->height == height) return;
  w.surface->resize(width, height, GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
}

void NotifyTopLevelChanged(const Window& w) {
  if (w.parent || !w.surface) return;
  TheBackend().topLevelChanged(DescribeTopLevel(w));
}

void QueryTrackSizes(HWND hwnd) {
  MINMAXINFO mmi{};
  mmi.ptMaxSize = POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  Window* w = Windows().find(hwnd);
  if (!w) return;
  // A program's answer is taken as it stands, but a maximum below the minimum means the minimum.
  w->minTrack = SIZE{std::max<LONG>(1, mmi.ptMinTrackSize.x), std::max<LONG>(1, mmi.ptMinTrackSize.y)};
  w->maxTrack = SIZE{std::max(w->minTrack.cx, mmi.ptMaxTrackSize.x), std::max(w->minTrack.cy, mmi.ptMaxTrackSize.y)};
}

void NotifyRestack() {
  const auto& tops = Windows().topLevels();
  TheBackend().restack(tops.data(), tops.size());
}

// When the active window hides or goes, activation passes to its owner, or else to the topmost
// other shown and enabled top-level window, as on Windows.
void ActivateNextAfter(HWND hwnd) {
  if (Input().active != hwnd) return;
  Window* w = Windows().find(hwnd);
  HWND next = nullptr;
  if (w && w->owner && IsWindowVisible(w->owner) && IsWindowEnabled(w->owner)) next = w->owner;
  for (HWND t : Windows().topLevels())
    if (!next && t != hwnd && IsWindowVisible(t) && IsWindowEnabled(t) && !IsIconic(t)) next = t;
  ChangeActive(next);
}

// The window that becomes active when `leaving` is minimised: the topmost other top-level window
// that is shown, enabled, not minimised and not owned by it, or none.
HWND NextToActivate(HWND leaving) {
  for (HWND h : Windows().topLevels()) {
    const Window* c = Windows().find(h);
    if (!c || h == leaving || c->owner == leaving) continue;
    if ((c->style & (WS_VISIBLE | WS_DISABLED | WS_MINIMIZE)) != WS_VISIBLE) continue;
    if (c->exStyle & WS_EX_TOOLWINDOW) continue;
    return h;
  }
  return nullptr;
}

}  // namespace win32
