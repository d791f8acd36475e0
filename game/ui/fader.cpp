#include "game/ui/fader.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/routine/scheduler.h"
#include "engine/routine/timed_run.h"

namespace tt {

namespace {
// The step whose t reaches 1 lands exactly on the target.
Color BlendTowards(Color from, Color to, float t) { return t >= 1.0f ? to : Color::Lerp(from, to, t); }
}  // namespace

Fader* Fader::Instance() {
  Fader* current = instance.get();
  if (current == nullptr) {
    current = SceneManager::Active().FindObjectOfType<Fader>();
    instance = Handle<Fader>(current);
  }
  return current;
}

void Fader::Awake() { color = Color::Clear(); }

void Fader::Flash(float inTime, float outTime, bool unscaledTime, bool interactable, std::function<void()> onBlackOut) {
  CatchTouches(interactable);
  StopRoutine(flash_);
  flash_ = StartRoutine(FlashRoutine(inTime, outTime, unscaledTime, std::move(onBlackOut)));
}

bool Fader::IsFlashing() const { return RoutineScheduler::IsRunning(flash_); }

Routine Fader::FlashRoutine(float inTime, float outTime, bool unscaledTime, std::function<void()> onBlackOut) {
  const RunClock clock = unscaledTime ? RunClock::Unscaled : RunClock::Scaled;
  // Whatever the caller asked, nothing gets through while the screen darkens.
  CatchTouches(true);

  // Each step blends from the colour reached so far, so a flash that
  // interrupts another starts from where the overlay already is.
  for (TimedRun in(inTime, clock, TimedRun::Ends::AtLimit); in.Step();) {
    color = BlendTowards(color, Color::Black(), in.Ratio());
    Show(color);
    co_await NextFrame();
  }

  if (onBlackOut) onBlackOut();

  TimedRun out(outTime, clock);
  const Color clear = Color::Clear();
  while (true) {
    // Exact comparison: only the step that reached outTime lands here.
    if (color.r == clear.r && color.g == clear.g && color.b == clear.b && color.a == clear.a) {
      CatchTouches(false);
      co_return;
    }
    out.Advance();
    color = BlendTowards(color, clear, out.Ratio());
    Show(color);
    co_await NextFrame();
  }
}

void Fader::Show(Color c) {
  if (Image* image = overlayImage.get()) image->color = c;
}

void Fader::CatchTouches(bool on) {
  if (Image* image = overlayImage.get()) image->raycastTarget = on;
}

void Fader::Reflect(TypeBuilder<Fader>& b) {
  b.Name("Fader");
  b.Field("overlayImage", &Fader::overlayImage).Field("color", &Fader::color);
}

}  // namespace tt
