// Typed handle tables: a handle is (type tag, generation, slot index) packed in 32 bits, so a
// handle of another type, a destroyed window's handle or a made-up value is recognised and
// refused instead of being followed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace win32 {

template <typename T, uint32_t Tag>
class HandleTable {
  static_assert(Tag > 0 && Tag < 16, "tags use the top four bits");

 public:
  // Stores `object` and returns its handle value (never 0).
  uint32_t add(std::unique_ptr<T> object) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      if (index > kIndexMask) return 0;
      slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.object = std::move(object);
    return (Tag << 28) | (uint32_t{slot.generation} << 16) | index;
  }

  T* find(uint32_t value) const {
    if ((value >> 28) != Tag) return nullptr;
    const uint32_t index = value & kIndexMask;
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    if (slot.generation != ((value >> 16) & kGenerationMask) || !slot.object) return nullptr;
    return slot.object.get();
  }

  // Frees the slot; the generation moves on so the old handle stays invalid.
  std::unique_ptr<T> remove(uint32_t value) {
    if (!find(value)) return nullptr;
    const uint32_t index = value & kIndexMask;
    Slot& slot = slots_[index];
    std::unique_ptr<T> object = std::move(slot.object);
    slot.generation = static_cast<uint16_t>((slot.generation + 1) & kGenerationMask);
    free_.push_back(index);
    return object;
  }

  size_t size() const { return slots_.size() - free_.size(); }

 private:
  static constexpr uint32_t kIndexMask = 0xFFFF;
  static constexpr uint32_t kGenerationMask = 0x0FFF;
  struct Slot {
    uint16_t generation = 1;
    std::unique_ptr<T> object;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

// Values that do not fit in 32 bits cannot be ours: they map to 0, which no table holds.
template <typename H>
inline uint32_t HandleValue(H handle) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
  return value > 0xFFFFFFFFu ? 0u : static_cast<uint32_t>(value);
}
template <typename H>
inline H MakeHandle(uint32_t value) {
  return reinterpret_cast<H>(static_cast<uintptr_t>(value));
}

}  // namespace win32
