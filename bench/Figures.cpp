/*
 * Builds the list that timing programs walk: each entry pairs a name and a pixel count with the
 * calls to time. The dialog is created first, because sizes and levels are read from its live
 * controls while the list is built. The lambdas run only later, so a figure that resizes a control
 * or presses the mouse undoes that in its finish.
 */
#include "Figures.h"

#include <utility>

#include "Scenarios.h"

namespace bench {

namespace {

// The repaint and its floor share one pixel count, so their costs per pixel compare directly. At
// four bytes a pixel, a 369 x 26 client gives 9594 pixels and a memset of 38376 bytes.
void Add(std::vector<Figure>& out, const std::string& name, SIZE size, std::function<void()> repaint,
         std::function<void()> setup = {}, std::function<void()> finish = {}) {
  const double pixels = double(size.cx) * double(size.cy);
  out.push_back(Figure{"repaint/" + name, pixels, setup, std::move(repaint), finish});
  const size_t bytes = static_cast<size_t>(pixels) * 4;
  out.push_back(Figure{"floor/" + name, pixels, {}, [bytes] { Memset(bytes); }, {}});
}

}  // namespace

std::vector<Figure> Figures() {
  std::vector<Figure> out;
  HWND dialog = Dialog();
  Add(out, "horz", ClientSize(Item(kHorzSlider)), [] { RepaintControl(kHorzSlider); });
  Add(out, "vert", ClientSize(Item(kVertSlider)), [] { RepaintControl(kVertSlider); });
  for (const auto& [name, id] : {std::pair<const char*, int>{"horz", kHorzSlider}, {"vert", kVertSlider}}) {
    // Copied into the lambda now, so later resizing or thumb movement does not change what this
    // figure writes.
    const LevelsOf levels = Levels(id);
    out.push_back(Figure{std::string("levels/") + name, double(levels.client.cx) * double(levels.client.cy), {},
                         [levels] { WriteLevels(levels); }, {}});
  }
  Add(out, "dialog", ClientSize(dialog), [] { RepaintDialog(); });
  Add(out, "window", WindowSize(dialog), [] { RepaintWindow(); });
  out.push_back(Figure{"drag/step", 0, {}, [] { DragStep(); }, [] { EndDrag(); }});
  // What a shaded control does for each of its levels: a brush and a pen made, selected into
  // the DC, selected out again and deleted.
  static HDC objectsDC = nullptr;
  out.push_back(Figure{"gdi/brush-pen", 0, [] { objectsDC = ::CreateCompatibleDC(NULL); },
                       [] {
                         HBRUSH brush = ::CreateSolidBrush(RGB(10, 20, 30));
                         HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(30, 20, 10));
                         // The old objects are kept because GDI will not properly delete a brush
                         // or pen still selected into a DC.
                         HGDIOBJ oldBrush = ::SelectObject(objectsDC, brush);
                         HGDIOBJ oldPen = ::SelectObject(objectsDC, pen);
                         ::SelectObject(objectsDC, oldPen);
                         ::SelectObject(objectsDC, oldBrush);
                         ::DeleteObject(pen);
                         ::DeleteObject(brush);
                       },
                       [] { ::DeleteDC(objectsDC); }});
  // Along the length, then across it, as far as 3000 x 400.
  const int lengths[] = {369, 1000, 2000, 3000};
  const int thicknesses[] = {26, 100, 200, 400};
  for (int h : thicknesses)
    for (int w : lengths) {
      const std::string size = std::to_string(w) + "x" + std::to_string(h);
      // Resizing, with the full paint it causes, stays in the setup and out of the timed run.
      out.push_back(Figure{"sweep/" + size, double(w) * double(h), [w, h] { ResizeControl(kHorzSlider, w, h); },
                           [] { RepaintControl(kHorzSlider); }, [] { RestoreLayout(); }});
    }
  return out;
}

}  // namespace bench
