#pragma once
// The scene's analytics marker: the object the analytics answers live on.
// It does nothing by itself; the SDKs are engine services.
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Analytics : public Component {
 public:
  static inline Handle<Analytics> instance;
  // The kept instance, or the scene's first active one (kept from then on).
  static Analytics* Instance();

  static void Reflect(TypeBuilder<Analytics>& b) { b.Name("Analytics"); }
};

}  // namespace tt
