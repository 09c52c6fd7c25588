// The .res reader on images made here byte by byte: lookups and stale handles, icon groups, and
// malformed images that must fail cleanly (run under ASan to see that nothing is read out of
// bounds). Strings and dialogs from a compiled script, on Wine too: tests/win32/user/ResourceTest.cpp.
#include "UserTestSupport.h"
#include "TemplateBuilder.h"

#include <cstring>
#include <string>

namespace {

class ResImage {
 public:
  ResImage() { record(0, nullptr, 0, 0, {}); }  // the empty first record every .res starts with

  ResImage& ordinal(WORD type, WORD name, WORD lang, const std::vector<uint8_t>& data) {
    record(type, nullptr, name, lang, data);
    return *this;
  }
  ResImage& named(const char* type, WORD name, const std::vector<uint8_t>& data) {
    record(0, type, name, 0x0409, data);
    return *this;
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  static void word(std::vector<uint8_t>& v, WORD w) {
    v.push_back(static_cast<uint8_t>(w));
    v.push_back(static_cast<uint8_t>(w >> 8));
  }
  static void dword(std::vector<uint8_t>& v, DWORD d) {
    word(v, static_cast<WORD>(d));
    word(v, static_cast<WORD>(d >> 16));
  }
  void record(WORD type, const char* typeName, WORD name, WORD lang, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> h;
    if (typeName) {
      for (const char* p = typeName; *p; ++p) word(h, static_cast<unsigned char>(*p));
      word(h, 0);
    } else {
      word(h, 0xFFFF);
      word(h, type);
    }
    word(h, 0xFFFF);
    word(h, name);
    while (h.size() % 4) h.push_back(0);
    dword(h, 0);      // DataVersion
    word(h, 0x1030);  // MemoryFlags
    word(h, lang);    // LanguageId
    dword(h, 0);      // Version
    dword(h, 0);      // Characteristics
    dword(bytes_, static_cast<DWORD>(data.size()));
    dword(bytes_, static_cast<DWORD>(8 + h.size()));
    bytes_.insert(bytes_.end(), h.begin(), h.end());
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    while (bytes_.size() % 4) bytes_.push_back(0);
  }
  std::vector<uint8_t> bytes_;
};

std::vector<uint8_t> StringBlock(const std::vector<std::string>& strings) {
  std::vector<uint8_t> v;
  for (size_t i = 0; i < 16; ++i) {
    const std::string s = i < strings.size() ? strings[i] : "";
    v.push_back(static_cast<uint8_t>(s.size()));
    v.push_back(0);
    for (char c : s) {
      v.push_back(static_cast<uint8_t>(c));
      v.push_back(0);
    }
  }
  return v;
}

std::vector<uint8_t> SmallDialog() {
  TemplateBuilder t(WS_POPUP | WS_CAPTION, 100, 50, "From resources");
  t.control(0x0080, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 5, 40, 14);
  return t.bytes();
}

ResImage SampleImage() {
  ResImage r;
  // Block 7 holds ids 96..111: "&About Varnel..." is string 101.
  std::vector<std::string> block(16);
  block[5] = "&About Varnel...";
  block[6] = "x";
  r.ordinal(6, 7, 0x0409, StringBlock(block));
  r.ordinal(5, 200, 0x0409, SmallDialog());
  r.ordinal(10, 3, 0x0407, {1, 2, 3});
  r.named("custom", 9, {42});
  return r;
}

class ResourceTest : public UserTest {
 protected:
  void TearDown() override {
    UserTest::TearDown();
    Win32rtRegisterResources(nullptr, 0);
  }
  HMODULE module() const { return GetModuleHandleA(nullptr); }
};

TEST_F(ResourceTest, LookupsByOrdinalNameAndLanguage) {
  const ResImage img = SampleImage();
  Win32rtRegisterResources(img.bytes().data(), img.bytes().size());
  const struct {
    LPCSTR name, type;
    WORD lang;
    DWORD error;  // 0: found
    DWORD size;
  } cases[] = {
      {MAKEINTRESOURCE(200), RT_DIALOG, 0, 0, static_cast<DWORD>(SmallDialog().size())},
      {"#200", RT_DIALOG, 0, 0, static_cast<DWORD>(SmallDialog().size())},
      {MAKEINTRESOURCE(3), RT_RCDATA, 0, 0, 3},
      {MAKEINTRESOURCE(3), RT_RCDATA, 0x0407, 0, 3},
      {MAKEINTRESOURCE(3), RT_RCDATA, 0x0409, ERROR_RESOURCE_LANG_NOT_FOUND, 0},
      {MAKEINTRESOURCE(9), "CUSTOM", 0, 0, 1},
      {MAKEINTRESOURCE(9), "Custom", 0, 0, 1},
      {MAKEINTRESOURCE(201), RT_DIALOG, 0, ERROR_RESOURCE_NAME_NOT_FOUND, 0},
      {MAKEINTRESOURCE(1), RT_ICON, 0, ERROR_RESOURCE_TYPE_NOT_FOUND, 0},
  };
  for (const auto& c : cases) {
    SetLastError(0);
    HRSRC r = FindResourceExA(module(), c.type, c.name, c.lang);
    if (c.error) {
      EXPECT_EQ(r, nullptr);
      EXPECT_EQ(GetLastError(), c.error);
      continue;
    }
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(SizeofResource(module(), r), c.size);
    EXPECT_NE(LockResource(LoadResource(module(), r)), nullptr);
  }
  // A handle from before the image was registered again is stale.
  HRSRC old = FindResourceA(module(), MAKEINTRESOURCE(200), RT_DIALOG);
  Win32rtRegisterResources(img.bytes().data(), img.bytes().size());
  EXPECT_EQ(SizeofResource(module(), old), 0u);
  EXPECT_EQ(LoadResource(module(), old), nullptr);
}

// An RT_ICON image: a 32-bpp BITMAPINFOHEADER DIB of one colour with an alpha channel that is
// opaque except for a transparent first column, then an all-zero AND mask.
std::vector<uint8_t> IconImage(int size, uint32_t rgb) {
  std::vector<uint8_t> v(40, 0);
  auto put32 = [&](size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + static_cast<size_t>(i)] = static_cast<uint8_t>(x >> (8 * i));
  };
  put32(0, 40);
  put32(4, static_cast<uint32_t>(size));
  put32(8, static_cast<uint32_t>(2 * size));
  v[12] = 1;
  v[14] = 32;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      v.push_back(static_cast<uint8_t>(rgb));
      v.push_back(static_cast<uint8_t>(rgb >> 8));
      v.push_back(static_cast<uint8_t>(rgb >> 16));
      v.push_back(x == 0 ? 0 : 0xFF);
    }
  v.resize(v.size() + static_cast<size_t>(size) * static_cast<size_t>(((size + 31) / 32) * 4), 0);
  return v;
}

// GRPICONDIR with one 14-byte entry per (size, id).
std::vector<uint8_t> IconGroup(const std::vector<std::pair<int, WORD>>& images) {
  std::vector<uint8_t> v{0, 0, 1, 0, static_cast<uint8_t>(images.size()), 0};
  for (const auto& [size, id] : images) {
    const std::vector<uint8_t> e{
        static_cast<uint8_t>(size), static_cast<uint8_t>(size),   0, 0, 1, 0, 32, 0, 0, 0, 0, 0,
        static_cast<uint8_t>(id),   static_cast<uint8_t>(id >> 8)};
    v.insert(v.end(), e.begin(), e.end());
  }
  return v;
}

TEST_F(ResourceTest, IconGroupsGiveTheImageOfTheAskedSizeDrawnWithItsAlpha) {
  ResImage img;
  img.ordinal(3, 1, 0x0409, IconImage(16, 0xFF0000))   // red (0x00RRGGBB), small
      .ordinal(3, 2, 0x0409, IconImage(32, 0x00FF00))  // green, large
      .ordinal(14, 128, 0x0409, IconGroup({{16, 1}, {32, 2}}));
  Win32rtRegisterResources(img.bytes().data(), img.bytes().size());
  HICON large = LoadIconA(module(), MAKEINTRESOURCE(128));
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(LoadIconA(module(), MAKEINTRESOURCE(128)), large);  // shared: the same handle
  HICON small = static_cast<HICON>(LoadImageA(module(), MAKEINTRESOURCE(128), IMAGE_ICON, 16, 16, 0));
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(LoadIconA(module(), MAKEINTRESOURCE(129)), nullptr);

  HWND w = topLevel();
  Win32rtPumpMessages();
  HDC dc = GetDC(w);
  EXPECT_TRUE(DrawIcon(dc, 10, 10, large));
  EXPECT_TRUE(DrawIconEx(dc, 60, 10, small, 0, 0, 0, nullptr, DI_NORMAL));
  ReleaseDC(w, dc);
  EXPECT_EQ(Win32rtGetClientPixel(w, 10, 10), RGB(255, 255, 255));  // transparent column
  EXPECT_EQ(Win32rtGetClientPixel(w, 11, 10), RGB(0, 255, 0));
  EXPECT_EQ(Win32rtGetClientPixel(w, 41, 41), RGB(0, 255, 0));
  EXPECT_EQ(Win32rtGetClientPixel(w, 42, 42), RGB(255, 255, 255));
  EXPECT_EQ(Win32rtGetClientPixel(w, 61, 25), RGB(255, 0, 0));
  EXPECT_EQ(Win32rtGetClientPixel(w, 61, 26), RGB(255, 255, 255));
  EXPECT_TRUE(DestroyIcon(small));
  EXPECT_FALSE(DestroyIcon(small));
  EXPECT_TRUE(DestroyIcon(large));  // shared icons survive it
  EXPECT_EQ(LoadIconA(module(), MAKEINTRESOURCE(128)), large);
}

// Icon data that claims more than it holds is refused as invalid data; nothing is read past
// the resource (ASan) and no icon without pixels is ever made for DrawIconEx to read.
TEST_F(ResourceTest, IconGroupsAndImagesThatClaimMoreThanTheyHoldFail) {
  std::vector<uint8_t> flatHeader(40, 0);  // 40-byte header, height 1: no row for colour or mask
  flatHeader[0] = 40;
  flatHeader[4] = 1;
  flatHeader[8] = 1;
  flatHeader[12] = 1;
  flatHeader[14] = 32;
  std::vector<uint8_t> longGroup = IconGroup({{32, 1}});
  longGroup[4] = 2;  // two entries said, one there
  const struct {
    const char* what;
    std::vector<uint8_t> group, image;
  } cases[] = {
      {"a group header with a count and no entry", {0, 0, 1, 0, 1, 0}, IconImage(32, 0xFF0000)},
      {"a group with fewer entries than its count", longGroup, IconImage(32, 0xFF0000)},
      {"a group of four bytes", {0, 0, 1, 0}, IconImage(32, 0xFF0000)},
      {"an image of height 1 (half a row)", IconGroup({{32, 1}}), flatHeader},
  };
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 40, 40);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResImage img;
    // The group goes last, so that its end is the end of the block ASan watches.
    img.ordinal(3, 1, 0x0409, c.image).ordinal(14, 128, 0x0409, c.group);
    std::vector<uint8_t> exact(img.bytes().begin(),
                               img.bytes().end() - static_cast<std::ptrdiff_t>((4 - c.group.size() % 4) % 4));
    Win32rtRegisterResources(exact.data(), exact.size());
    SetLastError(0);
    HICON icon = static_cast<HICON>(LoadImageA(module(), MAKEINTRESOURCE(128), IMAGE_ICON, 32, 32, 0));
    EXPECT_EQ(icon, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    EXPECT_FALSE(DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE));
    // The directory itself, handed to the lookup: still nothing from past its end.
    HRSRC group = FindResourceA(module(), MAKEINTRESOURCE(128), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    if (c.group.size() >= 6 && c.group[4] > 1) {
      EXPECT_EQ(LookupIconIdFromDirectoryEx(static_cast<PBYTE>(LockResource(LoadResource(module(), group))), TRUE, 32,
                                            32, 0),
                0);
    }
    Win32rtRegisterResources(nullptr, 0);
  }
  // The flat image straight from memory of its exact size.
  SetLastError(0);
  EXPECT_EQ(CreateIconFromResourceEx(flatHeader.data(), static_cast<DWORD>(flatHeader.size()), TRUE, 0x00030000, 0, 0,
                                     0),
            nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// A dialog of 32767 x 32767 dialog units is made, clamped to the largest window there can be,
// and its pixels stop where the screen does: creating, painting and destroying it costs what a
// screenful costs, not the gigabytes its units would need.
TEST_F(ResourceTest, AHugeDialogIsClampedAndItsSurfaceBoundedByTheScreen) {
  TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_VISIBLE, 32767, 32767, "Huge");
  t.control(0x0082, "all of it", 5, 0, 0, 0, 32767, 32767);
  HWND dlg = CreateDialogIndirectParamA(module(), t.get(), nullptr, nullptr, 0);
  ASSERT_NE(dlg, nullptr);
  created_.push_back(dlg);
  Win32rtPumpMessages();
  RECT r{};
  GetWindowRect(dlg, &r);
  EXPECT_EQ(r.right - r.left, 32767);
  EXPECT_EQ(r.bottom - r.top, 32767);
  const SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  EXPECT_NE(Win32rtGetClientPixel(dlg, 5, 5), CLR_INVALID);
  EXPECT_EQ(Win32rtGetClientPixel(dlg, screen.cx + 10, 5), CLR_INVALID);
  EXPECT_EQ(Win32rtGetClientPixel(dlg, 5, screen.cy + 10), CLR_INVALID);
  EXPECT_TRUE(SetWindowPos(dlg, nullptr, 0, 0, 1 << 30, 1 << 30, SWP_NOMOVE | SWP_NOZORDER));
  GetWindowRect(dlg, &r);
  EXPECT_EQ(r.right - r.left, 32767);
  Win32rtPumpMessages();
}

// Every prefix of a valid image, and the image with each byte of its headers flipped, loads
// without reading outside it; whatever is found is wholly inside the image.
TEST_F(ResourceTest, TruncatedAndCorruptedImagesNeverReadOutside) {
  const ResImage img = SampleImage();
  const std::vector<uint8_t>& good = img.bytes();
  auto probe = [&](const std::vector<uint8_t>& bytes) {
    // A copy of exactly this size, so ASan sees any read past the end.
    auto* exact = new uint8_t[bytes.size() ? bytes.size() : 1];
    if (!bytes.empty()) std::memcpy(exact, bytes.data(), bytes.size());
    Win32rtRegisterResources(exact, bytes.size());
    char buf[64];
    LoadStringA(module(), 101, buf, sizeof buf);
    LoadStringA(module(), 102, buf, sizeof buf);
    for (LPCSTR type : {RT_DIALOG, RT_RCDATA, RT_STRING}) {
      for (WORD name : {3, 7, 200}) {
        HRSRC r = FindResourceA(module(), MAKEINTRESOURCE(name), type);
        if (!r) continue;
        const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(module(), r)));
        const DWORD size = SizeofResource(module(), r);
        EXPECT_GE(data, exact);
        EXPECT_LE(data + size, exact + bytes.size());
      }
    }
    if (HWND dlg = CreateDialogParamA(module(), MAKEINTRESOURCE(200), nullptr, nullptr, 0)) DestroyWindow(dlg);
    Win32rtRegisterResources(nullptr, 0);
    delete[] exact;
  };
  for (size_t cut = 0; cut <= good.size(); ++cut)
    probe(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)));
  for (size_t at = 0; at < good.size(); ++at) {
    for (uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x7F}}) {
      std::vector<uint8_t> bad = good;
      bad[at] = value;
      probe(bad);
    }
  }
}

}  // namespace
