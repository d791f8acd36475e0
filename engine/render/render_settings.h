#pragma once
// The scene's look beyond its objects: sky gradient, fog, ambient light and
// the clear colour. One per scene; Current() finds it (a zone change sets
// the sky and fog on it).
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/reflect/reflect.h"
#include "engine/render/render_device.h"

namespace tt {

class Scene;

class RenderSettings : public Component {
 public:
  bool skyEnabled = true;
  Color skyTop{0.35f, 0.65f, 1.0f, 1};
  Color skyHorizon{0.85f, 0.93f, 1.0f, 1};
  Color skyBottom{0.75f, 0.85f, 0.95f, 1};
  float skyBlendHeight = 0.5f;  // sine of the elevation where top/bottom take over
  bool fog = false;
  Color fogColor{0.85f, 0.93f, 1.0f, 1};
  float fogStartDistance = 20.0f;
  float fogEndDistance = 60.0f;
  Color ambientLight{0.45f, 0.45f, 0.5f, 1};
  Color clearColor = Color::Black();

  // The running scene's first active one; null when it has none.
  static RenderSettings* Current();
  static RenderSettings* Find(const Scene& scene);

  SkyGradient Sky() const;
  Fog FogParams() const;

  static void Reflect(TypeBuilder<RenderSettings>& b);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static inline Handle<RenderSettings> current_;
};

}  // namespace tt
