#pragma once
// A directional light shining along its object's forward (+z).
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/reflect/reflect.h"
#include "engine/render/render_device.h"

namespace tt {

class Light : public Component {
 public:
  Color color = Color::White();
  float intensity = 1.0f;

  DirectionalLight Params() const;

  static void Reflect(TypeBuilder<Light>& b);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tt
