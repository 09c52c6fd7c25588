#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "AriaBridge.h"
#endif

#include "testsupport/Screenshot.h"

#ifdef WIN32RT_HAVE_ATSPI
#include "AtspiBridge.h"
#endif

namespace {

// One value of the version block's string table (StringFileInfo), as the resource compiler
// laid it out: nodes of { WORD length, WORD valueLength, WORD type, key in UTF-16, padding to
// 32 bits, value, padding, children }. Empty when the program has no such value.
std::string VersionString(const char* key) {
  HRSRC res = FindResourceA(NULL, MAKEINTRESOURCEA(1), RT_VERSION);
  HGLOBAL loaded = res != NULL ? LoadResource(NULL, res) : NULL;
  const auto* data = static_cast<const unsigned char*>(loaded != NULL ? LockResource(loaded) : NULL);
  const DWORD size = res != NULL ? SizeofResource(NULL, res) : 0;
  if (data == NULL) return {};

  auto word = [&](size_t at) -> unsigned { return at + 1 < size ? data[at] | (data[at + 1] << 8) : 0; };
  auto align = [](size_t at) { return (at + 3) & ~size_t{3}; };
  // The node's key as ASCII, and where its value starts.
  auto keyOf = [&](size_t at, size_t end, std::string* name) {
    size_t p = at + 6;
    name->clear();
    for (; p + 1 < end && word(p) != 0; p += 2) name->push_back(static_cast<char>(word(p) & 0x7F));
    return align(p + 2);
  };
  // Depth-first through the nodes in [at, end): the value of the first node named `key` below
  // a node named "StringFileInfo".
  std::string found;
  auto walk = [&](auto&& self, size_t at, size_t end, bool inStrings, int depth) -> void {
    while (found.empty() && depth < 8 && at + 6 <= end) {
      const size_t length = word(at);
      if (length < 6 || at + length > end) return;
      std::string name;
      const size_t value = keyOf(at, at + length, &name);
      const size_t valueWords = word(at + 2);
      if (inStrings && name == key && word(at + 4) == 1) {
        for (size_t p = value; p + 1 < at + length && p < value + 2 * valueWords && word(p) != 0; p += 2)
          found.push_back(static_cast<char>(word(p) & 0x7F));
        return;
      }
      const size_t valueBytes = word(at + 4) == 1 ? 2 * valueWords : valueWords;
      self(self, align(value + valueBytes), at + length, inStrings || name == "StringFileInfo", depth + 1);
      at = align(at + length);
    }
  };
  walk(walk, 0, size, false, 0);
  return found;
}

const char* BaseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash != NULL ? slash + 1 : path;
}

// As Linux programs do, --help and --version answer and end the program; the program itself
// takes no command line, so anything else is refused rather than silently ignored.
// Returns the exit code when the command line was answered here, -1 to start the program.
// (The page takes no command line, so the browser build never calls it.)
[[maybe_unused]] int AnswerCommandLine(int argc, char** argv) {
  if (argc < 2) return -1;
  const char* self = argc > 0 && argv[0] != NULL ? BaseName(argv[0]) : "program";
  const std::string product = VersionString("ProductName");
  const std::string version = VersionString("ProductVersion");
  if (std::strcmp(argv[1], "--version") == 0 && argc == 2) {
    std::printf("%s %s\n", product.empty() ? self : product.c_str(), version.c_str());
    const std::string copyright = VersionString("LegalCopyright");
    if (!copyright.empty()) std::printf("%s\n", copyright.c_str());
    return 0;
  }
  if (std::strcmp(argv[1], "--help") == 0 && argc == 2) {
    std::printf(
        "Usage: %s [--help | --version]\n"
        "Opens the window of %s; it takes no other arguments.\n"
        "\n"
        "Environment:\n"
        "  WIN32RT_BACKEND=sdl|headless   show a window (the default) or run on a screen in memory\n"
        "  WIN32RT_SCALE=1..4             enlarge the window by this factor (else the desktop's)\n"
        "  WIN32RT_SCREENSHOT=FILE.png    headless: save the screen once the window has painted\n"
        "  WIN32RT_CLOSE_AFTER_SCREENSHOT=1  then end the program\n"
        "  WIN32RT_SCREEN=WIDTHxHEIGHT    headless: the screen's size (1280x1024)\n"
        "\n"
        "Exit status: the program's own (0 when its window is closed normally); 1 when it cannot\n"
        "start (no display, an unknown backend); 2 for a wrong command line.\n",
        self, product.empty() ? self : product.c_str());
    return 0;
  }
  std::fprintf(stderr, "%s: unrecognised argument '%s'; try '%s --help'\n", self, argv[1], self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
#ifndef __EMSCRIPTEN__
  if (const int answered = AnswerCommandLine(argc, argv); answered >= 0) return answered;
#else
  (void)argc;
  (void)argv;
#endif
  win32::WatchForScreenshot();
#ifdef WIN32RT_HAVE_ATSPI
  win32::atspi::Start();
#endif
#ifdef __EMSCRIPTEN__
  win32::aria::Start();
#endif
  // The program takes no command line; Windows hands WinMain the text after the program name.
  char cmdline[] = "";
  const int code = WinMain(GetModuleHandleA(NULL), NULL, cmdline, SW_SHOWDEFAULT);
#ifdef __EMSCRIPTEN__
  // In a page, main's return after the stack was unwound for waiting ends nothing by itself;
  // the program's end must reach the page (Module.onExit) as an exit code does a shell.
  emscripten_force_exit(code);
#endif
  return code;
}
