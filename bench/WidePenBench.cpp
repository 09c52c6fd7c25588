// A short line on a small bitmap with pens from one pixel to INT_MAX wide: the cost follows the
// bitmap's pixels, not the pen's width (it once drew every row of the pen, 28 s at INT_MAX).
//   build/linux/bench/varnel_wide_pen_bench
#include <windows.h>

#include <benchmark/benchmark.h>

#include <climits>

namespace {

void LineWithPen(benchmark::State& state) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = 64;
  bi.bmiHeader.biHeight = -64;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HPEN pen = CreatePen(PS_SOLID, static_cast<int>(state.range(0)), RGB(0, 0, 255));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  for (auto _ : state) {
    MoveToEx(dc, 27, 30, nullptr);
    LineTo(dc, 37, 34);
  }
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

BENCHMARK(LineWithPen)->Arg(1)->Arg(16)->Arg(1000)->Arg(10000000)->Arg(1000000000)->Arg(INT_MAX);

}  // namespace

BENCHMARK_MAIN();
