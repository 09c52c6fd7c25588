// The whole .res image: registered as the program's resources, then every dialog, string
// block and icon in it used as the program would use it.
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "resources/ResourceImage.h"

namespace {

// TRUE for WM_INITDIALOG lets the dialog manager set the focus; FALSE leaves every other message
// to its default handling.
INT_PTR CALLBACK DialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// The entry's bytes serve as the template directly, without a lookup by name. Pumping before and
// after DestroyWindow dispatches what creation and destruction have posted.
void UseDialog(const win32::ResourceEntry& e) {
  const auto* t = reinterpret_cast<LPCDLGTEMPLATEA>(e.data);
  HWND dlg = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t, nullptr, DialogProc, 0);
  if (!dlg) return;
  fuzz::Pump();
  DestroyWindow(dlg);
  fuzz::Pump();
}

void UseStrings(WORD block) {
  char text[300];
  // A string block holds 16 consecutive ids: block 7 covers 96 to 111. Block 0 wraps in unsigned
  // arithmetic and asks for ids from 0xFFFFFFF0 up.
  for (UINT i = 0; i < 16; ++i) LoadStringA(GetModuleHandleA(nullptr), (block - 1u) * 16u + i, text, sizeof text);
}

void UseIconGroup(LPCSTR name) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 40, 40);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (int size : {0, 16, 32}) {
    HICON icon = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON, size, size, size ? 0 : LR_DEFAULTSIZE));
    if (!icon) continue;
    DrawIconEx(dc, 2, 2, icon, 0, 0, 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
  }
  // LoadIcon returns a shared icon, which must not be destroyed, unlike those LoadImage makes
  // above without LR_SHARED.
  if (HICON shared = LoadIconA(GetModuleHandleA(nullptr), name)) DrawIcon(dc, 0, 0, shared);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ProgramResources();
  InitCommonControls();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Rounded up to whole words: 5 input bytes take 2 words, of which only the first 5 bytes are
  // registered.
  std::vector<uint32_t> image((size + 3) / 4);
  if (size) std::memcpy(image.data(), data, size);
  // The exact size: the image's end is where reading must stop.
  fuzz::RegisterImage(std::move(image), size);
  const std::vector<win32::ResourceEntry> entries = win32::Resources().entries();
  for (const win32::ResourceEntry& e : entries) {
    if (!e.type.isOrdinal) continue;
    // A string name points into the entries vector, which outlives the loop.
    const LPCSTR name = e.name.isOrdinal ? MAKEINTRESOURCE(e.name.ordinal) : e.name.name.c_str();
    switch (e.type.ordinal) {
      case 5: UseDialog(e); break;  // RT_DIALOG
      // The string ids are computed from the block number, so a block named by a string is passed
      // over.
      case 6: if (e.name.isOrdinal) UseStrings(e.name.ordinal); break;  // RT_STRING
      case 14: UseIconGroup(name); break;  // RT_GROUP_ICON
      case 3:  // RT_ICON
        if (HICON icon = CreateIconFromResourceEx(const_cast<PBYTE>(e.data), e.size, TRUE, 0x00030000, 0, 0, 0))
          DestroyIcon(icon);
        break;
      default: break;
    }
  }
  return 0;
}
