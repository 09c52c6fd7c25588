#include "base/HandleTable.h"

namespace win32 {

HandleSpace& TheHandleSpace() {
  // Leaked on purpose: tables and objects are still released from static destructors and
  // atexit handlers, after this file's statics would be gone.
  static auto* space = new HandleSpace;
  return *space;
}

HandleBits HandleSpace::valueOf(uint32_t index) const {
  const uint32_t low = (uint32_t{slots_[index].generation} << kIndexBits) | index;
  // Sign-extended where a handle is wider than 32 bits, as Windows hands them out.
  return static_cast<HandleBits>(static_cast<intptr_t>(static_cast<int32_t>(low)));
}

HandleBits HandleSpace::take(void* object, const void* owner, unsigned tag) {
  uint32_t index;
  if (slots_.size() <= kSlotCount && free_.size() < kFreeBeforeReuse) {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  } else if (!free_.empty()) {
    index = free_.front();
    free_.pop_front();
  } else {
    return 0;
  }
  Slot& slot = slots_[index];
  slot.object = object;
  slot.owner = owner;
  slot.tag = static_cast<uint8_t>(tag);
  return valueOf(index);
}

HandleSpace::Slot* HandleSpace::find(HandleBits value, const void* owner) {
  if constexpr (sizeof(HandleBits) > 4) {
    // The 32 bits of a handle, zero- or sign-extended; anything else in the upper half is junk.
    const HandleBits high = value >> 16 >> 16;
    const bool zeroExtended = high == 0;
    const bool signExtended = high == (~HandleBits{0} >> 16 >> 16) && (value & 0x80000000u);
    if (!zeroExtended && !signExtended) return nullptr;
  }
  const uint32_t low = static_cast<uint32_t>(value);
  const uint32_t index = low & kIndexMask;
  if (index == 0 || index >= slots_.size()) return nullptr;
  Slot& slot = slots_[index];
  if (!owner || slot.owner != owner || slot.generation != (low >> kIndexBits)) return nullptr;
  return &slot;
}

void HandleSpace::release(Slot& slot) {
  const uint32_t index = static_cast<uint32_t>(&slot - slots_.data());
  slot.object = nullptr;
  slot.owner = nullptr;
  slot.tag = 0;
  ++slot.generation;  // 16 bits: wraps after 65,536 reuses, the earliest a handle comes back
  free_.push_back(index);
}

}  // namespace win32
