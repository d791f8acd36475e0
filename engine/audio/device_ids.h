#pragma once
// The clips and voices an audio device handed out, by id. An id is a slot
// and the slot's generation: a freed slot is handed out again (a scene
// reload makes its voices anew, and slots that stayed for good grew the
// device by a slot per voice, megabytes over a long session), but under a
// new generation, so a stale id (a destroyed voice, a clip id from another
// device) finds nothing rather than someone else's slot, and a device can
// ignore it as the AudioDevice contract asks.
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace tt {

// A source cannot stand still, and OpenAL refuses a pitch of zero or below
// (keeping the old one): every device plays at least this.
inline constexpr float kMinVoicePitch = 0.01f;

template <class T>
class DeviceIds {
 public:
  // Slots in the low bits, generations above them; ids stay positive ints.
  static constexpr int kSlotBits = 20;
  static constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
  static constexpr uint32_t kGenerations = 1u << (31 - kSlotBits);

  int Add(T item) {
    uint32_t slot = 0;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    slots_[slot].item.emplace(std::move(item));
    return Id(slot, slots_[slot].generation);
  }
  // Null for an id never handed out or removed since.
  T* Find(int id) { return const_cast<T*>(std::as_const(*this).Find(id)); }
  const T* Find(int id) const {
    if (id < 0) return nullptr;
    const uint32_t slot = static_cast<uint32_t>(id) & kSlotMask;
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    if (!s.item || Id(slot, s.generation) != id) return nullptr;
    return &*s.item;
  }
  void Remove(int id) {
    if (Find(id) == nullptr) return;
    const uint32_t slot = static_cast<uint32_t>(id) & kSlotMask;
    Slot& s = slots_[slot];
    s.item.reset();
    s.generation = (s.generation + 1) % kGenerations;
    free_.push_back(slot);
  }
  template <class F>
  void ForEach(F&& f) {
    for (Slot& slot : slots_)
      if (slot.item) f(*slot.item);
  }
  // Slots ever made: the most held at once, not the most handed out.
  size_t SlotCount() const { return slots_.size(); }

 private:
  struct Slot {
    std::optional<T> item;
    uint32_t generation = 0;
  };
  static int Id(uint32_t slot, uint32_t generation) { return static_cast<int>((generation << kSlotBits) | slot); }

  std::deque<Slot> slots_;  // a deque: what Find gave stays put
  std::vector<uint32_t> free_;
};

}  // namespace tt
