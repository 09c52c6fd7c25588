// FindResource and friends over the registered image, and LoadString.
#include <windows.h>
#include <win32rt_resources.h>

#include <cstring>
#include <memory>
#include <vector>

#include "base/HandleTable.h"
#include "resources/ResourceImage.h"

using namespace win32;

namespace {

// One HRSRC per entry, made when FindResource first names it. Registering another image
// removes them all, so a handle into the old image fails instead of naming a new entry.
HandleTable<size_t>& ResourceHandles() {
  // Never destroyed, so it stays usable while other statics are torn down at exit.
  static auto* table = new HandleTable<size_t>;
  return *table;
}

// Runs parallel to the image's entries by index; 0 marks an entry that has no handle yet.
std::vector<HandleBits>& HandleOfEntry() {
  static auto* handles = new std::vector<HandleBits>;
  return *handles;
}

// Asking twice for the same entry gives the same handle, since the first one is kept in
// HandleOfEntry. The vector grows only as far as the highest index asked for.
HRSRC ToHandle(size_t index) {
  auto& handles = HandleOfEntry();
  if (index >= handles.size()) handles.resize(index + 1, 0);
  if (!handles[index]) handles[index] = ResourceHandles().add(std::make_unique<size_t>(index), handle_tag::kResource);
  return win32::ToHandle<HRSRC>(handles[index]);
}

// Goes from handle to index to entry, and gives null when either lookup fails. The entry pointer
// must not be kept across a new registration, which rebuilds the list.
const ResourceEntry* FromHandle(HRSRC h) {
  const size_t* index = ResourceHandles().find(HandleValue(h));
  return index ? Resources().at(*index) : nullptr;
}

bool IsMainModule(HMODULE m) { return !m || m == GetModuleHandleA(nullptr); }

}  // namespace

// The handles must go before the load, while HandleOfEntry still lists them. The image is not
// copied, so the caller must keep its bytes alive and unchanged while resources are in use.
void Win32rtRegisterResources(const void* res, size_t size) {
  for (HandleBits h : HandleOfEntry())
    if (h) ResourceHandles().remove(h);
  HandleOfEntry().clear();
  Resources().load(res, size);
}

HRSRC WINAPI FindResourceExA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage) {
  if (!IsMainModule(hModule)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  if (!lpType || !lpName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const ResourceId type = ResourceId::fromApi(lpType), name = ResourceId::fromApi(lpName);
  const auto& all = Resources().entries();
  // One pass over the entries records how far the match got, so that a failure can report whether
  // the type, the name or just the language is missing.
  bool typeSeen = false, nameSeen = false;
  for (const auto& e : all) {
    if (e.type == type) {
      typeSeen = true;
      if (e.name == name) nameSeen = true;
    }
  }
  if (!typeSeen) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  if (!nameSeen) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // Language 0 means no preference and uses the fallback order of the two-argument find; another
  // value must match exactly.
  auto index = wLanguage == 0 ? Resources().find(type, name) : Resources().find(type, name, wLanguage);
  if (!index) {
    SetLastError(ERROR_RESOURCE_LANG_NOT_FOUND);
    return nullptr;
  }
  return ToHandle(*index);
}

// The name and type arguments come in the opposite order to FindResourceExA, hence the swap.
HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
  return FindResourceExA(hModule, lpType, lpName, 0);
}

HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo) {
  const ResourceEntry* e = FromHandle(hResInfo);
  if (!IsMainModule(hModule) || !e) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Resource data is never moved: the handle is the address, as on Win32.
  return const_cast<uint8_t*>(e->data);
}

LPVOID WINAPI LockResource(HGLOBAL hResData) { return hResData; }

DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo) {
  const ResourceEntry* e = FromHandle(hResInfo);
  if (!IsMainModule(hModule) || !e) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return e->size;
}

// Returns the count of characters copied, without the terminator. Once the arguments pass, the
// buffer holds a terminated string even when the lookup fails.
int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
  if (!lpBuffer || cchBufferMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  lpBuffer[0] = '\0';
  // Strings live in blocks of sixteen: block id/16 + 1 holds string id at index id % 16.
  HRSRC res = FindResourceA(hInstance, MAKEINTRESOURCE((uID >> 4) + 1), RT_STRING);
  if (!res) return 0;
  const auto* p = static_cast<const uint8_t*>(LockResource(LoadResource(hInstance, res)));
  const size_t size = SizeofResource(hInstance, res);
  size_t pos = 0;
  // Strings in a block have no index, so the ones before must be stepped over by their length
  // words. Id 37 is in block 3 at index 5, so five are skipped.
  for (UINT i = 0; i < (uID & 15); ++i) {
    if (pos + 2 > size) return 0;
    const size_t len = static_cast<size_t>(p[pos] | (p[pos + 1] << 8));
    pos += 2;
    // Lengths count UTF-16 units of two bytes. Dividing the space left, rather than doubling len,
    // keeps pos within size for the next step.
    if (len > (size - pos) / 2) return 0;
    pos += 2 * len;
  }
  if (pos + 2 > size) return 0;
  const size_t len = static_cast<size_t>(p[pos] | (p[pos + 1] << 8));
  pos += 2;
  if (len > (size - pos) / 2) return 0;
  // Leaves room for the terminator: a string of 10 in a buffer of 5 is cut to 4. NarrowFromUtf16
  // gives one byte per unit, so n also measures the copy below.
  const size_t n = len < static_cast<size_t>(cchBufferMax - 1) ? len : static_cast<size_t>(cchBufferMax - 1);
  const std::string s = NarrowFromUtf16(p + pos, n);
  std::memcpy(lpBuffer, s.data(), n);
  lpBuffer[n] = '\0';
  // An empty slot in an existing block looks the same as an empty string, and is reported as a
  // missing name.
  if (len == 0) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return static_cast<int>(n);
}
