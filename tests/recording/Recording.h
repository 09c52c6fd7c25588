// What the fidelity and gallery tests record of a control, in the text form their fixtures keep:
// the control's client pixels as they are on screen, rows of runs "rrggbb*n" so that shaded
// bands stay small, and the reading back of such a recording for comparing.
#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace recording {

// The client area as it is on screen: copied from the window's own DC into a DIB section.
std::vector<uint32_t> ClientPixels(HWND hwnd, int& cx, int& cy);

// "pixels <id> <cx>x<cy>" and one "row" line of runs per pixel row of the window's client area.
void WritePixels(std::ostream& out, int nId, HWND hwnd);

// A recording read back: its "row" lines expanded into pixels, per control; every other line
// as it stands; the thumb rectangles of the "control ... thumb" lines.
struct Parsed {
  std::vector<std::string> text;
  std::map<int, std::vector<std::vector<uint32_t>>> rows;
  std::map<int, RECT> thumbs;
};
Parsed Parse(const std::string& str);

// A custom-draw line without CDIS_SELECTED (0x1) in its "state=": on Wine the stock trackbar
// never reports a pressed thumb as selected, which ours does, as the shaded control relies on.
std::string WithoutSelected(const std::string& line);

// Writes one scene's recording to <dir>/<name>.txt; false when it could not be written.
bool WriteRecording(const std::string& dir, const std::string& name, const std::string& text);

// The whole file, or "" when there is none.
std::string ReadFile(const std::string& path);

}  // namespace recording
