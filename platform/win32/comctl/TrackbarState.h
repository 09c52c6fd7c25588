// What one trackbar window holds, shared by the files that answer its messages: the window
// procedure and input (Trackbar.cpp), tic marks (TrackbarTics.cpp), painting
// (TrackbarPaint.cpp), and the tooltip and buddy windows around it (TrackbarCompanions.cpp).
#pragma once

#include "TrackbarGeometry.h"

#include <windows.h>
#include <commctrl.h>

#include <vector>

namespace win32::comctl {

struct Trackbar {
  HWND hwnd = nullptr;
  int min = 0, max = 100, pos = 0;
  int page = 20, line = 1;
  bool pageSetExplicitly = false;
  int ticFrequency = 1;
  int fixedThumbLength = 0;  // 0 until TBM_SETTHUMBLENGTH
  // Tic positions in the order they were set; TBM_GETTIC and TBM_GETTICPOS sort them first.
  std::vector<DWORD> tics;
  int selStart = 0, selEnd = 0;
  bool dragging = false;
  bool paging = false;
  int pagingCode = TB_PAGEDOWN;
  POINT pointer{};
  WPARAM unicodeFormat = FALSE;

  // The stock control keeps its rectangles from the last time it laid itself out: the channel
  // when it is resized, restyled or painted, the thumb also when the position moves with a
  // repaint. Queries in between answer the kept values.
  RECT channel{};
  RECT thumb{};

  HWND tooltip = nullptr;  // made for TBS_TOOLTIPS or handed over by TBM_SETTOOLTIPS
  int tipSide = TBTS_TOP;
  HWND buddyBefore = nullptr;  // left of a horizontal trackbar, above a vertical one
  HWND buddyAfter = nullptr;

  DWORD style() const { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
  bool vertical() const { return (style() & TBS_VERT) != 0; }

  int thumbLength() const;
  // The layout of the current style, size and thumb length, over the kept channel.
  TrackbarLayout layout() const;
  // Lays the channel and the thumb out again (creation, resizing, restyling).
  void relayout();
  // Puts the thumb where the position is, along the kept channel.
  void placeThumb();

  int clamp(int p) const;
  void redraw() { InvalidateRect(hwnd, nullptr, FALSE); }
  void redrawThumb(RECT r);
  void moveThumb(int to);
  void notifyScroll(int code, int position = 0);
  void notify(UINT code);
  void step(int code);
  void rangeChanged(bool redrawNow);
  int along(POINT p) const { return vertical() ? p.y : p.x; }
  bool pointerBeyondThumb() const;
  void buttonDown(POINT p);
  void mouseMove(POINT p);
  void buttonUp();
  void captureLost();
  void pageTimer();
  bool keyDown(WPARAM vk);
  bool keyUp(WPARAM vk);

  // Tic marks.
  void regenerateAutoTics();
  void sortTics();
  LRESULT setTic(LPARAM position);
  LRESULT ticAt(WPARAM index);
  LRESULT ticCoordinate(WPARAM index);
  LRESULT ticCount() const;

  // Selection.
  bool selectionEnabled() const { return (style() & TBS_ENABLESELRANGE) != 0; }

  // Painting.
  void paint(HDC target);
  void drawBackground(HDC dc, const RECT& client);
  void drawChannel(HDC dc, const TrackbarLayout& l);
  void drawTics(HDC dc, const TrackbarLayout& l);
  void drawThumb(HDC dc, const RECT& thumb);

  // Tooltip and buddies.
  void createTooltip();
  void destroyTooltip();
  POINT tipPlace() const;
  void updateTipText();
  void showTip();
  void moveTip();
  void hideTip();
  LRESULT setTipSide(int side);
  LRESULT setBuddy(bool before, HWND buddy);
  void placeBuddies();
};

}  // namespace win32::comctl
