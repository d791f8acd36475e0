#include "engine/base/handle.h"

namespace tt::detail {

std::vector<Slot>& SlotTable::slots() {
  // Slot 0 stays unused so a zeroed handle never resolves. Never freed:
  // objects held in other statics may release their slots at exit.
  static auto* table = new std::vector<Slot>(1);
  return *table;
}

std::vector<uint32_t>& SlotTable::freeList() {
  static auto* list = new std::vector<uint32_t>();
  return *list;
}

uint32_t SlotTable::Acquire(Tracked* target) {
  auto& s = slots();
  auto& f = freeList();
  if (!f.empty()) {
    uint32_t index = f.back();
    f.pop_back();
    s[index].target = target;
    return index;
  }
  s.push_back(Slot{target, 1});
  return static_cast<uint32_t>(s.size() - 1);
}

void SlotTable::Release(uint32_t index) {
  auto& s = slots();
  s[index].target = nullptr;
  // Generation 0 is what an empty handle holds; never hand it out.
  if (++s[index].generation == 0) s[index].generation = 1;
  freeList().push_back(index);
}

}  // namespace tt::detail
