/*
 * Turns a window's client area into text and reads such text back for comparison. WritePixels gets
 * its colours from ClientPixels and writes them as run-length rows under a header with an id.
 * Parse expands the rows again and files them under the id of the last header it met, so a header
 * must come before its rows. WriteRecording and ReadFile open files in binary mode, which keeps
 * line ends as they are. The functions share no state.
 */
#include "Recording.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace recording {

std::vector<uint32_t> ClientPixels(HWND hwnd, int& cx, int& cy) {
  RECT rc;
  ::GetClientRect(hwnd, &rc);
  cx = rc.right;
  cy = rc.bottom;
  std::vector<uint32_t> pixels(static_cast<size_t>(cx) * static_cast<size_t>(cy));
  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = cx;
  // Negative for a top-down DIB, so that pixel (x, y) lies at y * cx + x.
  bmi.bmiHeader.biHeight = -cy;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  HDC hdcWindow = ::GetDC(hwnd);
  HDC hdcMem = ::CreateCompatibleDC(hdcWindow);
  void* pvBits = NULL;
  HBITMAP hbm = ::CreateDIBSection(hdcMem, &bmi, DIB_RGB_COLORS, &pvBits, NULL, 0);
  HGDIOBJ hOld = ::SelectObject(hdcMem, hbm);
  ::BitBlt(hdcMem, 0, 0, cx, cy, hdcWindow, 0, 0, SRCCOPY);
  ::GdiFlush();
  // The bits are read directly, so the GdiFlush above must first complete any batched drawing.
  const uint32_t* pSrc = static_cast<const uint32_t*>(pvBits);
  // The top byte is not part of the colour and is cleared so that equal colours compare equal.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = pSrc[i] & 0x00FFFFFFu;
  ::SelectObject(hdcMem, hOld);
  ::DeleteObject(hbm);
  ::DeleteDC(hdcMem);
  ::ReleaseDC(hwnd, hdcWindow);
  return pixels;
}

void WritePixels(std::ostream& out, int nId, HWND hwnd) {
  int cx = 0, cy = 0;
  const std::vector<uint32_t> pixels = ClientPixels(hwnd, cx, cy);
  out << "pixels " << nId << ' ' << cx << 'x' << cy << '\n';
  for (int y = 0; y < cy; ++y) {
    out << "row";
    // Each pass writes one run and jumps past it; runs do not cross rows. Two red pixels and a
    // blue one become " ff0000*2 0000ff*1".
    for (int x = 0; x < cx;) {
      const uint32_t c = pixels[static_cast<size_t>(y) * cx + x];
      int n = 1;
      while (x + n < cx && pixels[static_cast<size_t>(y) * cx + x + n] == c) ++n;
      char sz[24];
      std::snprintf(sz, sizeof sz, " %06x*%d", static_cast<unsigned>(c), n);
      out << sz;
      x += n;
    }
    out << '\n';
  }
}

Parsed Parse(const std::string& str) {
  Parsed parsed;
  int nId = 0;
  std::istringstream in(str);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("row", 0) == 0) {
      std::vector<uint32_t> row;
      std::istringstream runs(line.substr(3));
      for (std::string run; runs >> run;) {
        unsigned c = 0;
        int n = 0;
        if (std::sscanf(run.c_str(), "%x*%d", &c, &n) == 2) row.insert(row.end(), static_cast<size_t>(n), c);
      }
      parsed.rows[nId].push_back(row);
      continue;
    }
    // A match sets nId, under which the following rows are filed. Headers and control lines are
    // kept in text as well; row lines are not.
    if (std::sscanf(line.c_str(), "pixels %d", &nId) != 1) {
      long l = 0, t = 0, r = 0, b = 0;
      int nControl = 0, nPos = 0;
      if (std::sscanf(line.c_str(), "control %d pos %d thumb %ld,%ld,%ld,%ld", &nControl, &nPos, &l, &t, &r, &b) == 6)
        parsed.thumbs[nControl] = RECT{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(r),
                                       static_cast<LONG>(b)};
    }
    parsed.text.push_back(line);
  }
  return parsed;
}

std::string WithoutSelected(const std::string& line) {
  // The seven characters of " state=" put the hex digits at at + 7. The number ends at the next
  // space or the end of the line: "state=11" becomes "state=10", and the rest is copied unchanged.
  const size_t at = line.find(" state=");
  if (at == std::string::npos) return line;
  const size_t end = line.find(' ', at + 1);
  const unsigned state = static_cast<unsigned>(std::strtoul(line.c_str() + at + 7, NULL, 16));
  char sz[16];
  std::snprintf(sz, sizeof sz, "%x", state & ~1u);
  return line.substr(0, at + 7) + sz + (end == std::string::npos ? std::string() : line.substr(end));
}

bool WriteRecording(const std::string& dir, const std::string& name, const std::string& text) {
  std::ofstream out(dir + "/" + name + ".txt", std::ios::binary);
  out << text;
  return out.good();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace recording
