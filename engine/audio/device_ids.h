#pragma once
// The clips and voices an audio device handed out, by id. Ids are indices
// that are never reused, so a stale id (a destroyed voice, a clip id from
// another device) finds nothing rather than someone else's slot, and a
// device can ignore it as the AudioDevice contract asks.
#include <deque>
#include <optional>
#include <utility>

namespace tt {

// A source cannot stand still, and OpenAL refuses a pitch of zero or below
// (keeping the old one): every device plays at least this.
inline constexpr float kMinVoicePitch = 0.01f;

template <class T>
class DeviceIds {
 public:
  int Add(T item) {
    slots_.emplace_back(std::move(item));
    return static_cast<int>(slots_.size()) - 1;
  }
  // Null for an id never handed out or removed since.
  T* Find(int id) { return const_cast<T*>(std::as_const(*this).Find(id)); }
  const T* Find(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= slots_.size() || !slots_[id]) return nullptr;
    return &*slots_[id];
  }
  // The slot stays, empty, so the id is never handed out again.
  void Remove(int id) {
    if (Find(id) != nullptr) slots_[id].reset();
  }
  template <class F>
  void ForEach(F&& f) {
    for (std::optional<T>& slot : slots_)
      if (slot) f(*slot);
  }

 private:
  std::deque<std::optional<T>> slots_;  // a deque: what Find gave stays put
};

}  // namespace tt
