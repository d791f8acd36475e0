#include "game/tree/trunk_hit_animation.h"

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/render/material.h"
#include "engine/routine/timed_run.h"
#include "game/devtools/developer_mode.h"
#include "game/framework/event_payloads.h"

namespace tt {

namespace {
const Vec3Limits kNormalShape{{1, 1, 1}, {1.1f, 1.1f, 1.1f}};
// Double damage draws the flash taller from its first frame.
const Vec3Limits kDoubleDamageShape{{1, 1.5f, 1}, {1.1f, 1.5f, 1.1f}};
}  // namespace

// Gives the flash valid limits before any power-up event has arrived.
void TrunkHitAnimation::Awake() { scaleLimits = kNormalShape; }

void TrunkHitAnimation::Update() {
  // A developer aid: Space is the player's throw key, so its replay of the
  // flash belongs to developer runs.
  if (DeveloperMode::Enabled() && Input::GetKeyUp("Space")) Animate();
}

void TrunkHitAnimation::Animate() {
  // A new hit restarts the flash; two routines at once would both write the same scale and
  // material values.
  StopAllRoutines();
  if (isActiveAndEnabled()) StartRoutine(Flash());
}

// Nothing is reset at the end: the last values stay until the next hit.
Routine TrunkHitAnimation::Flash() {
  for (TimedRun run(timeLimit); run.Step();) {
    const float r = run.Ratio();
    // The limits are read anew each frame, so a power-up that changes mid-flash shows at once.
    // Halfway through, the normal shape is at 1.05.
    transform().localScale = Vec3::LerpUnclamped(scaleLimits.from, scaleLimits.to, r);
    if (mat != nullptr) {
      mat->SetFloat("_AmbientPower", 2.0f * flashCurve.Evaluate(r));
      // The curve holds how far the flash has faded, so it is inverted: 0.3 gives 0.7.
      mat->SetFloat("_Fade", Mathf::Clamp01(1.0f - fadeCurve.Evaluate(r)));
    }
    co_await NextFrame();
  }
}

void TrunkHitAnimation::OnTreeMovedToNewLocation(const Payload& data) {
  Vec3 target = data[events::TreeMove::location];
  transform().SetPosition({target.x, 0.0f, target.z});
}

void TrunkHitAnimation::OnDoubleDamageActivated() { scaleLimits = kDoubleDamageShape; }

void TrunkHitAnimation::OnDoubleDamageDeactvated() { scaleLimits = kNormalShape; }

void TrunkHitAnimation::Reflect(TypeBuilder<TrunkHitAnimation>& b) {
  b.Name("TrunkHitAnimation");
  b.Field("timeLimit", &TrunkHitAnimation::timeLimit)
      .Field("mat", &TrunkHitAnimation::mat)
      .Field("fadeCurve", &TrunkHitAnimation::fadeCurve)
      .Field("flashCurve", &TrunkHitAnimation::flashCurve)
      .Method("Animate", &TrunkHitAnimation::Animate)
      .Method("OnTreeMovedToNewLocation", &TrunkHitAnimation::OnTreeMovedToNewLocation)
      .Method("OnDoubleDamageActivated", &TrunkHitAnimation::OnDoubleDamageActivated)
      .Method("OnDoubleDamageDeactvated", &TrunkHitAnimation::OnDoubleDamageDeactvated);
}

}  // namespace tt
