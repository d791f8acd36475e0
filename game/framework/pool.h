#pragma once
// Reusable copies of one template, kept as children of the pool's object. An
// item is in use while its object is active and free while it is inactive;
// the pool never destroys its items.
#include <optional>
#include <string>
#include <vector>

#include "engine/asset/instantiate.h"
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

template <class T>
class Pool : public Component {
 public:
  bool grow = false;
  int size = 0;
  Handle<T> prefab;
  std::optional<std::vector<Handle<T>>> pooledItems;  // absent until the first Init

  virtual void Init() {
    if (!pooledItems) Init(size);
  }

  virtual void Init(int capacity) {
    if (!pooledItems) {
      size = capacity;
      pooledItems.emplace();
      for (int i = 0; i < size; ++i) pooledItems->push_back(Handle<T>(CreateItem(i)));
    } else if (size < capacity) {
      for (int i = size; i < capacity; ++i) pooledItems->push_back(Handle<T>(CreateItem(i)));
      size = capacity;
    }
  }

  virtual void Reset() {
    if (!pooledItems) return;
    for (Handle<T>& item : *pooledItems)
      if (T* t = item.get()) t->gameObject().SetActive(false);
  }

  virtual T* GetItem() {
    if (!pooledItems) return nullptr;
    for (Handle<T>& item : *pooledItems) {
      T* t = item.get();
      if (t == nullptr) return nullptr;  // a destroyed item ends the walk
      if (!t->gameObject().activeSelf()) return t;
    }
    if (!grow) return nullptr;
    // Growth does not change `size`.
    T* added = CreateItem(static_cast<int>(pooledItems->size()));
    pooledItems->push_back(Handle<T>(added));
    return added;
  }

  // Before the first Init the pool has no list; asking for it must not make
  // one, or that Init would take the pool as already started and stay short.
  const std::vector<Handle<T>>& GetList() const {
    static const std::vector<Handle<T>> none;
    return pooledItems ? *pooledItems : none;
  }
  int Size() const { return size; }

  template <class B>
  static void ReflectPool(B& b) {
    b.Field("grow", &Pool<T>::grow).Field("size", &Pool<T>::size).Field("prefab", &Pool<T>::prefab);
  }

 protected:
  T* CreateItem(int index) {
    T* item = Instantiate(prefab.get(), &gameObject());
    if (item == nullptr) return nullptr;
    item->gameObject().name = prefab->gameObject().name + "-" + std::to_string(index);
    item->gameObject().SetActive(false);
    return item;
  }
};

// Marks pooled objects that need no behaviour of their own.
class PoolItem : public Component {
 public:
  static void Reflect(TypeBuilder<PoolItem>& b) { b.Name("PoolItem"); }
};

// Layer models: handed out already active.
class LayersPool : public Pool<PoolItem> {
 public:
  PoolItem* GetItem() override {
    PoolItem* item = Pool<PoolItem>::GetItem();
    if (item != nullptr) item->gameObject().SetActive(true);
    return item;
  }
  static void Reflect(TypeBuilder<LayersPool>& b);
};

}  // namespace tt
