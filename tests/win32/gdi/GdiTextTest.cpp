// The dialog font: metrics, advances and DrawText layout as our Windows build reports them on
// Wine for "MS Shell Dlg" at 8 pt (this test runs there too), which is what makes dialog
// units, and so every control rectangle, come out the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "GdiTestSupport.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

struct DialogFontDC {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
  HGDIOBJ old = SelectObject(dc, font);
  ~DialogFontDC() {
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
  }
};

bool HaveLiberation() {
  DialogFontDC d;
  char face[64] = {};
  GetTextFaceA(d.dc, sizeof face, face);
  return std::strcmp(face, "Liberation Sans") == 0;
}

TEST(GdiText, DialogFontMetricsMatchTheWindowsBuild) {
  DialogFontDC d;
  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(d.dc, &tm));
  EXPECT_EQ(tm.tmHeight, 12);
  EXPECT_EQ(tm.tmAscent, 10);
  EXPECT_EQ(tm.tmDescent, 2);
  EXPECT_EQ(tm.tmInternalLeading, 1);
  EXPECT_EQ(tm.tmExternalLeading, 0);
  EXPECT_EQ(tm.tmAveCharWidth, 6);
  EXPECT_EQ(tm.tmWeight, FW_NORMAL);
}

TEST(GdiText, DialogFontAdvancesMatchTheWindowsBuild) {
  if (!HaveLiberation()) GTEST_SKIP() << "Liberation Sans is not installed";
  DialogFontDC d;
  const int wine[95] = {3, 3, 4, 6, 6, 10, 7, 2,  4,  4, 4, 6, 3, 4, 3, 3, 6, 6, 6, 6, 6, 6, 6, 6,
                        6, 6, 3, 3, 6, 6,  6, 6,  11, 7, 7, 8, 8, 7, 7, 9, 8, 3, 6, 7, 6, 9, 8, 9,
                        7, 9, 8, 7, 7, 8,  7, 10, 7,  7, 7, 3, 3, 3, 5, 6, 4, 6, 6, 6, 6, 6, 3, 6,
                        6, 2, 2, 6, 2, 9,  6, 6,  6,  6, 4, 6, 3, 6, 6, 8, 6, 6, 6, 4, 3, 4, 6};
  INT widths[95] = {};
  ASSERT_TRUE(GetCharWidth32A(d.dc, 32, 126, widths));
  for (int i = 0; i < 95; ++i) EXPECT_EQ(widths[i], wine[i]) << "character " << char(32 + i);
  struct Case {
    const char* text;
    LONG cx;
  } cases[] = {{"Slider bar", 46},
               {"Progress Bar Position", 106},
               {"OK", 16},
               {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 334},
               {"&Random Colors", 83}};
  for (const Case& c : cases) {
    SIZE sz{};
    ASSERT_TRUE(GetTextExtentPoint32A(d.dc, c.text, static_cast<int>(std::strlen(c.text)), &sz));
    EXPECT_EQ(sz.cx, c.cx) << c.text;
    EXPECT_EQ(sz.cy, 12) << c.text;
  }
}

TEST(GdiText, AbcWidthsMatchTheWindowsBuild) {
  if (!HaveLiberation()) GTEST_SKIP() << "Liberation Sans is not installed";
  DialogFontDC d;
  struct Case {
    char ch;
    int a;
    UINT b;
    int c;
  } cases[] = {{' ', 0, 1, 2},   {'!', 1, 2, 0},  {'#', 0, 7, -1}, {'C', 0, 8, 0},
               {'_', -1, 8, -1}, {'j', -1, 3, 0}, {'w', -1, 9, 0}, {'1', 0, 6, 0}};
  for (const Case& c : cases) {
    ABC abc{};
    const UINT ch = static_cast<unsigned char>(c.ch);
    ASSERT_TRUE(GetCharABCWidthsA(d.dc, ch, ch, &abc));
    EXPECT_EQ(abc.abcA, c.a) << c.ch;
    EXPECT_EQ(abc.abcB, c.b) << c.ch;
    EXPECT_EQ(abc.abcC, c.c) << c.ch;
  }
}

TEST(GdiText, DrawTextLaysOutLinesAsTheWindowsBuild) {
  if (!HaveLiberation()) GTEST_SKIP() << "Liberation Sans is not installed";
  DialogFontDC d;
  struct Case {
    const char* text;
    UINT format;
    RECT in, out;
    int height;
  } cases[] = {
      {"Slider bar", DT_CALCRECT, {0, 0, 0, 0}, {0, 0, 46, 12}, 12},
      {"&Random Colors", DT_CALCRECT, {0, 0, 0, 0}, {0, 0, 76, 12}, 12},
      {"Progress Bar Position", DT_CALCRECT | DT_WORDBREAK, {0, 0, 50, 0}, {0, 0, 48, 36}, 36},
      // A broken line keeps its space only where it fits; centred lines end at their last word,
      // and a word joins a line only with the space after it.
      {"Progress Bar Position", DT_CALCRECT | DT_WORDBREAK, {0, 0, 47, 0}, {0, 0, 45, 36}, 36},
      {"Two lines in one push button", DT_CALCRECT | DT_WORDBREAK | DT_CENTER, {0, 0, 84, 0}, {0, 0, 78, 24}, 24},
      {"Two lines in one push button", DT_CALCRECT | DT_WORDBREAK | DT_CENTER, {0, 0, 78, 0}, {0, 0, 78, 24}, 24},
      {"Two lines in one push button", DT_CALCRECT | DT_WORDBREAK | DT_CENTER, {0, 0, 77, 0}, {0, 0, 57, 36}, 36},
      {"two\nlines", DT_CALCRECT, {0, 0, 0, 0}, {0, 0, 22, 24}, 24},
      // Tabs run to stops eight average character widths apart.
      {"a\tb", DT_CALCRECT | DT_EXPANDTABS, {0, 0, 0, 0}, {0, 0, 54, 12}, 12},
      {"abcdefghijklm\tb", DT_CALCRECT | DT_EXPANDTABS, {0, 0, 0, 0}, {0, 0, 102, 12}, 12},
      {"Tab:\tstops\tat\teight", DT_CALCRECT | DT_EXPANDTABS, {0, 0, 0, 0}, {0, 0, 167, 12}, 12},
      {"OK", DT_CALCRECT | DT_SINGLELINE, {0, 0, 100, 20}, {0, 0, 16, 12}, 12},
      {"", DT_CALCRECT, {5, 5, 7, 7}, {5, 5, 5, 5}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RECT r = c.in;
    EXPECT_EQ(DrawTextA(d.dc, c.text, -1, &r, c.format), c.height);
    EXPECT_TRUE(EqualRect(&r, &c.out)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

// Lines too wide shortened with "...", as the Windows build draws them on Wine; DT_MODIFYSTRING
// hands the shortened line back in the caller's buffer.
TEST(GdiText, EllipsesShortenLinesThatDoNotFit) {
  if (!HaveLiberation()) GTEST_SKIP() << "Liberation Sans is not installed";
  DialogFontDC d;
  const struct {
    const char* text;
    UINT format;
    int width;
    const char* shown;
    LONG calcWidth;
  } cases[] = {
      {"Text cut at its end with dots", DT_END_ELLIPSIS, 90, "Text cut at its en...", 90},
      {"Text cut at its end with dots", DT_END_ELLIPSIS, 20, "T...", 16},
      {"Short", DT_END_ELLIPSIS, 90, "Short", 26},
      {"Text cut after a word with dots", DT_WORD_ELLIPSIS, 90, "Text cut after a ...", 86},
      {"Two words", DT_WORD_ELLIPSIS, 30, "Two...", 30},
      {"C:\\Program Files\\Varnel\\Varnel.exe", DT_PATH_ELLIPSIS, 112, "C:\\Progra...\\Varnel.exe", 111},
      {"C:\\Program Files\\Varnel\\Varnel.exe", DT_PATH_ELLIPSIS, 60, "...\\Varnel.exe", 64},
      {"C:\\Program Files\\Varnel\\Varnel.exe", DT_END_ELLIPSIS, 112, "C:\\Program Files\\Var...", 111},
      {"NoBackslashesButLongText", DT_PATH_ELLIPSIS, 60, "...NoBackslashesButLongText", 148},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    char buffer[64] = {};
    std::strcpy(buffer, c.text);
    RECT r{0, 0, c.width, 12};
    EXPECT_EQ(DrawTextA(d.dc, buffer, -1, &r, c.format | DT_SINGLELINE | DT_NOPREFIX | DT_MODIFYSTRING | DT_CALCRECT),
              12);
    EXPECT_STREQ(buffer, c.shown);
    EXPECT_EQ(r.right, c.calcWidth);
  }
}

TEST(GdiText, DrawTextCentresAndUnderlinesTheMnemonic) {
  DibCanvas canvas(120, 40);
  canvas.clear(0xFFFFFF);
  HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
  HGDIOBJ old = SelectObject(canvas.dc, font);
  RECT r{0, 0, 120, 40};
  EXPECT_EQ(DrawTextA(canvas.dc, "O&K", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 26);
  SelectObject(canvas.dc, old);
  DeleteObject(font);
  // Ink stays within the centred line box, and the underline lies one row below the baseline.
  int x0 = 999, y0 = 999, x1 = -1, y1 = -1;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x)
      if (canvas.at(x, y) != 0xFFFFFF) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  EXPECT_GE(y0, 14);
  EXPECT_EQ(y1, 25);
  EXPECT_GE(x0, 50);
  EXPECT_LE(x1, 68);
}

// The ink of a few dialog captions as our Windows build paints them on Wine, the top row being
// the cap height: the glyph shapes, and the pen stepping by hinted advances ("C" is 7 pixels
// wide in "Controls" though GetCharWidth says 8).
TEST(GdiText, TextOutPaintsTheInkOfTheWindowsBuild) {
  if (!HaveLiberation()) GTEST_SKIP() << "Liberation Sans is not installed";
  struct Case {
    const char* text;
    std::vector<std::string> ink;  // from (2, 4) on, after TextOut at (2, 2)
  } cases[] = {
      {"Controls",
       {
           "..###...........................#......",
           ".#...#.............#............#......",
           "#.......###..####.###.###..###..#..###.",
           "#......#...#.#...#.#..#...#...#.#.#...#",
           "#......#...#.#...#.#..#...#...#.#..##..",
           "#......#...#.#...#.#..#...#...#.#....#.",
           ".#...#.#...#.#...#.#..#...#...#.#.#...#",
           "..###...###..#...#..#.#....###..#..###.",
       }},
      {"Progress",
       {
           "####.......................................",
           "#...#......................................",
           "#...#.###..###...####.###..###...###...###.",
           "####..#...#...#.#...#.#...#...#.#...#.#...#",
           "#.....#...#...#.#...#.#...#####..##....##..",
           "#.....#...#...#.#...#.#...#........#.....#.",
           "#.....#...#...#.#...#.#...#...#.#...#.#...#",
           "#.....#....###...####.#....###...###...###.",
           "....................#......................",
           "................####.......................",
       }},
      {"Start",
       {
           ".####.................",
           "#....#.#............#.",
           "#.....###.####..######",
           ".##....#......#.#...#.",
           "...##..#...####.#...#.",
           ".....#.#..#...#.#...#.",
           "#....#.#..#..##.#...#.",
           ".####...#..##..##....#",
       }},
      {"OK",
       {
           "..###...#....#.",
           ".#...#..#...#..",
           "#.....#.#..#...",
           "#.....#.#.#....",
           "#.....#.##.#...",
           "#.....#.#...#..",
           ".#...#..#....#.",
           "..###...#.....#",
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DibCanvas canvas(120, 20);
    canvas.clear(0xFFFFFF);
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
    HGDIOBJ old = SelectObject(canvas.dc, font);
    SetBkMode(canvas.dc, TRANSPARENT);
    ASSERT_TRUE(TextOutA(canvas.dc, 2, 2, c.text, static_cast<int>(std::strlen(c.text))));
    GdiFlush();
    SelectObject(canvas.dc, old);
    DeleteObject(font);
    const int w = static_cast<int>(c.ink[0].size()), h = static_cast<int>(c.ink.size());
    std::vector<std::string> got;
    int stray = 0;
    for (int y = 0; y < 20; ++y) {
      std::string row;
      for (int x = 0; x < 120; ++x) {
        const bool inked = canvas.at(x, y) != 0xFFFFFF;
        if (x >= 2 && x < 2 + w && y >= 4 && y < 4 + h) row += inked ? '#' : '.';
        else stray += inked;
      }
      if (y >= 4 && y < 4 + h) got.push_back(row);
    }
    EXPECT_EQ(got, c.ink);
    EXPECT_EQ(stray, 0);
  }
}

// Fonts keep only so much: a huge font lets go of its glyphs' ink, and a program that asks for
// many sizes lets go of the fonts used longest ago. Either way the text drawn again is the same.
std::vector<DWORD> Drawn(int height, const char* text, int w, int h) {
  DibCanvas canvas(w, h);
  canvas.clear(0xFFFFFF);
  HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
  HGDIOBJ old = SelectObject(canvas.dc, font);
  SetBkMode(canvas.dc, TRANSPARENT);
  // The huge glyphs start left of and above the canvas, so that it shows the middle of the first.
  const int at = height < -100 ? -500 : 0;
  EXPECT_TRUE(TextOutA(canvas.dc, at, at, text, static_cast<int>(std::strlen(text))));
  GdiFlush();
  SelectObject(canvas.dc, old);
  DeleteObject(font);
  return std::vector<DWORD>(canvas.bits, canvas.bits + w * h);
}

TEST(GdiText, TextDrawnAgainAfterItsFontLetGoIsTheSame) {
  const std::vector<DWORD> small = Drawn(-11, "Start", 40, 14);
  const std::vector<DWORD> huge = Drawn(-1000, "WMBQ", 64, 64);
  EXPECT_NE(std::count(huge.begin(), huge.end(), 0xFFFFFFu), 64 * 64) << "the huge glyphs missed the canvas";
  // Each glyph of the huge font is most of a megabyte: drawing them again renders them again.
  EXPECT_EQ(Drawn(-1000, "WMBQ", 64, 64), huge);
  DibCanvas measure(1, 1);
  for (int height = 12; height < 12 + 100; ++height) {
    HFONT font = CreateFontA(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
    HGDIOBJ old = SelectObject(measure.dc, font);
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(measure.dc, "Start", 5, &size));
    SelectObject(measure.dc, old);
    DeleteObject(font);
  }
  EXPECT_EQ(Drawn(-11, "Start", 40, 14), small);
}

// Fonts of one face at different sizes, used in turn, each measure and draw at their own size,
// and a face whose every font has been let go is there again for the next one. "MS Shell Dlg"
// and "Tahoma" name the same face on both builds; each font is asked for glyphs it has not
// loaded yet, right after the other size was used.
struct FontDC {
  HDC dc;
  HFONT font;
  HGDIOBJ old;
  FontDC(HDC target, int height, int weight, const char* face)
      : dc(target),
        font(CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face)),
        old(SelectObject(dc, font)) {}
  ~FontDC() {
    SelectObject(dc, old);
    DeleteObject(font);
  }
};

std::vector<DWORD> DrawnIn(int height, int weight, const char* face, const char* text) {
  DibCanvas canvas(80, 30);
  canvas.clear(0xFFFFFF);
  FontDC f(canvas.dc, height, weight, face);
  SetBkMode(canvas.dc, TRANSPARENT);
  EXPECT_TRUE(TextOutA(canvas.dc, 1, 1, text, static_cast<int>(std::strlen(text))));
  GdiFlush();
  return std::vector<DWORD>(canvas.bits, canvas.bits + 80 * 30);
}

TEST(GdiText, FontsOfOneFaceKeepTheirOwnSizes) {
  INT alone[26] = {};
  {
    DibCanvas canvas(1, 1);
    FontDC f(canvas.dc, -13, FW_BOLD, "MS Shell Dlg");
    ASSERT_TRUE(GetCharWidth32A(canvas.dc, 'a', 'z', alone));
  }
  const std::vector<DWORD> drawn = DrawnIn(-13, FW_BOLD, "MS Shell Dlg", "Wavy");
  DibCanvas smallCanvas(1, 1), largeCanvas(1, 1);
  FontDC small(smallCanvas.dc, -13, FW_BOLD, "Tahoma"), large(largeCanvas.dc, -26, FW_BOLD, "Tahoma");
  INT inTurn[26] = {}, largeWidths[26] = {};
  for (UINT c = 'a'; c <= 'z'; ++c) {
    ASSERT_TRUE(GetCharWidth32A(large.dc, c, c, &largeWidths[c - 'a']));
    ASSERT_TRUE(GetCharWidth32A(small.dc, c, c, &inTurn[c - 'a']));
  }
  for (int i = 0; i < 26; ++i) {
    EXPECT_EQ(inTurn[i], alone[i]) << "character " << char('a' + i);
    EXPECT_GT(largeWidths[i], inTurn[i]) << "character " << char('a' + i);
  }
  DrawnIn(-26, FW_BOLD, "Tahoma", "Wavy");
  EXPECT_EQ(DrawnIn(-13, FW_BOLD, "Tahoma", "Wavy"), drawn);

  // A hundred bold sizes push every regular font out of the cache of realized fonts.
  const std::vector<DWORD> regular = DrawnIn(-12, FW_NORMAL, "MS Shell Dlg", "Wavy");
  DibCanvas measure(1, 1);
  for (int height = 30; height < 130; ++height) {
    FontDC f(measure.dc, -height, FW_BOLD, "MS Shell Dlg");
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(measure.dc, "Wavy", 4, &size));
  }
  EXPECT_EQ(DrawnIn(-12, FW_NORMAL, "MS Shell Dlg", "Wavy"), regular);
}

// Faces first asked for long after the dialog's are found as well as those, in either slant and
// however the name is spelled.
TEST(GdiText, FacesAskedForLaterAreFound) {
  DrawnIn(-11, FW_NORMAL, "MS Shell Dlg", "Wavy");
  struct Case {
    const char* face;
    BYTE italic;
  } cases[] = {{"Courier New", 0}, {"courier new", 0},  {"Courier New", 1},          {"Times New Roman", 0},
               {"Arial", 1},       {"MS Shell Dlg", 1}, {"No Such Face Anywhere", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    DibCanvas canvas(80, 30);
    canvas.clear(0xFFFFFF);
    HFONT font = CreateFontA(-16, 0, 0, 0, FW_BOLD, c.italic, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, c.face);
    HGDIOBJ old = SelectObject(canvas.dc, font);
    SetBkMode(canvas.dc, TRANSPARENT);
    char face[LF_FACESIZE] = {};
    EXPECT_GT(GetTextFaceA(canvas.dc, sizeof face, face), 1);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(canvas.dc, &tm));
    EXPECT_EQ(tm.tmItalic, c.italic ? 255 : 0);
    EXPECT_TRUE(TextOutA(canvas.dc, 1, 1, "Wavy", 4));
    GdiFlush();
    SelectObject(canvas.dc, old);
    DeleteObject(font);
    EXPECT_GT(80 * 30 - std::count(canvas.bits, canvas.bits + 80 * 30, DWORD{0xFFFFFF}), 40) << "no ink";
  }
}

// What the fonts hold while the program runs: each font file mapped once however many fonts
// of it are in use, and none of fontconfig's cache files once the faces are found. Natively
// only: the mappings are read from /proc.
TEST(GdiText, FontFilesAreMappedOnceAndFontconfigLetGo) {
#ifdef _WIN32
  GTEST_SKIP() << "reads the process's mappings from /proc";
#else
  const struct {
    int height, weight;
    const char* face;
  } fonts[] = {{-11, FW_BOLD, "MS Shell Dlg"},   {-13, FW_BOLD, "MS Shell Dlg"}, {-20, FW_BOLD, "Tahoma"},
               {-11, FW_NORMAL, "MS Shell Dlg"}, {16, FW_BOLD, "System"},        {-12, FW_NORMAL, "Courier New"}};
  for (const auto& f : fonts) DrawnIn(f.height, f.weight, f.face, "Wavy");
  std::vector<std::string> fontFiles;
  FILE* maps = std::fopen("/proc/self/maps", "r");
  ASSERT_TRUE(maps);
  char line[4096];
  while (std::fgets(line, sizeof line, maps)) {
    const char* slash = std::strchr(line, '/');
    if (!slash) continue;
    std::string path(slash);
    if (!path.empty() && path.back() == '\n') path.pop_back();
    EXPECT_FALSE(path.find("fontconfig") != std::string::npos && path.find(".cache-") != std::string::npos)
        << path << " is still mapped";
    const size_t dot = path.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : path.substr(dot);
    if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") fontFiles.push_back(path);
  }
  std::fclose(maps);
  EXPECT_FALSE(fontFiles.empty());
  std::sort(fontFiles.begin(), fontFiles.end());
  EXPECT_EQ(std::adjacent_find(fontFiles.begin(), fontFiles.end()), fontFiles.end()) << "a font file mapped twice";
#endif
}

// A program that draws in ever new sizes does not make the fonts it has used pile up: 300 fonts
// a thousand pixels high, a glyph of most of a megabyte drawn in each, would hold some 200 MB
// if every font kept its ink. Natively and without a sanitizer only: resident memory is read
// from /proc, and ASan keeps freed memory in quarantine.
#if !defined(_WIN32) && !defined(UNDER_ASAN)
long ResidentKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
#endif

TEST(GdiText, FontsOfEverNewSizesDoNotPileUp) {
#if defined(_WIN32) || defined(UNDER_ASAN)
  GTEST_SKIP() << "reads resident memory from /proc, without a sanitizer";
#else
  Drawn(-1000, "W", 8, 8);
  const long before = ResidentKb();
  ASSERT_GT(before, 0);
  for (int height = 700; height < 1000; ++height) Drawn(-height, "W", 8, 8);
  EXPECT_LT(ResidentKb() - before, 100 * 1024) << "kB more after 300 fonts";
#endif
}

// The caption font, "MS Shell Dlg" bold at 11 pixels: the face asks for grey edges at that size
// (the regular face above does not), so the ink has 16 levels whose darkness on white is what
// the Windows build shows on Wine; the pen still steps by whole hinted pixels.
TEST(GdiText, BoldCaptionTextHasTheGreyEdgesOfTheWindowsBuild) {
  if (!HaveLiberation()) GTEST_SKIP() << "Liberation Sans is not installed";
  // Grey level (hex) of each pixel from (2, 4) on after TextOut at (2, 2); '?' where two glyphs
  // overlap.
  const std::vector<std::string> ink = {
      "BD...7F.......................2F3..", "5F1..CB.......................2F3..",
      ".F6..F51BFE8.3F7F3F6DE5..6EE9.2F3..", ".AB.5F....3F32F9.2F9.BE.3F3.E62F3..",
      ".4F.AA..BFFF52F4.2F4.7F.7FFFFA2F3..", "..F4E4.8F11F52F3.2F3.6F.7F....2F3..",
      "..ACF..9F.8F52F3.2F3.6F.3F61E62F3..", "..4FA..2DF69E?F3.2F3.6F..6EE9.2F3..",
  };
  static const int darkness[16] = {0, 15, 22, 30, 38, 47, 56, 66, 77, 88, 101, 115, 131, 151, 178, 255};
  DibCanvas canvas(140, 20);
  canvas.clear(0xFFFFFF);
  HFONT font = CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
  HGDIOBJ old = SelectObject(canvas.dc, font);
  SetBkMode(canvas.dc, TRANSPARENT);
  const char* title = "Varnel Demonstration";
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc, title, static_cast<int>(std::strlen(title)), &size));
  EXPECT_EQ(size.cx, 115);
  ASSERT_TRUE(TextOutA(canvas.dc, 2, 2, "Varnel", 6));
  GdiFlush();
  SelectObject(canvas.dc, old);
  DeleteObject(font);
  for (int y = 0; y < static_cast<int>(ink.size()); ++y)
    for (int x = 0; x < static_cast<int>(ink[y].size()); ++x) {
      const char c = ink[y][x];
      if (c == '?') continue;
      const int level = c == '.' ? 0 : c <= '9' ? c - '0' : c - 'A' + 10;
      EXPECT_EQ(255 - static_cast<int>(canvas.at(2 + x, 4 + y) & 0xFF), darkness[level])
          << "at (" << x << ", " << y << ")";
    }
}

}  // namespace
