// Font matching without fontconfig, for the browser: the page carries Liberation Sans in its
// four styles (at the paths Debian installs them, so the files are the very ones the native
// build reads), and every face name gets that family, as fontconfig gives the Windows dialog
// faces and any family this machine lacks.
#include "FontMatch.h"

namespace win32::gdi {

namespace {

constexpr const char* kDirectory = "/usr/share/fonts/truetype/liberation/";
constexpr const char* kFiles[2][2] = {
    {"LiberationSans-Regular.ttf", "LiberationSans-Italic.ttf"},
    {"LiberationSans-Bold.ttf", "LiberationSans-BoldItalic.ttf"},
};

}  // namespace

FaceFile MatchFace(const std::string& requested, bool bold, bool italic) {
  (void)requested;
  FaceFile out;
  out.path = std::string(kDirectory) + kFiles[bold ? 1 : 0][italic ? 1 : 0];
  out.family = "Liberation Sans";
  return out;
}

}  // namespace win32::gdi
