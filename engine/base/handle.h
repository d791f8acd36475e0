#pragma once
// Handles: every reference the game keeps to a scene object or component is a
// handle into one slot table. Destroying the target bumps the slot's
// generation, so every handle to it reads as empty at once, without the
// target's memory being touched again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace tt {

class Tracked;

namespace detail {
struct Slot {
  Tracked* target = nullptr;
  uint32_t generation = 1;
};

class SlotTable {
 public:
  static uint32_t Acquire(Tracked* target);
  static void Release(uint32_t index);
  static Tracked* Resolve(uint32_t index, uint32_t generation) {
    auto& s = slots();
    if (index == 0 || index >= s.size()) return nullptr;
    const Slot& slot = s[index];
    return slot.generation == generation ? slot.target : nullptr;
  }
  static uint32_t Generation(uint32_t index) { return slots()[index].generation; }
  static std::vector<Slot>& slots();
  static std::vector<uint32_t>& freeList();
};
}  // namespace detail

// Base of everything a handle can point at. Copying a Tracked gives the copy
// an identity of its own; identity is never copied.
class Tracked {
 public:
  Tracked() : slot_(detail::SlotTable::Acquire(this)), generation_(detail::SlotTable::Generation(slot_)) {}
  Tracked(const Tracked&) : Tracked() {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { Untrack(); }

  bool IsDestroyed() const { return slot_ == 0; }
  // How data files and dumps name this target: "Root/Child" for an object,
  // "Root/Child:Type" for a component. Lets the readers of references, which
  // sit below the scene, write one without knowing objects.
  virtual std::string DataPath() const { return "?"; }
  uint32_t SlotIndex() const { return slot_; }
  uint32_t SlotGeneration() const { return generation_; }

 protected:
  friend class Scene;
  // After this every handle to the object reads as empty.
  void Untrack() {
    if (slot_ != 0) detail::SlotTable::Release(slot_);
    slot_ = 0;
  }

 private:
  uint32_t slot_;
  uint32_t generation_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target != nullptr && !target->IsDestroyed()) {
      index_ = target->SlotIndex();
      generation_ = target->SlotGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

  T* get() const {
    Tracked* t = detail::SlotTable::Resolve(index_, generation_);
    if constexpr (std::is_same_v<T, Tracked>) {
      return t;
    } else {
      return static_cast<T*>(t);
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return index_ == o.index_ && generation_ == o.generation_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  // Checked downcast: empty when the target is not a U.
  template <class U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(get()));
  }

  void Reset() { index_ = generation_ = 0; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace tt
