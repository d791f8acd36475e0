#pragma once
// Small tweens of one property of a UI element between two configured
// values along a curve: played forward to show, in reverse to hide.
// UIAnimation holds the timing (delay, duration or endless run, scaled or
// unscaled steps, start and end notifications); each subclass maps progress
// to its property.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/method_binding.h"
#include "engine/math/curve.h"
#include "engine/reflect/reflect.h"
#include "game/framework/limits.h"

namespace tt {

class CanvasGroup;
class RectTransform;

class UIAnimation : public Component {
 public:
  // configured
  bool animateForever = false;
  bool animateOnEnable = false;
  bool ignoreTimeScale = false;  // steps by the unscaled fixed step instead
  float delay = 0.0f;            // scaled seconds, even with ignoreTimeScale
  float timeLimit = 0.35f;
  float speed = 1.0f;  // progress per second of an endless run
  AnimationCurve curve;
  AnimationCurve reverseCurve;
  std::vector<MethodBinding> OnStart;
  std::vector<MethodBinding> OnStartReverse;
  std::vector<MethodBinding> OnEnd;
  std::vector<MethodBinding> OnReversed;
  // A delayed run puts its element in its start pose at once and waits
  // there, so a star that pops later is not seen full-size before it does.
  bool holdStartDuringDelay = false;
  // Large motion a player may ask to be spared (reduced motion): the run
  // then takes one step straight to its end, keeping its delay and its
  // notifications.
  bool largeMotion = false;
  // run-time
  bool initialized = false;
  bool reversed = false;  // which curve the current run uses

  const AnimationCurve& curveToUse() const { return reversed ? reverseCurve : curve; }

  // Stops any run of this component and starts one from the chosen end.
  virtual void Animate(bool reverse);
  virtual void Init();
  // The base applies nothing.
  virtual void UpdateAnimation(float ratio);

  static void Reflect(TypeBuilder<UIAnimation>& b);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Code listeners that follow the configured lists.
  virtual void OnRunStarted(bool reverse) { (void)reverse; }
  virtual void OnRunEnded(bool reverse) { (void)reverse; }

 private:
  Routine Run(bool reverse);
  unsigned runSerial_ = 0;  // bumped by every Animate
};

class UIFadeAnimation : public UIAnimation {
 public:
  bool toggleInteractivity = false;
  Handle<CanvasGroup> canvasGroup;
  FloatLimit limits{0.0f, 1.0f};
  FloatLimit limitsToUse;

  void Animate(bool reverse) override;
  void Init() override;
  void UpdateAnimation(float ratio) override;

  static void Reflect(TypeBuilder<UIFadeAnimation>& b);

 protected:
  void OnRunStarted(bool reverse) override;
  void OnRunEnded(bool reverse) override;

 private:
  bool interactivityListeners_ = false;  // added once, on the first activation
};

class UIScaleAnimation : public UIAnimation {
 public:
  Vec3Limits limits{Vec3::Zero(), Vec3::One()};
  Vec3Limits limitsToUse;

  void Animate(bool reverse) override;
  void UpdateAnimation(float ratio) override;

  static void Reflect(TypeBuilder<UIScaleAnimation>& b);

 protected:
  void OnDisable() override;  // snaps to limits.to
};

class UISlideAnimation : public UIAnimation {
 public:
  Vec3Limits limits;
  Vec3Limits limitsToUse;
  Handle<RectTransform> rectTransform;  // its own, taken when first needed

  void Animate(bool reverse) override;
  void UpdateAnimation(float ratio) override;

  static void Reflect(TypeBuilder<UISlideAnimation>& b);

 protected:
  void OnEnable() override;
  void OnDisable() override;  // snaps to limits.from
  void Update() override;     // space bar released: play forward (developer aid)

 private:
  RectTransform* Rect();
};

class UIRotationAnimation : public UIAnimation {
 public:
  QuaternionLimits limits;
  QuaternionLimits limitsToUse;

  void Animate(bool reverse) override;
  void UpdateAnimation(float ratio) override;

  static void Reflect(TypeBuilder<UIRotationAnimation>& b);
};

}  // namespace tt
