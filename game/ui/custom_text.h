#pragma once
// Labels that rewrite themselves from an event payload: the score, the coin
// balance, and any count (coins, power-ups, shop counters).
#include "engine/reflect/value.h"
#include "engine/ui/text.h"

namespace tt {

class UIScaleAnimation;

class CustomText : public Text {
 public:
  virtual void UpdateText(const Payload& data) {}
  static void Reflect(TypeBuilder<CustomText>& b);
};

// Element 0 of the stats update: the score.
class ScoreText : public CustomText {
 public:
  void UpdateText(const Payload& data) override;
  static void Reflect(TypeBuilder<ScoreText>& b);
};

// Element 1 of the stats update: the coins.
class CoinsText : public CustomText {
 public:
  void UpdateText(const Payload& data) override;
  static void Reflect(TypeBuilder<CoinsText>& b);
};

// Element 0 of a one-number payload (coins, a power-up's count), with a
// pulse when the label is on screen.
class IntText : public CustomText {
 public:
  // Its own object's scale animation when not configured.
  Handle<UIScaleAnimation> animation;

  void UpdateText(const Payload& data) override;
  static void Reflect(TypeBuilder<IntText>& b);

 protected:
  void OnEnable() override;
};

}  // namespace tt
