// The face fontconfig picks, as the native build finds its fonts.
#include "FontMatch.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

namespace win32::gdi {

namespace {

bool IsWindowsSansFace(const std::string& face) {
  static const char* const names[] = {"",       "MS Shell Dlg",         "MS Shell Dlg 2", "Tahoma", "MS Sans Serif",
                                      "System", "Microsoft Sans Serif", "Segoe UI",       "Arial"};
  for (const char* n : names)
    if (strcasecmp(face.c_str(), n) == 0) return true;
  return false;
}

// Windows' dialog faces stand in Liberation Sans, whose widths are theirs: with another face the
// text runs wider than on Windows and labels are cut off; with none it is not drawn at all.
// Whoever runs the program hears it once, with the package that mends it.
void WarnOnceWithout(const std::string& found) {
  static bool warned = false;
  if (warned || strcasecmp(found.c_str(), "Liberation Sans") == 0) return;
  warned = true;
  if (found.empty())
    std::fprintf(stderr, "win32: no font found, text will not show: install the font package fonts-liberation\n");
  else
    std::fprintf(stderr,
                 "win32: the font Liberation Sans is missing, text in %s runs wider than on Windows: install the font "
                 "package fonts-liberation\n",
                 found.c_str());
}

// The face `config` picks for the first of `families` it has, in a weight and slant.
FaceFile MatchIn(FcConfig* config, const std::vector<std::string>& families, bool bold, bool italic) {
  FaceFile out;
  for (const std::string& family : families) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* m = FcFontMatch(config, pat, &result);
    FcPatternDestroy(pat);
    if (!m) continue;
    FcChar8* file = nullptr;
    FcChar8* fam = nullptr;
    int index = 0;
    const bool ok = FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch;
    FcPatternGetString(m, FC_FAMILY, 0, &fam);
    FcPatternGetInteger(m, FC_INDEX, 0, &index);
    std::string got = fam ? reinterpret_cast<const char*>(fam) : "";
    if (ok) {
      out.path = reinterpret_cast<const char*>(file);
      out.family = got;
      out.index = index;
    }
    FcPatternDestroy(m);
    // Take the first family that fontconfig really has; generic names accept any answer.
    if (ok && (strcasecmp(got.c_str(), family.c_str()) == 0 || family == "sans-serif")) break;
  }
  return out;
}

}  // namespace

// The installed face fontconfig picks for a family, weight and slant.
//
// fontconfig's configuration (its rules, and the font list of every cache file) is a few hundred
// kilobytes that a dialog needs for a moment: it is loaded when a face not asked for before is
// wanted, answers for both weights of that face, and is let go again. The answers stay: the
// dialog's faces never load it twice.
FaceFile MatchFace(const std::string& requested, bool bold, bool italic) {
  const bool windowsSans = IsWindowsSansFace(requested);
  // Every Windows sans face has the same answer; other names are fontconfig's, which ignores case.
  std::string name = windowsSans ? std::string() : "=" + requested;
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  using Key = std::tuple<std::string, bool, bool>;
  // Never destroyed: fonts are still realized from static destructors at exit.
  static auto& known = *new std::map<Key, FaceFile>;
  if (auto it = known.find(Key{name, bold, italic}); it != known.end()) return it->second;
  // fontconfig's shared state (its object names, the mapped cache files) is handed back at exit,
  // so leak checkers see a clean process.
  static const bool once = [] { return std::atexit([] { FcFini(); }) == 0; }();
  (void)once;
  // A program that asks for ever new names does not make the answers pile up.
  if (known.size() >= 256) known.clear();
  const std::vector<std::string> families = windowsSans
                                                ? std::vector<std::string>{"Liberation Sans", "DejaVu Sans",
                                                                           "sans-serif"}
                                                : std::vector<std::string>{requested, "Liberation Sans", "sans-serif"};
  FcConfig* config = FcInitLoadConfigAndFonts();
  for (const bool weight : {false, true})
    known[Key{name, weight, italic}] = config ? MatchIn(config, families, weight, italic) : FaceFile{};
  if (config) FcConfigDestroy(config);
  const FaceFile& out = known[Key{name, bold, italic}];
  if (windowsSans) WarnOnceWithout(out.family);
  return out;
}

}  // namespace win32::gdi
