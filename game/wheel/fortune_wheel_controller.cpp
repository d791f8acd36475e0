#include "game/wheel/fortune_wheel_controller.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/builder.h"
#include "engine/services/haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/framework/game_event.h"
#include "game/level/level_manager.h"
#include "game/ui/ui_manager.h"
#include "game/wheel/wheel.h"
#include "game/wheel/wheel_reward.h"
#include "game/wheel/wheel_reward_banner.h"
#include "game/wheel/wheel_spin_button.h"

namespace tt {

void FortuneWheelController::Awake() {
  // The notification belongs to the program and may outlive this component.
  Handle<FortuneWheelController> self(this);
  pauseToken_ = Application::AddPauseListener([self](bool paused) {
    if (FortuneWheelController* me = self.get()) me->OnApplicationPause(paused);
  });
}

void FortuneWheelController::OnDestroy() {
  if (pauseToken_ != 0) Application::RemovePauseListener(pauseToken_);
  pauseToken_ = 0;
}

void FortuneWheelController::OnApplicationPause(bool paused) {
  if (!paused) return;
  if (Wheel* w = wheel.get(); w != nullptr && w->Spinning()) w->FinishSpin();
}

void FortuneWheelController::OnEnable() {
  if (WheelRewardBanner* b = banner.get()) b->gameObject().SetActive(false);
  SetPlayInteractable(true);
  // Each opening judges every option afresh: a flag left from an earlier
  // opening (a paid spin too dear then) would hide it for the whole scene.
  for (const Handle<WheelSpinButton>& option : spinOptions)
    if (WheelSpinButton* o = option.get()) o->expired = false;
  currentSpinOption = spinOptions.empty() ? Handle<WheelSpinButton>() : spinOptions.front();
  if (WheelSpinButton* option = currentSpinOption.get()) option->Init([this] { OnSpinFailed(); });
  SetupRewards();
  RefreshHint();
}

void FortuneWheelController::OnDisable() {
  for (const Handle<WheelSpinButton>& option : spinOptions)
    if (WheelSpinButton* o = option.get()) o->gameObject().SetActive(false);
}

void FortuneWheelController::SetupRewards() {
  rewards.UpdateList();
  if (Wheel* w = wheel.get()) w->SetupSlices(rewards.rewardsList);
}

void FortuneWheelController::Spin() {
  Wheel* w = wheel.get();
  // A second request while the disc turns would lay new prizes under it.
  if (w != nullptr && w->Spinning()) return;
  SetupRewards();
  if (WheelSpinButton* option = currentSpinOption.get())
    option->Spin(
        w, [this] { OnWheelStopped(); }, [this] { OnSpinFailed(); });
  // Locked only while the disc turns: a refused spin, or none left to
  // take, must not leave the player without a way off the panel.
  SetPlayInteractable(w == nullptr || !w->Spinning());
}

void FortuneWheelController::OnSpinFailed() {
  WheelSpinButton* option = currentSpinOption.get();
  if (option == nullptr || !option->expired) return;
  option->OnExpiration();
  currentSpinOption = {};
  for (const Handle<WheelSpinButton>& next : spinOptions)
    if (next && !next->expired) {
      currentSpinOption = next;
      break;
    }
  if (WheelSpinButton* next = currentSpinOption.get()) next->Init([this] { OnSpinFailed(); });
  RefreshHint();
}

void FortuneWheelController::RefreshHint() {
  Text* hint = hintText.get();
  if (hint == nullptr) return;
  hint->gameObject().SetActive(!currentSpinOption);
  if (currentSpinOption) return;
  const LevelManager* level = SceneManager::Active().FindObjectOfType<LevelManager>(true);
  const int left = level ? level->fortuneWheelRequirement - level->LevelsCleared() : 0;
  hint->SetText(left <= 0   ? "No spins left this time"
                : left == 1 ? "Clear 1 more level for a free spin!"
                            : "Clear " + std::to_string(left) + " more levels for a free spin!");
}

void FortuneWheelController::OnWheelStopped() {
  Haptics::Success();
  if (Wheel* w = wheel.get())
    if (WheelReward* reward = w->Reward()) {
      reward->ProcessReward();
      // The prize reaches the disk at once, like a purchase.
      Prefs::Save();
      if (WheelRewardBanner* b = banner.get())
        b->UpdateBannerUI(reward->iconGraphicForBanner, reward->iconColorForBanner, reward->RewardInfo(),
                          reward->Name());
    }
  Raise(wheelSpinnedOnceEvent);
  OnSpinFailed();
  SetPlayInteractable(true);
}

void FortuneWheelController::Continue() {
  if (GameObject* screen = panel.get()) {
    screen->SetActive(false);
  } else {
    gameObject().SetActive(false);
  }
  // A scene that showed a cleared level's screen told the UI manager the
  // wheel was due; only then does play go on from here.
  if (!UIManager::Instance()->wheelRequirementMet) return;
  if (LevelManager* level = SceneManager::Active().FindObjectOfType<LevelManager>(true)) level->OnPlayNextPressed();
}

void FortuneWheelController::SetPlayInteractable(bool on) {
  if (Button* b = playButton.get()) b->SetInteractable(on);
}

void FortuneWheelController::Reflect(TypeBuilder<FortuneWheelController>& b) {
  b.Name("FortuneWheelController");
  b.Field("wheel", &FortuneWheelController::wheel)
      .Field("banner", &FortuneWheelController::banner)
      .Field("playButton", &FortuneWheelController::playButton)
      .Field("panel", &FortuneWheelController::panel)
      .Field("hintText", &FortuneWheelController::hintText)
      .Field("wheelSpinnedOnceEvent", &FortuneWheelController::wheelSpinnedOnceEvent)
      .Field("spinOptions", &FortuneWheelController::spinOptions)
      .Field("rewards", &FortuneWheelController::rewards)
      .Field("currentSpinOption", &FortuneWheelController::currentSpinOption)
      .Method("Spin", &FortuneWheelController::Spin)
      .Method("Continue", &FortuneWheelController::Continue);
}

}  // namespace tt
