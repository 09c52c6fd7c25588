// An icon group and an icon image. The input is a 16-bit length, the group directory of that
// many bytes and the image. The group goes in as RT_GROUP_ICON 128 and the image as RT_ICON 1
// to 6 (the ids the program's own group names), beside each other in one image: LoadImage
// picks from the group (LookupIconIdFromDirectoryEx) and decodes (CreateIconFromResourceEx);
// DrawIconEx draws the result at its own size, scaled, off the edges and huge.
#include <windows.h>

#include <climits>

#include "FuzzSupport.h"

namespace {

constexpr WORD kRtIcon = 3, kRtGroupIcon = 14, kGroup = 128;

void Draw(HICON icon) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 48, 48);
  HGDIOBJ old = SelectObject(dc, bitmap);
  DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
  DrawIconEx(dc, 4, 4, icon, 0, 0, 0, GetSysColorBrush(COLOR_BTNFACE), DI_NORMAL | DI_DEFAULTSIZE);
  DrawIconEx(dc, -7, 30, icon, 21, 13, 0, nullptr, DI_IMAGE);
  DrawIconEx(dc, INT_MIN, INT_MAX, icon, INT_MAX, INT_MAX, 0, nullptr, DI_NORMAL);
  DrawIconEx(dc, -1000, -1000, icon, 100000, 100000, 0, nullptr, DI_NORMAL);
  DrawIcon(dc, 10, 10, icon);
  ICONINFO info{};
  if (GetIconInfo(icon, &info)) {
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t groupSize = static_cast<size_t>(data[0] | (data[1] << 8));
  if (groupSize > size - 2) groupSize = size - 2;
  const std::vector<uint8_t> group(data + 2, data + 2 + groupSize);
  const std::vector<uint8_t> picture(data + 2 + groupSize, data + size);

  std::vector<fuzz::Resource> resources;
  for (WORD id = 1; id <= 6; ++id) resources.push_back({kRtIcon, id, 0x0409, picture});
  // The group last, so that a directory read past its end leaves the block.
  resources.push_back({kRtGroupIcon, kGroup, 0x0409, group});
  std::vector<uint32_t> image = fuzz::BuildImage(resources);
  const size_t exact = image.size() * 4 - ((4 - groupSize % 4) % 4);
  fuzz::RegisterImage(std::move(image), exact);

  for (int cx : {0, 16, 32, 48}) {
    HICON icon = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(kGroup), IMAGE_ICON, cx, cx, cx ? 0 : LR_DEFAULTSIZE));
    if (!icon) continue;
    Draw(icon);
    DestroyIcon(icon);
  }
  DWORD length = 0;
  if (const uint8_t* dir = fuzz::LockedResource(kRtGroupIcon, kGroup, &length))
    LookupIconIdFromDirectoryEx(const_cast<PBYTE>(dir), TRUE, 0, 0, LR_DEFAULTCOLOR);
  // The image alone, as an icon and as a cursor, from a block of its exact size.
  std::vector<uint8_t> alone(picture);
  for (BOOL isIcon : {TRUE, FALSE}) {
    HICON icon = CreateIconFromResourceEx(alone.empty() ? nullptr : alone.data(), static_cast<DWORD>(alone.size()),
                                          isIcon, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
    if (!icon) continue;
    Draw(icon);
    DestroyIcon(icon);
  }
  return 0;
}
