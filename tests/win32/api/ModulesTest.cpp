// The system modules as a program finds them: by name, their functions by exported name, and
// the common controls' classes once the DLL is loaded.
#include "ApiTestSupport.h"

namespace {

// Casts by way of void (*)(void), the signature compilers accept as a neutral step between
// unrelated function pointer types; a direct cast can draw a warning. F is deduced, so functions
// of differing signatures go through it, and the result is only compared with what GetProcAddress
// answers, not called.
template <typename F>
FARPROC AsProc(F* f) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)(void)>(f));
}

// The first test of the program (its file comes first): nothing has loaded comctl32 yet, unless
// the program imports it, as the Windows build does.
TEST(Modules, TheCommonControlsClassesAreThereBeforeTheProgramLoadsThem) {
  // With the DLL already in the process, the last expectation would hold whatever the class lookup
  // did, so there would be nothing to show.
  if (GetModuleHandleA("comctl32.dll")) GTEST_SKIP() << "comctl32 is loaded already";
  WNDCLASSA wc{};
  EXPECT_TRUE(GetClassInfoA(nullptr, PROGRESS_CLASSA, &wc));
  EXPECT_NE(GetModuleHandleA("comctl32.dll"), nullptr) << "looking the class up loaded the DLL";
}

// A row with `same` set must give the handle that the plain name gives; a row without it must give
// no handle and ERROR_MOD_NOT_FOUND.
TEST(Modules, SystemModulesAreFoundByTheirNames) {
  struct Case {
    const char* name;
    const char* same;  // the module it names, nullptr: none
  };
  const Case cases[] = {
      {"user32.dll", "user32.dll"},
      {"USER32", "user32.dll"},
      {"user32", "user32.dll"},
      {"gdi32.dll", "gdi32.dll"},
      {"kernel32.dll", "kernel32.dll"},
      {"C:\\windows\\system32\\user32.dll", "user32.dll"},
      {"user32.", nullptr},  // a trailing dot means "no extension"
      {"nosuch.dll", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each row, so that an error left by the row before cannot pass for this one's.
    SetLastError(0);
    const HMODULE h = GetModuleHandleA(c.name);
    if (!c.same) {
      EXPECT_EQ(h, nullptr);
      EXPECT_EQ(GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
    } else {
      EXPECT_NE(h, nullptr);
      EXPECT_EQ(h, GetModuleHandleA(c.same));
    }
  }
  // The table alone would also pass if one handle stood for every module.
  EXPECT_NE(GetModuleHandleA("gdi32.dll"), GetModuleHandleA("user32.dll"));
}

// The handle is loaded twice here, under two spellings, and freed twice. LoadCommonControls loads
// the DLL once more and keeps that load, so after both frees the module is still there and its
// classes can still be looked up.
TEST(Modules, LoadingTheCommonControlsRegistersTheirClasses) {
  const HMODULE comctl = LoadLibraryA("comctl32.dll");
  ASSERT_NE(comctl, nullptr);
  EXPECT_EQ(GetModuleHandleA("comctl32.dll"), comctl);
  EXPECT_EQ(LoadLibraryA("COMCTL32"), comctl);
  WNDCLASSA wc{};
  EXPECT_TRUE(GetClassInfoA(nullptr, TRACKBAR_CLASSA, &wc));
  EXPECT_TRUE(GetClassInfoA(nullptr, PROGRESS_CLASSA, &wc));
  EXPECT_TRUE(apitest::LoadCommonControls());
  // Loads are counted; the module stays while the program uses it.
  EXPECT_TRUE(FreeLibrary(comctl));
  EXPECT_TRUE(FreeLibrary(comctl));
  EXPECT_NE(GetModuleHandleA("comctl32.dll"), nullptr);
  EXPECT_TRUE(GetClassInfoA(nullptr, TRACKBAR_CLASSA, &wc));
}

TEST(Modules, FunctionsAreFoundByTheirExportedNamesInTheirOwnModule) {
  struct Case {
    const char* module;
    const char* name;
    FARPROC expected;  // nullptr: not exported there
  };
  const Case cases[] = {
      {"user32.dll", "CreateWindowExA", AsProc(&CreateWindowExA)},
      {"user32.dll", "SetWinEventHook", AsProc(&SetWinEventHook)},
      {"user32.dll", "MsgWaitForMultipleObjects", AsProc(&MsgWaitForMultipleObjects)},
      {"user32.dll", "FillRect", AsProc(&FillRect)},
      {"gdi32.dll", "CreateSolidBrush", AsProc(&CreateSolidBrush)},
      {"kernel32.dll", "GetLastError", AsProc(&GetLastError)},
      {"kernel32.dll", "GetProcAddress", AsProc(&GetProcAddress)},
      {"comctl32.dll", "InitCommonControlsEx", AsProc(&InitCommonControlsEx)},
      {"user32.dll", "CreateSolidBrush", nullptr},  // a gdi32 function
      {"user32.dll", "createwindowexa", nullptr},   // names are matched exactly
      {"user32.dll", "CreateWindowEx", nullptr},    // the header's macro, no export
      {"gdi32.dll", "NoSuchFunction", nullptr},
  };
  // GetModuleHandleA finds a module only once it is loaded. Without this load the comctl32 row
  // could be handed a null module when the test runs alone.
  ASSERT_NE(LoadLibraryA("comctl32.dll"), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.module) + "!" + c.name);
    SetLastError(0);
    const FARPROC p = GetProcAddress(GetModuleHandleA(c.module), c.name);
    // The address found by name must be the very one the program itself refers to, not just any
    // non-null pointer.
    EXPECT_EQ(p, c.expected);
    if (!c.expected) {
      EXPECT_EQ(GetLastError(), DWORD{ERROR_PROC_NOT_FOUND});
    }
  }
}

TEST(Modules, BadArgumentsFailAsDocumented) {
  struct Case {
    const char* what;
    bool ok;
    DWORD error;
  };
  // Each helper clears the last error, makes one call and reads the error straight after it,
  // before anything else can overwrite it.
  auto lookup = [](HMODULE m, const char* n) {
    SetLastError(0);
    const bool ok = GetProcAddress(m, n) != nullptr;
    return Case{"", ok, GetLastError()};
  };
  auto load = [](const char* n) {
    SetLastError(0);
    const bool ok = LoadLibraryA(n) != nullptr;
    return Case{"", ok, GetLastError()};
  };
  auto free = [](HMODULE m) {
    SetLastError(0);
    const bool ok = FreeLibrary(m) != FALSE;
    return Case{"", ok, GetLastError()};
  };
  struct Row {
    const char* what;
    Case got;
    DWORD expected;
  };
  // The calls are made while this array is being filled, in row order; the loop below only
  // compares what they left.
  const Row rows[] = {
      {"the program exports nothing", lookup(nullptr, "GetProcAddress"), ERROR_PROC_NOT_FOUND},
      {"a module that is not there", lookup(reinterpret_cast<HMODULE>(0x12345), "CreateWindowExA"),
       ERROR_MOD_NOT_FOUND},
      {"loading a DLL that is not there", load("nosuch.dll"), ERROR_MOD_NOT_FOUND},
      {"loading no name", load(nullptr), ERROR_MOD_NOT_FOUND},
      {"loading an empty name", load(""), ERROR_MOD_NOT_FOUND},
      {"freeing no module", free(nullptr), ERROR_INVALID_HANDLE},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_FALSE(r.got.ok);
    EXPECT_EQ(r.got.error, r.expected);
  }
}

}  // namespace
