// GlobalAlloc and its kin (kernel32): the clipboard's currency, and LocalAlloc's, which is the
// same heap under other names (the edit's text handle). Movable blocks are found through
// a generation-counted table, so a freed or made-up handle fails instead of being followed; a
// fixed block's handle is its address, as documented, looked up the same way.
#include "kernel/GlobalMemory.h"

#include <map>
#include <memory>
#include <vector>

#include "base/HandleTable.h"

namespace win32 {

namespace {

struct Block {
  std::vector<unsigned char> bytes;  // never empty, so even a 0-byte block has an address
  size_t size = 0;
  unsigned locks = 0;
  bool fixed = false;
  HandleBits handle = 0;
};

HandleTable<Block>& Blocks() {
  static auto* table = new HandleTable<Block>;
  return *table;
}

// Fixed blocks by address.
std::map<const void*, HandleBits>& FixedBlocks() {
  static auto* blocks = new std::map<const void*, HandleBits>;
  return *blocks;
}

Block* Find(HGLOBAL mem) {
  if (!mem) return nullptr;
  auto fixed = FixedBlocks().find(mem);
  if (fixed != FixedBlocks().end()) return Blocks().find(fixed->second);
  Block* b = Blocks().find(HandleValue(mem));
  return b && !b->fixed ? b : nullptr;
}

// Far more than any clipboard text; a size beyond it is a caller's arithmetic gone wrong.
constexpr SIZE_T kLargest = SIZE_T{1} << 30;

}  // namespace

unsigned char* GlobalBytes(HGLOBAL mem, size_t* size) {
  Block* b = Find(mem);
  if (!b) return nullptr;
  if (size) *size = b->size;
  return b->bytes.data();
}

}  // namespace win32

using namespace win32;

HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
  if (uFlags & ~static_cast<UINT>(GMEM_MOVEABLE | GMEM_ZEROINIT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (dwBytes > kLargest) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto block = std::make_unique<Block>();
  // Always zeroed: what a caller forgot to write never shows another block's old bytes.
  block->bytes.assign(dwBytes ? dwBytes : 1, 0);
  block->size = dwBytes;
  block->fixed = !(uFlags & GMEM_MOVEABLE);
  Block* raw = block.get();
  const HandleBits handle = Blocks().add(std::move(block), handle_tag::kGlobalMemory);
  if (!handle) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  raw->handle = handle;
  if (raw->fixed) {
    FixedBlocks()[raw->bytes.data()] = handle;
    return raw->bytes.data();
  }
  return ToHandle<HGLOBAL>(handle);
}

HGLOBAL WINAPI GlobalFree(HGLOBAL hMem) {
  if (!hMem) return nullptr;  // documented as harmless
  Block* b = Find(hMem);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return hMem;
  }
  if (b->fixed) FixedBlocks().erase(b->bytes.data());
  Blocks().remove(b->handle);
  return nullptr;
}

LPVOID WINAPI GlobalLock(HGLOBAL hMem) {
  Block* b = Find(hMem);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!b->fixed) ++b->locks;
  return b->bytes.data();
}

BOOL WINAPI GlobalUnlock(HGLOBAL hMem) {
  Block* b = Find(hMem);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // A fixed block has no lock count: unlocking it answers TRUE, as documented.
  if (b->fixed) return TRUE;
  if (b->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  --b->locks;
  SetLastError(NO_ERROR);
  return b->locks > 0;
}

SIZE_T WINAPI GlobalSize(HGLOBAL hMem) {
  Block* b = Find(hMem);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return b->size;
}

HLOCAL WINAPI LocalAlloc(UINT uFlags, SIZE_T uBytes) { return GlobalAlloc(uFlags, uBytes); }
HLOCAL WINAPI LocalFree(HLOCAL hMem) { return GlobalFree(hMem); }
LPVOID WINAPI LocalLock(HLOCAL hMem) { return GlobalLock(hMem); }
BOOL WINAPI LocalUnlock(HLOCAL hMem) { return GlobalUnlock(hMem); }
SIZE_T WINAPI LocalSize(HLOCAL hMem) { return GlobalSize(hMem); }
