// A dialog template, as RT_DIALOG resource beside the program's own resources, created with
// CreateDialogIndirectParam, painted, given the keyboard and destroyed.
#include <windows.h>
#include <commctrl.h>

#include "FuzzSupport.h"

namespace {

constexpr WORD kRtDialog = 5;
constexpr WORD kFuzzed = 999;

INT_PTR CALLBACK DialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ProgramResources();
  InitCommonControls();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<fuzz::Resource> resources = fuzz::ProgramResources();
  resources.push_back({kRtDialog, kFuzzed, 0x0409, std::vector<uint8_t>(data, data + size)});
  std::vector<uint32_t> image = fuzz::BuildImage(resources);
  // The fuzzed template comes last: the image ends with its data, so any read past it is
  // outside the block.
  const size_t exact = image.size() * 4 - ((4 - size % 4) % 4);
  fuzz::RegisterImage(std::move(image), exact);
  DWORD length = 0;
  const uint8_t* t = fuzz::LockedResource(kRtDialog, kFuzzed, &length);
  if (!t) return 0;
  HWND dlg = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(t), nullptr,
                                        DialogProc, 0);
  if (!dlg) return 0;
  ShowWindow(dlg, SW_SHOW);
  UpdateWindow(dlg);
  MSG msg{dlg, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  IsDialogMessageA(dlg, &msg);
  fuzz::Pump();
  DestroyWindow(dlg);
  fuzz::Pump();
  return 0;
}
