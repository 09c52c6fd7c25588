// A string block: LoadString of every string in it, into buffers of several sizes.
#include <windows.h>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr WORD kRtString = 6;
  constexpr WORD kBlock = 7;  // strings 96 to 111, the program's own among them
  std::vector<uint32_t> image = fuzz::BuildImage({{kRtString, kBlock, 0x0409, std::vector<uint8_t>(data, data + size)}});
  const size_t exact = image.size() * 4 - ((4 - size % 4) % 4);
  fuzz::RegisterImage(std::move(image), exact);
  char text[300];
  for (int room : {1, 2, 9, 300})
    for (UINT id = (kBlock - 1) * 16; id < kBlock * 16; ++id) LoadStringA(GetModuleHandleA(nullptr), id, text, room);
  LoadStringA(GetModuleHandleA(nullptr), 0xFFFFFFFF, text, sizeof text);
  return 0;
}
