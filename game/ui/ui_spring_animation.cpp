#include "game/ui/ui_spring_animation.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "game/framework/player_settings.h"

namespace tt {

// A damped swing: (1 - p) fades it out, the cosine's three quarter turns
// take it through its size at a third and back to it at the end, where its
// slope is zero too, so it comes to rest without a jolt.
Vec3 UISpringAnimation::ScaleAt(float p) const {
  p = Mathf::Clamp01(p);
  return Vec3::One() + (fromScale - Vec3::One()) * ((1.0f - p) * std::cos(1.5f * Mathf::PI * p));
}

void UISpringAnimation::Awake() { springs_.assign(panels.size(), Spring{}); }

void UISpringAnimation::LateUpdate() {
  const float dt = Time::UnscaledDeltaTime();
  const float length = timeLimit > 0.0f ? timeLimit : 0.0f;
  for (size_t i = 0; i < panels.size() && i < springs_.size(); ++i) {
    Transform* panel = panels[i].get();
    if (panel == nullptr) continue;
    Spring& s = springs_[i];
    const bool shown = panel->gameObject().activeInHierarchy();
    if (shown && !s.shown) {
      if (s.elapsed < 0.0f) s.rest = panel->localScale;
      s.elapsed = length > 0.0f && !PlayerSettings::ReducedMotion() ? 0.0f : -1.0f;
      panel->localScale = s.elapsed < 0.0f ? s.rest : Vec3::Scale(s.rest, fromScale);
    } else if (s.elapsed >= 0.0f) {
      s.elapsed += dt;
      // Hidden mid-spring, it waits at rest for its next showing.
      if (!shown || s.elapsed >= length) {
        s.elapsed = -1.0f;
        panel->localScale = s.rest;
      } else {
        panel->localScale = Vec3::Scale(s.rest, ScaleAt(s.elapsed / length));
      }
    }
    s.shown = shown;
  }
}

void UISpringAnimation::Reflect(TypeBuilder<UISpringAnimation>& b) {
  b.Name("UISpringAnimation");
  b.Field("panels", &UISpringAnimation::panels)
      .Field("timeLimit", &UISpringAnimation::timeLimit)
      .Field("fromScale", &UISpringAnimation::fromScale);
}

}  // namespace tt
