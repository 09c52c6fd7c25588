// Resources compiled into the program (ResourceTest.rc): lookups by ordinal, by name and by
// language, strings copied as far as they fit, dialogs made from their template. The reader's
// handling of malformed images is tests/win32/internal/user/ResourceTest.cpp.
#include "UserTestSupport.h"

#include <cstring>

namespace {

// Exercises the resource calls against the running program's own module: FindResourceExA by
// ordinal, text and language, LoadStringA into buffers of two sizes, and CreateDialogParamA from a
// stored template. module() gives every call the handle of the executable, so the ids, bytes and
// texts expected here must agree with what is compiled into it. Each test stands alone, and
// failures are told apart by the last error, not just by a null or zero result.
class ResourceTest : public UserTest {
 protected:
  HMODULE module() const { return GetModuleHandleA(nullptr); }
};

TEST_F(ResourceTest, LookupsByOrdinalNameAndLanguage) {
  const struct {
    const char* what;
    LPCSTR name, type;
    // 0 is the neutral language and accepts whichever one the resource has, so the German-only
    // data is found; a specific language that is absent gives its own error.
    WORD lang;
    DWORD error;                 // 0: found
    std::vector<uint8_t> bytes;  // what it holds, when that is known
  } cases[] = {
      {"a dialog by ordinal", MAKEINTRESOURCEA(200), MAKEINTRESOURCEA(5), 0, 0, {}},
      {"the same by its number as text", "#200", MAKEINTRESOURCEA(5), 0, 0, {}},
      {"data in German only, any language", MAKEINTRESOURCEA(3), MAKEINTRESOURCEA(10), 0, 0, {1, 2, 3}},
      {"the same in German",
       MAKEINTRESOURCEA(3),
       MAKEINTRESOURCEA(10),
       MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN),
       0,
       {1, 2, 3}},
      {"the same in English",
       MAKEINTRESOURCEA(3),
       MAKEINTRESOURCEA(10),
       MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
       ERROR_RESOURCE_LANG_NOT_FOUND,
       {}},
      {"a type by name", MAKEINTRESOURCEA(9), "CUSTOM", 0, 0, {'*'}},
      {"a type's name in any case", MAKEINTRESOURCEA(9), "Custom", 0, 0, {'*'}},
      {"a name the type lacks", MAKEINTRESOURCEA(201), MAKEINTRESOURCEA(5), 0, ERROR_RESOURCE_NAME_NOT_FOUND, {}},
      {"a type the program lacks", MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(3), 0, ERROR_RESOURCE_TYPE_NOT_FOUND, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(0);
    // FindResourceExA takes the type before the name, the reverse of the order in the table.
    HRSRC r = FindResourceExA(module(), c.type, c.name, c.lang);
    if (c.error) {
      EXPECT_EQ(r, nullptr);
      EXPECT_EQ(GetLastError(), c.error);
      continue;
    }
    ASSERT_NE(r, nullptr);
    const DWORD size = SizeofResource(module(), r);
    const auto* p = static_cast<const uint8_t*>(LockResource(LoadResource(module(), r)));
    ASSERT_NE(p, nullptr);
    // An empty list means the contents are not pinned down, only that there are some.
    if (c.bytes.empty()) {
      EXPECT_GT(size, 0u);
    } else {
      EXPECT_EQ(std::vector<uint8_t>(p, p + size), c.bytes);
    }
  }
}

TEST_F(ResourceTest, LoadStringCopiesWhatFitsAndFailsForMissingStrings) {
  char buf[64];
  EXPECT_EQ(LoadStringA(module(), 101, buf, sizeof buf), 16);
  EXPECT_STREQ(buf, "&About Varnel...");
  char small[5];
  // Five bytes hold four characters and the terminator; the result counts the characters copied,
  // not the full 16.
  EXPECT_EQ(LoadStringA(module(), 101, small, sizeof small), 4);
  EXPECT_STREQ(small, "&Abo");
  EXPECT_EQ(LoadStringA(module(), 102, buf, sizeof buf), 1);
  // Strings are stored in blocks of 16 ids: 100 / 16 = 6, so 96 to 111 share a block, and 100 is
  // empty beside 101 and 102.
  EXPECT_EQ(LoadStringA(module(), 100, buf, sizeof buf), 0);  // an empty slot in the block
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(LoadStringA(module(), 5000, buf, sizeof buf), 0);  // no such block
}

TEST_F(ResourceTest, DialogsComeFromTheirResource) {
  HWND dlg = CreateDialogParamA(module(), MAKEINTRESOURCEA(200), nullptr, nullptr, 0);
  ASSERT_NE(dlg, nullptr);
  created_.push_back(dlg);
  char title[32];
  GetWindowTextA(dlg, title, sizeof title);
  EXPECT_STREQ(title, "From resources");
  HWND ok = GetDlgItem(dlg, IDOK);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(GetWindowLongA(ok, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  SetLastError(0);
  EXPECT_EQ(CreateDialogParamA(module(), MAKEINTRESOURCEA(999), nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

}  // namespace
