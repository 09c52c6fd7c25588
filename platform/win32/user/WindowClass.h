// Registered window classes. Names compare without case, as on Windows; a class stays alive
// while windows of it exist, even after UnregisterClass would have been refused.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

namespace win32 {

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON iconSmall = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  LPCSTR menuName = nullptr;
  std::string menuNameText;
  std::vector<uint8_t> extra;
};

class WindowClassRegistry {
 public:
  // Fails with ERROR_CLASS_ALREADY_EXISTS or ERROR_INVALID_PARAMETER; returns the atom.
  ATOM add(const WNDCLASSEXA& wc, ATOM fixedAtom = 0);
  // `name` is a string or an atom made with MAKEINTATOM.
  std::shared_ptr<WindowClass> find(LPCSTR name) const;
  bool remove(LPCSTR name);

 private:
  std::vector<std::shared_ptr<WindowClass>> classes_;
  ATOM nextAtom_ = 0xC000;
};

WindowClassRegistry& Classes();

// The dialog manager's class "#32770" (WC_DIALOG) and the standard and common control classes,
// registered once, before the first window is made.
void EnsureSystemClasses();

// A class by name or atom for a window or a program about to use it: a class that a system DLL
// registers when it is loaded (the common controls') is there even before the program loads it.
std::shared_ptr<WindowClass> FindClassForUse(LPCSTR name);

}  // namespace win32
