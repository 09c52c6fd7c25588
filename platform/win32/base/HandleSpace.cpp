#include "base/HandleTable.h"

namespace win32 {

HandleSpace& detail::MakeHandleSpace() {
  // The first caller makes it, once, whichever thread that is.
  static HandleSpace* const space = [] {
    auto* made = new HandleSpace;
    handleSpace.store(made, std::memory_order_release);
    return made;
  }();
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

void HandleSpace::release(Slot& slot) {
  const uint32_t index = static_cast<uint32_t>(&slot - slots_.data());
  slot.object = nullptr;
  slot.owner = nullptr;
  slot.tag = 0;
  ++slot.generation;  // 16 bits: wraps after 65,536 reuses, the earliest a handle comes back
  free_.push_back(index);
}

}  // namespace win32
