#include "base/Geometry.h"
#include "Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_GASP_H
#include FT_SIZES_H
#include FT_ADVANCES_H

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <tuple>
#include <utility>

#include "FontMatch.h"
#include "wingdi_user.h"

namespace win32::gdi {

namespace {

FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

// One FreeType face per font file (and index in it), shared by every realized font of that face:
// the file is mapped and its tables are read once, however many sizes and styles of the dialog
// use it. Each font has its own FT_Size, activated before it loads a glyph.
class SharedFace {
 public:
  static SharedFace* Open(FT_Library lib, const FaceFile& file) {
    if (!lib || (!file.bytes && file.path.empty())) return nullptr;
    const Key key{file.bytes ? std::string() : file.path, file.bytes, file.index};
    auto& open = Table();
    if (auto it = open.find(key); it != open.end()) {
      ++it->second->refs_;
      return it->second;
    }
    FT_Face face = nullptr;
    const FT_Error error = file.bytes
                               ? FT_New_Memory_Face(lib, file.bytes, static_cast<FT_Long>(file.size), file.index, &face)
                               : FT_New_Face(lib, file.path.c_str(), file.index, &face);
    if (error != 0) return nullptr;
    auto* shared = new SharedFace(key, face);
    open.emplace(key, shared);
    return shared;
  }
  void Release() {
    if (--refs_ > 0) return;
    Table().erase(key_);
    FT_Done_Face(face_);
    delete this;
  }
  FT_Face face() const { return face_; }

 private:
  using Key = std::tuple<std::string, const unsigned char*, int>;
  SharedFace(Key key, FT_Face face) : key_(std::move(key)), face_(face) {}
  // The faces open now. Never destroyed: fonts are still used from static destructors at exit.
  static std::map<Key, SharedFace*>& Table() {
    static auto& open = *new std::map<Key, SharedFace*>;
    return open;
  }
  Key key_;
  FT_Face face_;
  int refs_ = 1;
};

LONG Scale(long units, int ppem, int em) { return static_cast<LONG>(std::lround(double(units) * ppem / em)); }

class FreeTypeFont : public RealizedFont {
 public:
  FreeTypeFont(const LOGFONTA& lf) {
    const bool bold = lf.lfWeight >= FW_SEMIBOLD;
    const bool italic = lf.lfItalic != 0;
    std::memset(&tm_, 0, sizeof tm_);
    const FaceFile file = MatchFace(lf.lfFaceName, bold, italic);
    face_ = file.family.empty() ? std::string(lf.lfFaceName) : file.family;
    shared_ = SharedFace::Open(Library(), file);
    if (shared_ && FT_New_Size(shared_->face(), &size_) != 0) {
      shared_->Release();
      shared_ = nullptr;
    }
    if (shared_) ft_ = shared_->face();
    const TT_OS2* os2 = ft_ ? static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft_, FT_SFNT_OS2)) : nullptr;
    const TT_HoriHeader* hhea = ft_ ? static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft_, FT_SFNT_HHEA)) : nullptr;
    const int em = ft_ && ft_->units_per_EM ? ft_->units_per_EM : 2048;
    const long winAscent = os2 ? os2->usWinAscent : em * 905 / 1000;
    const long winDescent = os2 ? os2->usWinDescent : em * 212 / 1000;
    // A negative height asks for the em size, a positive one for the cell height; 0 is the
    // default size.
    LONG height = lf.lfHeight;
    if (height == 0) height = -12;
    // Sizes are held to 1..1000 pixels before any arithmetic, so INT_MIN and INT_MAX heights
    // are just the largest size.
    if (height < 0) ppem_ = height < -1000 ? 1000 : static_cast<int>(-height);
    else
      ppem_ = static_cast<int>(std::min<long>(1000, std::lround(double(height) * em / double(winAscent + winDescent))));
    if (ppem_ < 1) ppem_ = 1;
    if (ft_ && Activate()) FT_Set_Pixel_Sizes(ft_, 0, static_cast<FT_UInt>(ppem_));
    // The face's own table says at which sizes it wants grey edges (Liberation Sans Bold at 11
    // pixels does, the regular face does not); GDI follows it unless the font asks for none.
    gray_ = ft_ && lf.lfQuality != NONANTIALIASED_QUALITY &&
            (FT_Get_Gasp(ft_, static_cast<FT_UInt>(ppem_)) & FT_GASP_DO_GRAY);
    tm_.tmAscent = Scale(winAscent, ppem_, em);
    tm_.tmDescent = Scale(winDescent, ppem_, em);
    tm_.tmHeight = tm_.tmAscent + tm_.tmDescent;
    tm_.tmInternalLeading = std::max<LONG>(0, tm_.tmHeight - ppem_);
    if (hhea) {
      const long gap = hhea->Line_Gap - ((winAscent + winDescent) - (hhea->Ascender - hhea->Descender));
      tm_.tmExternalLeading = std::max<LONG>(0, Scale(gap, ppem_, em));
    }
    tm_.tmAveCharWidth = os2 && os2->xAvgCharWidth ? Scale(os2->xAvgCharWidth, ppem_, em) : (ppem_ + 1) / 2;
    tm_.tmMaxCharWidth = ft_ ? Scale(ft_->bbox.xMax - ft_->bbox.xMin, ppem_, em) : ppem_;
    tm_.tmWeight = bold ? FW_BOLD : FW_NORMAL;
    tm_.tmDigitizedAspectX = tm_.tmDigitizedAspectY = 96;
    tm_.tmFirstChar = 31;
    tm_.tmLastChar = 255;
    tm_.tmDefaultChar = 32;
    tm_.tmBreakChar = 33;
    tm_.tmItalic = italic ? 255 : 0;  // as the Windows build reports it on Wine
    tm_.tmUnderlined = lf.lfUnderline;
    tm_.tmStruckOut = lf.lfStrikeOut;
    tm_.tmPitchAndFamily = TMPF_VECTOR | TMPF_TRUETYPE | TMPF_FIXED_PITCH | FF_SWISS;
    tm_.tmCharSet = ANSI_CHARSET;
  }
  ~FreeTypeFont() override {
    if (!shared_) return;
    FT_Done_Size(size_);
    shared_->Release();
  }
  const TEXTMETRICA& metrics() const override { return tm_; }
  const std::string& faceName() const override { return face_; }
  const Glyph& glyph(unsigned char c) override {
    Glyph& g = glyphs_[c];
    if (loaded_[c]) return g;
    loaded_[c] = true;
    if (!ft_) {
      g.advance = tm_.tmAveCharWidth;
      return g;
    }
    // Advances are the unhinted design widths rounded to pixels, which is what our Windows
    // build reports on Wine (the monochrome hinter would widen or narrow a third of them). They
    // come from the face's metrics table alone: measuring a string (or, as the edit control
    // does, every character) reads no outline and sets up no hinter.
    FT_Fixed advance = 0;
    if (Activate() && FT_Get_Advance(ft_, Index(c), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP, &advance) == 0)
      g.advance = static_cast<int>(std::lround(advance / 65536.0));
    return g;
  }

  const Glyph& abc(unsigned char c) override {
    glyph(c);
    Glyph& g = glyphs_[c];
    if (abcLoaded_[c] || !ft_) return g;
    abcLoaded_[c] = true;
    // ABC widths come from the unhinted outline widened to whole pixels, so B can be wider than
    // the ink and C negative; an empty glyph such as the space still has B = 1.
    if (!Activate() || FT_Load_Glyph(ft_, Index(c), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return g;
    const FT_Glyph_Metrics& design = ft_->glyph->metrics;
    if (design.width > 0) {
      g.abcA = static_cast<int>(std::floor(design.horiBearingX / 64.0));
      g.abcB = static_cast<int>(std::ceil((design.horiBearingX + design.width) / 64.0)) - g.abcA;
    }
    return g;
  }

  const GlyphInk& ink(unsigned char c) override {
    std::unique_ptr<GlyphInk[]>& block = ink_[c / kInkBlock];
    if (!block) block = std::make_unique<GlyphInk[]>(kInkBlock);
    GlyphInk& g = block[c % kInkBlock];
    if (g.inked) return g;
    if (!ft_) {
      g.penAdvance = tm_.tmAveCharWidth;
      return g;
    }
    g.inked = true;
    // No ink box until the coverage is there again: a glyph that fails to render draws nothing.
    g.width = g.height = 0;
    if (!LoadHinted(Index(c))) return g;
    const FT_GlyphSlot slot = ft_->glyph;
    // Drawing steps by the hinted advance of the monochrome glyph, so a string's ink can end
    // short of its reported extent: in "Controls" the "C" takes 7 pixels, not 8.
    g.penAdvance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, gray_ ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(slot->bitmap.width);
    g.height = static_cast<int>(slot->bitmap.rows);
    g.coverage.assign(static_cast<size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
      const unsigned char* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
      for (int x = 0; x < g.width; ++x) {
        uint8_t& cov = g.coverage[static_cast<size_t>(y) * g.width + x];
        if (!gray_) cov = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
        // Grey glyphs come in 16 levels; a pixel covered less than about a tenth stays clear.
        else cov = static_cast<uint8_t>(17 * (row[x] < 16 ? 0 : (row[x] - 16) / 15));
      }
    }
    inkBytes_ += g.coverage.size();
    if (inkBytes_ > kInkBudget) {
      // A huge font: keep only the glyph asked for.
      for (const std::unique_ptr<GlyphInk[]>& each : ink_)
        for (int i = 0; each && i < kInkBlock; ++i) {
          GlyphInk& other = each[i];
          if (&other == &g || !other.inked) continue;
          std::vector<uint8_t>().swap(other.coverage);
          other.inked = false;
        }
      inkBytes_ = g.coverage.size();
    }
    return g;
  }

 private:
  // The ink a font keeps: every glyph of the dialog's sizes many times over (a 12-pixel glyph
  // takes about a hundred bytes), a few glyphs of a font a thousand pixels high.
  static constexpr size_t kInkBudget = size_t{1} << 20;

  // Windows-1252 text; below 0x80 and the Latin-1 range map straight to Unicode.
  FT_UInt Index(unsigned char c) const { return FT_Get_Char_Index(ft_, c); }
  // The face's glyph slot and active size are shared with the face's other fonts: every load
  // goes through this font's size.
  bool Activate() { return FT_Activate_Size(size_) == 0; }
  bool LoadHinted(FT_UInt index) {
    return Activate() && FT_Load_Glyph(ft_, index, gray_ ? FT_LOAD_DEFAULT : FT_LOAD_TARGET_MONO) == 0;
  }

  SharedFace* shared_ = nullptr;
  FT_Size size_ = nullptr;
  FT_Face ft_ = nullptr;  // shared_'s face
  int ppem_ = 12;
  TEXTMETRICA tm_;
  std::string face_;
  bool gray_ = false;
  // Every character's widths (a dialog's edit control measures them all), and the ink of the
  // characters drawn, in blocks made as the first character of each is drawn.
  static constexpr int kInkBlock = 16;
  Glyph glyphs_[256];
  std::bitset<256> loaded_, abcLoaded_;
  std::unique_ptr<GlyphInk[]> ink_[256 / kInkBlock];
  size_t inkBytes_ = 0;
};

}  // namespace

int RealizedFont::extent(const char* s, int n) {
  int w = 0;
  for (int i = 0; i < n; ++i) w += advance(static_cast<unsigned char>(s[i]));
  return w;
}

RealizedFont& RealizeFont(const LOGFONTA& lf) {
  using Key = std::tuple<std::string, LONG, bool, bool, BYTE, BYTE>;
  using Entry = std::pair<Key, std::unique_ptr<RealizedFont>>;
  // The fonts realized last, most recent first. A program that asks for ever new sizes does
  // not make the cache grow without end: past kKept fonts the one used longest ago goes. A
  // realized font is only held for the length of one GDI call, so the ones just used stay.
  constexpr size_t kKept = 64;
  // Never destroyed: text is still drawn from static destructors at exit.
  static auto& recent = *new std::list<Entry>;
  static auto& index = *new std::map<Key, std::list<Entry>::iterator>;
  std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  for (char& ch : face) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const Key key{face, lf.lfHeight, lf.lfWeight >= FW_SEMIBOLD, lf.lfItalic != 0, lf.lfUnderline, lf.lfStrikeOut};
  if (auto it = index.find(key); it != index.end()) {
    recent.splice(recent.begin(), recent, it->second);
    return *it->second->second;
  }
  recent.emplace_front(key, std::make_unique<FreeTypeFont>(lf));
  index.emplace(key, recent.begin());
  if (recent.size() > kKept) {
    index.erase(recent.back().first);
    recent.pop_back();
  }
  return *recent.front().second;
}

RealizedFont& FontOf(const DeviceContext& dc) {
  const Font* f = GetFont(dc.state.font);
  if (!f) f = GetFont(Stock(SYSTEM_FONT));
  return RealizeFont(f->log);
}

namespace {

// A grey level's weight out of 255, as the Windows build shows on Wine: dark text on a light
// ground is thinned, light text on a dark ground (a caption) is thickened.
constexpr uint8_t kDarkOnLight[16] = {0, 15, 22, 30, 38, 47, 56, 66, 77, 88, 101, 115, 131, 151, 178, 255};
constexpr uint8_t kLightOnDark[16] = {0, 105, 126, 141, 155, 168, 179, 191, 200, 209, 218, 227, 235, 241, 249, 255};

int Luma(uint32_t p) { return 299 * ((p >> 16) & 0xFF) + 587 * ((p >> 8) & 0xFF) + 114 * (p & 0xFF); }

uint32_t BlendGrey(uint32_t text, uint32_t under, int level) {
  const int a = (Luma(text) > Luma(under) ? kLightOnDark : kDarkOnLight)[level];
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int t = static_cast<int>((text >> shift) & 0xFF), u = static_cast<int>((under >> shift) & 0xFF);
    const int v = u + ((t - u) * a + (t >= u ? 127 : -127)) / 255;
    out |= static_cast<uint32_t>(v) << shift;
  }
  return out;
}

}  // namespace

void DrawGlyphs(Canvas& canvas, RealizedFont& font, int x, int y, const char* s, int n, const INT* dx, uint32_t color) {
  // Only the part of each glyph inside the clip is looked at: a long string or a huge font far
  // outside it costs next to nothing, and no position leaves the int range.
  const RECT clip = canvas.clipBox();
  if (clip.left >= clip.right || clip.top >= clip.bottom) return;
  const long long baseline = static_cast<long long>(y) + font.metrics().tmAscent;
  long long pen = x;
  for (int i = 0; i < n; ++i) {
    const GlyphInk& g = font.ink(static_cast<unsigned char>(s[i]));
    const long long gx0 = pen + g.left, gy0 = baseline - g.top;
    const int fromX = static_cast<int>(std::clamp<long long>(clip.left - gx0, 0, g.width));
    const int toX = static_cast<int>(std::clamp<long long>(clip.right - gx0, 0, g.width));
    const int fromY = static_cast<int>(std::clamp<long long>(clip.top - gy0, 0, g.height));
    const int toY = static_cast<int>(std::clamp<long long>(clip.bottom - gy0, 0, g.height));
    for (int gy = fromY; gy < toY; ++gy)
      for (int gx = fromX; gx < toX; ++gx) {
        const uint8_t c = g.coverage[static_cast<size_t>(gy) * g.width + gx];
        const int px = static_cast<int>(gx0 + gx), py = static_cast<int>(gy0 + gy);
        if (c == 255) canvas.plot(px, py, color);
        else if (c) canvas.span(py, px, px + 1, [&](uint32_t under) { return BlendGrey(color, under, c / 17); });
      }
    pen += dx ? dx[i] : g.penAdvance;
  }
}

}  // namespace win32::gdi

using namespace win32::gdi;

BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc || !lptm) return FALSE;
  *lptm = FontOf(*dc).metrics();
  return TRUE;
}

int WINAPI GetTextFaceA(HDC hdc, int c, LPSTR lpName) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc) return 0;
  const std::string& name = FontOf(*dc).faceName();
  if (!lpName) return static_cast<int>(name.size()) + 1;
  if (c <= 0) return 0;
  const size_t n = std::min(name.size(), static_cast<size_t>(c - 1));
  std::memcpy(lpName, name.data(), n);
  lpName[n] = '\0';
  return static_cast<int>(n) + 1;
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc || !psizl || c < 0 || (c > 0 && !lpString)) return FALSE;
  RealizedFont& f = FontOf(*dc);
  *psizl = SIZE{f.extent(lpString, c), f.metrics().tmHeight};
  return TRUE;
}

BOOL WINAPI GetCharWidth32A(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc || !lpBuffer || iFirst > iLast || iLast > 255) return FALSE;
  RealizedFont& f = FontOf(*dc);
  for (UINT ch = iFirst; ch <= iLast; ++ch) lpBuffer[ch - iFirst] = f.advance(static_cast<unsigned char>(ch));
  return TRUE;
}

BOOL WINAPI GetCharABCWidthsA(HDC hdc, UINT wFirst, UINT wLast, LPABC lpABC) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc || !lpABC || wFirst > wLast || wLast > 255) return FALSE;
  RealizedFont& f = FontOf(*dc);
  for (UINT ch = wFirst; ch <= wLast; ++ch) {
    const Glyph& g = f.abc(static_cast<unsigned char>(ch));
    lpABC[ch - wFirst] = ABC{g.abcA, static_cast<UINT>(g.abcB), g.advance - g.abcA - g.abcB};
  }
  return TRUE;
}

BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c,
                        const INT* lpDx) {
  DeviceContext* dc = NeedDC(hdc);
  if (!dc || (c > 0 && !lpString)) return FALSE;
  if (dc->recorder) return TRUE;
  Canvas canvas(*dc);
  if (!canvas.drawable()) return TRUE;
  RealizedFont& f = FontOf(*dc);
  const TEXTMETRICA& tm = f.metrics();
  const int n = static_cast<int>(std::min<UINT>(c, 1u << 20));
  long long sum = 0;
  for (int i = 0; i < n; ++i) sum += lpDx ? lpDx[i] : f.advance(static_cast<unsigned char>(lpString[i]));
  const int width = win32::Saturated(sum);
  const UINT align = dc->state.textAlign;
  POINT p = (align & TA_UPDATECP) ? dc->state.position : POINT{x, y};
  if ((align & TA_CENTER) == TA_CENTER) p.x = win32::SaturatedDifference(p.x, width / 2);
  else if (align & TA_RIGHT) p.x = win32::SaturatedDifference(p.x, width);
  if ((align & TA_BASELINE) == TA_BASELINE) p.y = win32::SaturatedDifference(p.y, tm.tmAscent);
  else if (align & TA_BOTTOM) p.y = win32::SaturatedDifference(p.y, tm.tmHeight);
  if (align & TA_UPDATECP)
    dc->state.position.x = win32::Saturated(static_cast<long long>(dc->state.position.x) +
                                            ((align & (TA_RIGHT | TA_CENTER)) == TA_RIGHT ? -sum : sum));
  const POINT d = dc->toDevice(p.x, p.y);
  const uint32_t bk = ToPixel(dc->state.bkColor), fg = ToPixel(dc->state.textColor);
  if (lprect && (options & ETO_OPAQUE)) {
    canvas.fillRect(dc->toDevice(*lprect), bk);
  }
  // ETO_CLIPPED narrows the canvas for this call only.
  DeviceContext* target = dc;
  DCState saved = dc->state;
  if (lprect && (options & ETO_CLIPPED)) {
    win32::Region clip(dc->toDevice(*lprect));
    if (dc->state.hasClip) clip.intersect(dc->state.clip);
    dc->state.hasClip = true;
    dc->state.clip = clip;
  }
  Canvas clipped(*target);
  if (dc->state.bkMode == OPAQUE && !(lprect && (options & ETO_OPAQUE)))
    clipped.fillRect(RECT{d.x, d.y, win32::SaturatedSum(d.x, width), win32::SaturatedSum(d.y, tm.tmHeight)}, bk);
  DrawGlyphs(clipped, f, d.x, d.y, lpString, n, lpDx, fg);
  if (tm.tmUnderlined)
    clipped.fill(win32::SaturatedSum(d.y, tm.tmAscent + 1), d.x, win32::SaturatedSum(d.x, width), fg);
  const POINT keep = dc->state.position;
  dc->state = saved;
  dc->state.position = keep;
  return TRUE;
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
  if (c < 0) return FALSE;
  return ExtTextOutA(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(c), nullptr);
}
