#pragma once
// The full-screen overlay that fades to black and back; the level reloads
// behind it while it is black. It catches touches while it shows, so no tap
// reaches the game during the fade.
#include <functional>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/image.h"

namespace tt {

class Fader : public Component {
 public:
  // configured
  Handle<Image> overlayImage;
  // run-time: the colour last shown on the overlay
  Color color = Color::Clear();

  static inline Handle<Fader> instance;
  static Fader* Instance();

  // Fades to black over inTime, runs onBlackOut, then back to clear over
  // outTime. A new flash cancels the one in progress.
  void Flash(float inTime = 0.5f, float outTime = 2.0f, bool unscaledTime = false, bool interactable = true,
             std::function<void()> onBlackOut = {});

  bool IsFlashing() const;

  static void Reflect(TypeBuilder<Fader>& b);

 protected:
  void Awake() override;

 private:
  Routine FlashRoutine(float inTime, float outTime, bool unscaledTime, std::function<void()> onBlackOut);
  void Show(Color c);
  void CatchTouches(bool on);

  RoutineHandle flash_;
};

}  // namespace tt
