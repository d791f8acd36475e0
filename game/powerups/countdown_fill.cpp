/*
 * Restarts a routine at each enable that lowers the image's fill from 1 as time passes, e.g. to
 * 0.5 after 0.425 s of 0.85 s.
 */
#include "game/powerups/countdown_fill.h"

#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/ui/image.h"

namespace tt {

void CountdownFill::OnEnable() {
  if (!fillImage) fillImage = Handle<Image>(GetComponent<Image>());
  StopAllRoutines();
  StartRoutine(Run());
}

Routine CountdownFill::Run() {
  float elapsed = 0.0f;
  while (true) {
    if (Image* fill = fillImage.get()) fill->SetFillAmount(duration > 0.0f ? 1.0f - elapsed / duration : 0.0f);
    // Tested after the fill is written, so the final, empty state is shown before the routine
    // ends.
    if (elapsed >= duration) co_return;
    co_await NextFrame();
    elapsed += Time::DeltaTime();
  }
}

void CountdownFill::Reflect(TypeBuilder<CountdownFill>& b) {
  b.Name("CountdownFill").Field("fillImage", &CountdownFill::fillImage).Field("duration", &CountdownFill::duration);
}

}  // namespace tt
