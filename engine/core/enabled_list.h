#pragma once
// The components of one class that are active and enabled, in the order they
// became so. The class's own enable and disable steps keep it, so a frame
// reads its renderers, cameras or settings without searching the scene. A
// component leaves the list before its memory goes (its disable step runs
// when it is destroyed), so the list holds plain pointers.
#include <algorithm>
#include <vector>

namespace tt {

template <class T>
class EnabledList {
 public:
  static const std::vector<T*>& Items() { return List(); }
  static void Add(T* item) { List().push_back(item); }
  // Keeps the order of the others.
  static void Remove(T* item) { std::erase(List(), item); }

 private:
  static std::vector<T*>& List() {
    static std::vector<T*> items = [] {
      std::vector<T*> v;
      v.reserve(256);  // pooled objects shown in play do not grow it
      return v;
    }();
    return items;
  }
};

}  // namespace tt
