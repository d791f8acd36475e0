#include "game/ui/fader.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/routine/scheduler.h"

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

void Fader::Flash(float inTime, float outTime, bool unscaledTime, bool interactable,
                  std::function<void()> onBlackOut) {
  CatchTouches(interactable);
  StopRoutine(flash_);
  flash_ = StartRoutine(FlashRoutine(inTime, outTime, unscaledTime, std::move(onBlackOut)));
}

bool Fader::IsFlashing() const { return RoutineScheduler::IsRunning(flash_); }

Routine Fader::FlashRoutine(float inTime, float outTime, bool unscaledTime, std::function<void()> onBlackOut) {
  float elapsed = 0;
  // Whatever the caller asked, nothing gets through while the screen darkens.
  CatchTouches(true);

  // Each step blends from the colour reached so far, so a flash that
  // interrupts another starts from where the overlay already is.
  while (elapsed < inTime) {
    elapsed += FrameTime(unscaledTime);
    color = BlendTowards(color, Color::Black(), inTime > 0 ? elapsed / inTime : 1.0f);
    Show(color);
    co_await NextFrame();
  }

  if (onBlackOut) onBlackOut();
  elapsed = 0;

  const Color clear = Color::Clear();
  while (true) {
    // Exact comparison: only the step that reached outTime lands here.
    if (color.r == clear.r && color.g == clear.g && color.b == clear.b && color.a == clear.a) {
      CatchTouches(false);
      co_return;
    }
    elapsed += FrameTime(unscaledTime);
    color = BlendTowards(color, clear, outTime > 0 ? elapsed / outTime : 1.0f);
    Show(color);
    co_await NextFrame();
  }
}

float Fader::FrameTime(bool unscaledTime) const {
  return unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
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
