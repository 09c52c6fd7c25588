/*
 * Gives each test a fresh parent window and turns what a trackbar tells that parent into a list
 * the test can compare. ParentProc appends to one log shared by the whole process, through a
 * pointer that is set only between SetUp and TearDown. Create starts a trackbar with an empty log;
 * Mouse and Key then send input straight to it and paint before they return. Scrolls and Draws
 * split the log into two parts without emptying it, so a test that wants only later messages calls
 * Forget first.
 */
#include "TrackbarFixture.h"

#include <cstdio>

#include "Recording.h"

namespace {

std::vector<Heard>* g_heard = nullptr;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The high word is read as a signed 16-bit number, so 0xFFFF is logged as -1 and a position
      // above 32767 would come out negative.
      if (g_heard) g_heard->push_back({msg, LOWORD(wParam), static_cast<short>(HIWORD(wParam)), 0, {}, 0});
      return 0;
    case WM_NOTIFY: {
      const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
      if (h->idFrom != static_cast<UINT_PTR>(TrackbarFixture::kId)) break;  // the tooltip's own custom draw
      if (h->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
        const NMCUSTOMDRAW* cd = reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
        if (g_heard)
          g_heard->push_back({msg, static_cast<int>(h->code), static_cast<int>(cd->dwDrawStage), cd->dwItemSpec, cd->rc,
                              cd->uItemState});
        // Without this answer to the first stage the trackbar would not report its single items,
        // and Draws would miss them.
        return cd->dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
      }
      if (g_heard) g_heard->push_back({msg, static_cast<int>(h->code), 0, 0, {}, 0});
      return 0;
    }
    default: break;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

std::vector<Heard> g_log;

}  // namespace

std::string Describe(const RECT& r) {
  char sz[64];
  std::snprintf(sz, sizeof sz, "(%ld,%ld,%ld,%ld)", static_cast<long>(r.left), static_cast<long>(r.top),
                static_cast<long>(r.right), static_cast<long>(r.bottom));
  return sz;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void TrackbarFixture::SetUp() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  // The class is registered once per process, on the first SetUp, since registering the same name
  // again would fail. The name is a literal, so the pointer outlives wc.
  static const char* cls = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = "TrackbarTestParent";
    RegisterClassA(&wc);
    return wc.lpszClassName;
  }();
  // The pointer is kept well away, so that no real mouse message reaches a trackbar mid-drag.
  SetCursorPos(1200, 1000);
  parent_ = CreateWindowExA(0, cls, "Trackbar", WS_POPUP | WS_VISIBLE, 40, 40, 480, 400, nullptr, nullptr, nullptr,
                            nullptr);
  ASSERT_NE(parent_, nullptr);
  g_log.clear();
  g_heard = &g_log;
}

// Recording stops first, so nothing sent during destruction is logged. A test that ended in
// mid-drag may still hold the capture, and left-over messages are drained so that they do not
// reach the next test.
void TrackbarFixture::TearDown() {
  g_heard = nullptr;
  if (GetCapture()) ReleaseCapture();
  if (parent_) DestroyWindow(parent_);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

HWND TrackbarFixture::Create(DWORD style, int width, int height) {
  tb_ = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | style, 20, 20, width, height, parent_,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kId)), nullptr, nullptr);
  // A function that returns a value cannot use ASSERT_NE, so a failed creation is reported and the
  // test goes on.
  EXPECT_NE(tb_, nullptr);
  Flush();
  // The first painting already sends custom-draw notifications, so the log is emptied only after
  // the flush.
  g_log.clear();
  return tb_;
}

// Real mouse messages stay queued: the tests give their input by hand, and on Wine any motion
// on the shared screen would reach a trackbar that holds the capture.
void TrackbarFixture::Flush() const {
  MSG msg;
  // The two filters cover everything below and above the mouse messages.
  while (PeekMessageA(&msg, nullptr, 0, WM_MOUSEFIRST - 1, PM_REMOVE) ||
         PeekMessageA(&msg, nullptr, WM_MOUSELAST + 1, 0xFFFFFFFFu, PM_REMOVE))
    DispatchMessageA(&msg);
  // This paints only what is already invalid and invalidates nothing itself.
  RedrawWindow(parent_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

RECT TrackbarFixture::Thumb() const {
  RECT rc{};
  Send(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rc));
  return rc;
}

RECT TrackbarFixture::Channel() const {
  RECT rc{};
  Send(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rc));
  return rc;
}

void TrackbarFixture::Mouse(UINT msg, int x, int y, WPARAM keys) const {
  Send(msg, keys, MAKELPARAM(x, y));
  Flush();
}

void TrackbarFixture::Key(UINT vk) const {
  Send(WM_KEYDOWN, vk, 1);
  // The two top bits mark a key that was down and is now released; the low 1 is the repeat count.
  Send(WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
  Flush();
}

std::vector<unsigned> TrackbarFixture::Pixels(HWND hwnd, int& width, int& height) const {
  return recording::ClientPixels(hwnd, width, height);
}

// Back from the DIB's 0x00RRGGBB into a COLORREF.
COLORREF TrackbarFixture::PixelAt(const std::vector<unsigned>& pixels, int width, int x, int y) const {
  // Rows follow each other without padding, so width must be the one Pixels gave; x and y are not
  // checked.
  const unsigned c = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

void TrackbarFixture::Forget() const { g_log.clear(); }

std::vector<Heard> TrackbarFixture::Scrolls() const {
  std::vector<Heard> out;
  for (const Heard& h : g_log)
    if (h.msg != WM_NOTIFY || h.code != static_cast<int>(NM_CUSTOMDRAW)) out.push_back(h);
  return out;
}

std::vector<Heard> TrackbarFixture::Draws() const {
  std::vector<Heard> out;
  for (const Heard& h : g_log)
    if (h.msg == WM_NOTIFY && h.code == static_cast<int>(NM_CUSTOMDRAW)) out.push_back(h);
  return out;
}
