// The one handle table of the platform: windows, menus, icons, resources and GDI objects all live
// in tables of this kind. A handle value packs the slot index, a type tag and the slot's
// generation, so a handle of another type, a destroyed object's handle or a made-up value is
// recognised and refused instead of being followed.
//
// A stale handle never comes back to life: the generation takes every bit the handle value has
// left (43 on a 64-bit host), freed slots are reused oldest first, so a slot's generation moves
// on only when all the other free slots have been used, and a slot whose generation is spent is
// retired instead of starting again at 1. Only when every slot is taken or retired does the
// oldest retired slot start again: on a 64-bit host that is never, on a 32-bit one (the browser,
// 11 generation bits) after some 134 million objects, where refusing every new object from then
// on would stop the program painting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace win32 {

// A handle's value, as wide as the handle.
using HandleBits = uintptr_t;

// One set of tags for all tables, so that a handle from one table never names an object in
// another. GDI objects are tagged with their OBJ_* type (1 to 13).
namespace handle_tag {
constexpr unsigned kWindow = 16;
constexpr unsigned kMenu = 17;
constexpr unsigned kIcon = 18;
constexpr unsigned kResource = 19;
constexpr unsigned kGlobalMemory = 20;
constexpr unsigned kWinEventHook = 21;
}  // namespace handle_tag

// GenerationBits is narrower only where a test wants to see a slot's generations run out.
template <typename T, unsigned GenerationBits = sizeof(HandleBits) * 8 - 16 - 5>
class HandleTable {
 public:
  static constexpr unsigned kIndexBits = 16;
  static constexpr unsigned kTagBits = 5;
  static constexpr unsigned kGenerationBits = GenerationBits;
  static_assert(kIndexBits + kTagBits + kGenerationBits <= sizeof(HandleBits) * 8);
  static constexpr HandleBits kLastGeneration = (HandleBits{1} << kGenerationBits) - 1;
  static constexpr size_t kSlotCount = size_t{1} << kIndexBits;

  // Stores `object` under `tag` (1 to 31) and returns its handle value; 0 when every slot is
  // taken (the object is then destroyed).
  HandleBits add(std::unique_ptr<T> object, unsigned tag) {
    if (!object || tag == 0 || tag >= (1u << kTagBits)) return 0;
    uint32_t index;
    if (!free_.empty()) {
      index = free_.front();
      free_.pop_front();
    } else if (slots_.size() < kSlotCount) {
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    } else if (!retired_.empty()) {
      index = retired_.front();
      retired_.pop_front();
      slots_[index].generation = 1;
    } else {
      return 0;
    }
    Slot& slot = slots_[index];
    slot.object = std::move(object);
    slot.tag = tag;
    ++live_;
    return valueOf(index);
  }

  T* find(HandleBits value) const {
    const Slot* slot = slotOf(value);
    return slot ? slot->object.get() : nullptr;
  }

  // Takes the object out of the table; its handle stays invalid from now on.
  std::unique_ptr<T> remove(HandleBits value) {
    if (!slotOf(value)) return nullptr;
    const uint32_t index = static_cast<uint32_t>(value & kIndexMask);
    Slot& slot = slots_[index];
    std::unique_ptr<T> object = std::move(slot.object);
    --live_;
    if (slot.generation < kLastGeneration) {
      ++slot.generation;
      free_.push_back(index);
    } else {
      retired_.push_back(index);
    }
    return object;
  }

  size_t size() const { return live_; }

  // Calls f(value, object) for every live object, in slot order.
  template <class F>
  void forEach(F&& f) const {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].object) f(valueOf(static_cast<uint32_t>(i)), slots_[i].object.get());
  }

 private:
  static constexpr HandleBits kIndexMask = (HandleBits{1} << kIndexBits) - 1;
  static constexpr HandleBits kTagMask = (HandleBits{1} << kTagBits) - 1;

  struct Slot {
    std::unique_ptr<T> object;
    HandleBits generation = 1;
    unsigned tag = 0;
  };

  HandleBits valueOf(uint32_t index) const {
    const Slot& slot = slots_[index];
    return (slot.generation << (kIndexBits + kTagBits)) | (HandleBits{slot.tag} << kIndexBits) | index;
  }

  const Slot* slotOf(HandleBits value) const {
    const size_t index = value & kIndexMask;
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    if (!slot.object || ((value >> kIndexBits) & kTagMask) != slot.tag ||
        (value >> (kIndexBits + kTagBits)) != slot.generation)
      return nullptr;
    return &slot;
  }

  std::vector<Slot> slots_;
  std::deque<uint32_t> free_;     // oldest first
  std::deque<uint32_t> retired_;  // generations spent, oldest first
  size_t live_ = 0;
};

template <typename H>
inline HandleBits HandleValue(H handle) {
  return reinterpret_cast<HandleBits>(handle);
}
template <typename H>
inline H ToHandle(HandleBits value) {
  return reinterpret_cast<H>(value);
}

}  // namespace win32
