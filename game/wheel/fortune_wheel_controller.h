#pragma once
// The fortune wheel's panel: opening it offers the first spin option that
// has not expired and lays the prizes on the slices; a spin request lays
// them out afresh and asks the option for a spin; when the wheel stops, the
// prize of the slice under the pointer is given and shown on the banner.
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "game/wheel/rewards_data.h"

namespace tt {

class Button;
class GameObject;
class Text;
class GameEvent;
class Wheel;
class WheelRewardBanner;
class WheelSpinButton;

class FortuneWheelController : public Component {
 public:
  // configured
  Handle<Wheel> wheel;
  Handle<WheelRewardBanner> banner;
  Handle<Button> playButton;
  // The screen that Continue closes; the controller's own object when not
  // set. The controller sits on the screen's last child, so the options it
  // shows on opening are already in an active hierarchy and run their own
  // activation step at once.
  Handle<GameObject> panel;
  // Says how to earn a spin while none is offered (ours: the panel would
  // otherwise show a wheel and no way to turn it).
  Handle<Text> hintText;
  GameEvent* wheelSpinnedOnceEvent = nullptr;  // empty payload, after each spin
  std::vector<Handle<WheelSpinButton>> spinOptions;
  RewardsData rewards;
  // run-time: the option the next spin uses; none when all have expired
  Handle<WheelSpinButton> currentSpinOption;

  void Spin();
  // The panel's play button: closes the panel and, when a cleared level
  // opened it, goes on to the next level.
  void Continue();

  static void Reflect(TypeBuilder<FortuneWheelController>& b);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetupRewards();
  void OnSpinFailed();
  void OnWheelStopped();
  void SetPlayInteractable(bool on);
  void RefreshHint();
  // The app going to the background (or away: quitting pauses it first)
  // settles a running spin, so that a paid spin's coins never go for nothing.
  void OnApplicationPause(bool paused);

  int pauseToken_ = 0;
};

}  // namespace tt
