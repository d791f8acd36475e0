#pragma once
// What a power-up looks like while it is used: a header naming it, a fill
// showing how much of its time has run, and for the second chance a
// count-down before it is given and a burst of particles when it is.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"

namespace tt {

class AnimalHitUIAnimation;
class Image;
class ParticleSystem;
class PowerupVFXData;
class Text;
class BannerQueue;
class UIFadeAnimation;

class PowerupVFX : public Component {
 public:
  // configured
  Handle<PowerupVFXData> headerPanel;

  // The base never calls OnEnd.
  virtual void ShowPreActivationVFX(std::function<void()> OnEnd) {}
  // Shows the header with `heading`.
  virtual void ShowEffects(const std::string& heading);
  virtual void DisableEffects() {}
  virtual void UpdateEffect(float ratio) {}

  static void Reflect(TypeBuilder<PowerupVFX>& b);
};

// A timed power-up: the header and a fill that grows with the time used.
class ActivePowerVFX : public PowerupVFX {
 public:
  // configured
  Handle<Image> fillImage;

  void ShowEffects(const std::string& heading) override;
  // Hidden and emptied, so the next run starts from an empty fill.
  void DisableEffects() override;
  void UpdateEffect(float ratio) override;

  static void Reflect(TypeBuilder<ActivePowerVFX>& b);
};

// The second chance: the count-down display for 0.85 s of game time, then
// the chance is given and its particles burst.
class SecondChanceVFX : public PowerupVFX {
 public:
  static constexpr float kPreActivationTime = 0.85f;

  // configured
  Handle<ParticleSystem> particles;
  Handle<AnimalHitUIAnimation> preActivationVFX;

  void ShowPreActivationVFX(std::function<void()> OnEnd) override;
  void ShowEffects(const std::string& heading) override;
  void DisableEffects() override;

  static void Reflect(TypeBuilder<SecondChanceVFX>& b);

 private:
  Routine PreActivation(std::function<void()> OnEnd);
  void Burst();
};

// The header panel of a power-up: its text is set from a payload; it then
// shows for `showTime` seconds and fades out (left to us: nothing else
// hides it).
class PowerupVFXData : public Component {
 public:
  // configured
  Handle<Text> headerText;
  float showTime = 1.6f;         // scaled seconds before it fades
  Handle<UIFadeAnimation> fade;  // played forward to show, reversed to hide
  // The banner slot's queue: when set, the header waits there for its turn
  // and the queue hides it, so it never covers another banner.
  Handle<BannerQueue> banners;

  // Element 0: the heading.
  virtual void OnDataRecieved(const Payload& data);

  static void Reflect(TypeBuilder<PowerupVFXData>& b);

 private:
  Routine HideLater();
  Routine HideAfterTurn();
};

}  // namespace tt
