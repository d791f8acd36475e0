#pragma once
// The fever gauge. Ordinary shots fill it and it drains slowly by itself;
// when it is full, fever mode runs for `modeTime` of scaled time (the gauge
// then shows the share of that time left), and ends early when a tree falls.
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class GameEvent;
class Image;

class FeverController : public Component {
 public:
  static constexpr float kFeverTimeScale = 1.5f;
  static constexpr float kNormalTimeScale = 1.0f;

  // configured; the two steps may be overridden from the developer panel
  float incrementStep = 10.0f;  // per ordinary shot
  float decrementStep = 2.0f;   // per second, outside fever mode
  float modeTime = 8.0f;        // scaled seconds
  float loopVolume = 1.0f;      // of the loop that plays while fever runs
  float maxAmount = 100.0f;
  float currentAmount = 0.0f;
  GameEvent* feverModeStateChangedEvent = nullptr;  // [0 bool active]
  GameEvent* feverModeAmountUpdateEvent = nullptr;  // [0 float amount, 1 float fill ratio]
  // run-time
  bool activated = false;

  // One ordinary shot. The shot that fills the gauge starts fever mode.
  void IncreaseGauge();
  // Ends fever mode at once (a tree fell); nothing when it is not on.
  void DisableModeImmediate();

  static void Reflect(TypeBuilder<FeverController>& b);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SendGauge() const;
  Routine FeverTimer();

  RoutineHandle timer_;
};

// The gauge on the HUD.
class FeverModeUI : public Component {
 public:
  Handle<Image> fillImage;

  // Element 1: the fill ratio.
  void UpdateUI(const Payload& data);

  static void Reflect(TypeBuilder<FeverModeUI>& b);
};

// The game runs one and a half times faster in fever mode.
class TimeScaleChanger : public Component {
 public:
  // Element 0: fever mode on.
  void OnFeverModeStateChanged(const Payload& data);

  static void Reflect(TypeBuilder<TimeScaleChanger>&);
};

}  // namespace tt
