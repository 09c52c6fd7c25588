// The handle tables of the platform: windows, menus, icons, resources, global memory and GDI
// objects all live in tables of this kind, and all of them draw their slots from one handle space
// of the process, so a handle of one table never names an object in another.
//
// A handle value has 32 significant bits on every host, as on 64-bit Windows, where programs
// keep handles in a LONG or a DWORD (SetWindowLong with a HWND, 32/64-bit interop): 16 bits of
// slot index and 16 of the slot's generation. The type lives in the slot, not in the value. On a
// 64-bit host a value with bit 31 set is handed out sign-extended, as Windows does, and both the
// sign- and the zero-extended form of it are understood.
//
// A stale handle stays dead for long: a freed slot is taken again only once thousands of others
// wait behind it (kFreeBeforeReuse), or when no never-used slot is left, always the slot freed
// longest ago; and a handle comes back only after 65,536 reuses of its slot. (A program that
// makes and deletes objects by the thousand per second, as every repaint does, so keeps a small
// table instead of growing it to every slot there is.)
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace win32 {

// A handle's value, as wide as the handle.
using HandleBits = uintptr_t;

// One set of tags for all tables. GDI objects are tagged with their OBJ_* type (1 to 13).
namespace handle_tag {
constexpr unsigned kWindow = 16;
constexpr unsigned kMenu = 17;
constexpr unsigned kIcon = 18;
constexpr unsigned kResource = 19;
constexpr unsigned kGlobalMemory = 20;
constexpr unsigned kWinEventHook = 21;
}  // namespace handle_tag

// The slots every table shares. One per process; never destroyed, so objects released from
// static destructors still find it.
class HandleSpace {
 public:
  static constexpr unsigned kIndexBits = 16;
  static constexpr unsigned kGenerationBits = 16;
  static constexpr uint32_t kIndexMask = (uint32_t{1} << kIndexBits) - 1;
  // Index 0 is never used, so that no handle is 0.
  static constexpr size_t kSlotCount = (size_t{1} << kIndexBits) - 1;
  // Freed slots waiting before the oldest of them is taken again rather than a never-used one.
  static constexpr size_t kFreeBeforeReuse = 4096;

  struct Slot {
    void* object = nullptr;
    const void* owner = nullptr;  // the table holding the object; nullptr while free
    uint16_t generation = 1;
    uint8_t tag = 0;
  };

  // Takes a slot for `object`; 0 when every slot is in use.
  HandleBits take(void* object, const void* owner, unsigned tag);
  // The slot a value names, if it is in use and belongs to `owner`. Inline: every call that
  // takes a handle makes one or more.
  Slot* find(HandleBits value, const void* owner) {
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
  // Frees a slot found by find(); its generation moves on.
  void release(Slot& slot);
  // Calls f(value, slot) for every slot of `owner`, in slot order.
  template <class F>
  void forEachOf(const void* owner, F&& f) {
    for (size_t i = 1; i < slots_.size(); ++i)
      if (slots_[i].owner == owner) f(valueOf(static_cast<uint32_t>(i)), slots_[i]);
  }

  HandleBits valueOf(uint32_t index) const;
  // Slots ever handed out (live or freed), slot 0 included: how far the space has grown.
  size_t grown() const { return slots_.size(); }

 private:
  // Freed slots, oldest first: a ring that grows as the list does and then stays, where a deque
  // would take and give back a block of memory for every hundred-odd objects deleted.
  class FreeSlots {
   public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint32_t front() const { return ring_[head_]; }
    void pop_front() {
      head_ = head_ + 1 == ring_.size() ? 0 : head_ + 1;
      --size_;
    }
    void push_back(uint32_t index) {
      if (size_ == ring_.size()) {
        std::vector<uint32_t> grown(ring_.empty() ? 256 : ring_.size() * 2);
        for (size_t i = 0; i < size_; ++i) grown[i] = ring_[(head_ + i) % ring_.size()];
        ring_.swap(grown);
        head_ = 0;
      }
      ring_[(head_ + size_) % ring_.size()] = index;
      ++size_;
    }

   private:
    std::vector<uint32_t> ring_;
    size_t head_ = 0, size_ = 0;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 stays unused
  FreeSlots free_;
};

namespace detail {
// Made on the first call, leaked on purpose: tables and objects are still released from static
// destructors and atexit handlers, after any file's statics would be gone.
HandleSpace& MakeHandleSpace();
// The space once made: every handle lookup reads this pointer and nothing else before the slot.
inline constinit std::atomic<HandleSpace*> handleSpace{nullptr};
}  // namespace detail

inline HandleSpace& TheHandleSpace() {
  HandleSpace* space = detail::handleSpace.load(std::memory_order_acquire);
  return space ? *space : detail::MakeHandleSpace();
}

template <typename T>
class HandleTable {
 public:
  static constexpr unsigned kIndexBits = HandleSpace::kIndexBits;
  static constexpr unsigned kGenerationBits = HandleSpace::kGenerationBits;
  static constexpr size_t kSlotCount = HandleSpace::kSlotCount;

  constexpr HandleTable() = default;
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;
  ~HandleTable() {
    TheHandleSpace().forEachOf(this, [](HandleBits, HandleSpace::Slot& slot) {
      std::unique_ptr<T> dying(static_cast<T*>(slot.object));
      TheHandleSpace().release(slot);
    });
  }

  // Stores `object` under `tag` (1 to 31) and returns its handle value; 0 when every slot is
  // taken (the object is then destroyed).
  HandleBits add(std::unique_ptr<T> object, unsigned tag) {
    if (!object || tag == 0 || tag >= 32) return 0;
    const HandleBits value = TheHandleSpace().take(object.get(), this, tag);
    if (!value) return 0;
    object.release();
    ++live_;
    return value;
  }

  T* find(HandleBits value) const {
    HandleSpace::Slot* slot = TheHandleSpace().find(value, this);
    return slot ? static_cast<T*>(slot->object) : nullptr;
  }

  // Takes the object out of the table; its handle stays invalid from now on.
  std::unique_ptr<T> remove(HandleBits value) {
    HandleSpace::Slot* slot = TheHandleSpace().find(value, this);
    if (!slot) return nullptr;
    std::unique_ptr<T> object(static_cast<T*>(slot->object));
    TheHandleSpace().release(*slot);
    --live_;
    return object;
  }

  size_t size() const { return live_; }

  // Calls f(value, object) for every live object, in slot order.
  template <class F>
  void forEach(F&& f) const {
    TheHandleSpace().forEachOf(this, [&](HandleBits value, HandleSpace::Slot& slot) {
      f(value, static_cast<T*>(slot.object));
    });
  }

 private:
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
