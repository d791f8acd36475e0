#pragma once
// Turns its object at a steady rate about its own axes (scaled time).
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Spin : public Component {
 public:
  Vec3 degreesPerSecond{0, 90, 0};

  static void Reflect(TypeBuilder<Spin>& b);

 protected:
  void Update() override;
};

}  // namespace tt
