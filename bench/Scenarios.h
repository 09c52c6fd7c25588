// What the benchmarks time, written once against the Win32 API so that the same code runs
// natively (platform/win32) and as a Windows program on Wine: repaints of the shaded controls,
// of the dialog and of the whole window, a move of a drag on the "Slider bar", and the memset
// of as many bytes as a repaint writes, the floor beside each.
#pragma once

#include <windows.h>

#include <cstddef>

namespace bench {

// The demonstration dialog, created and shown on first use.
HWND Dialog();
HWND Item(int id);

// Invalidates and paints at once: the control alone, the dialog's client area with every
// child, or the window with its frame.
void RepaintControl(int id);
void RepaintDialog();
void RepaintWindow();

// The pixel size of a window, and of the whole window with its frame.
SIZE ClientSize(HWND hwnd);
SIZE WindowSize(HWND hwnd);

// Gives the control `id` a new size (the dialog grows to hold it) and paints everything.
void ResizeControl(int id, int width, int height);
// Back to the size the template gives.
void RestoreLayout();

// One step of a drag of the "Slider bar" thumb (pressed on first use), handled down to the
// last repaint it causes: what a pointer move costs the program.
void DragStep();
void EndDrag();

// Dispatches what is queued, paints included.
void Pump();

// memset of `bytes` bytes that the compiler may not leave out.
void Memset(size_t bytes);

// The shaded control's own pixel writes, straight into memory: the nested levels of its
// background (a rim over the whole client area, a highlight one pixel in, then bands moving in
// across the length until none is left) and of its thumb (each level one pixel in on all
// sides), every level written in full as the painters write it.
struct LevelsOf {
  SIZE client{};
  RECT thumb{};
  bool vertical = false;
};
LevelsOf Levels(int id);
void WriteLevels(const LevelsOf& levels);

// The identifiers of the dialog's controls that the benchmarks use.
constexpr int kSliderSource = 1000;
constexpr int kHorzSlider = 1002;
constexpr int kVertSlider = 1003;

}  // namespace bench
