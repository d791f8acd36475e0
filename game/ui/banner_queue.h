#pragma once
// The banner slot under the header shows one banner at a time: a banner
// asked for while another shows waits its turn, in the order asked, and each
// holds for `holdTime` seconds of game time before it fades and makes room
// for the next. Fever, boss tree, bonus level and second chance all go
// through it, so none is ever drawn over another. The first-run hints show
// in the slot too: no banner starts while one of them shows, and they wait
// for a showing banner (Busy).
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/reflect/reflect.h"

namespace tt {

class UIFadeAnimation;

class BannerQueue : public Component {
 public:
  static constexpr int kCapacity = 8;

  // configured
  float holdTime = 1.4f;
  float gapTime = 0.3f;  // between one banner's fade-out and the next
  std::vector<Handle<GameObject>> sharers;  // shown in the slot by others
  // run-time
  int waiting = 0;

  // Shows `banner` now when the slot is free, else after those before it.
  void Request(UIFadeAnimation* banner);
  // Takes `banner` off the queue, or fades it out now when it shows.
  void Withdraw(UIFadeAnimation* banner);
  bool Showing(const UIFadeAnimation* banner) const;
  // Showing or waiting.
  bool Holds(const UIFadeAnimation* banner) const;
  // A banner shows, or has just faded and the slot has not cleared yet.
  bool Busy() const;

  static void Reflect(TypeBuilder<BannerQueue>& b);

 protected:
  void Update() override;

 private:
  void ShowNext();
  bool SlotShared() const;

  std::array<Handle<UIFadeAnimation>, kCapacity> queue_{};
  Handle<UIFadeAnimation> current_;
  float left_ = 0.0f;  // of the current banner's hold, then of the gap
  bool inGap_ = false;
};

}  // namespace tt
