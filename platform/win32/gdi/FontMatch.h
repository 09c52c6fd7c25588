// Which font file serves a LOGFONT's face name, weight and slant. The Windows dialog faces
// ("MS Shell Dlg", Tahoma, "MS Sans Serif" ...) go to the sans face Wine picks for them on this
// machine: Liberation Sans. Natively fontconfig answers; in a browser, where there is no
// fontconfig and only the fonts bundled with the page, a table does (FontTable.cpp), naming
// the same files so that both builds draw with the same faces.
#pragma once
#include <cstddef>
#include <string>

namespace win32::gdi {

struct FaceFile {
  std::string path, family;  // empty path: no face to be had; the font then draws nothing
  int index = 0;             // the face's index inside a collection file
  // The file's bytes when they are already in memory (the page's fonts), instead of read from
  // `path`; they stay as long as the program runs.
  const unsigned char* bytes = nullptr;
  size_t size = 0;
};

FaceFile MatchFace(const std::string& requested, bool bold, bool italic);

}  // namespace win32::gdi
