/*
 * Turns game events and button presses into banners, effects, pauses and reloads. The event
 * handlers read flags out of the payload and show panels through the banner queue if there is one,
 * or animate them directly if not. The button handlers raise their own events and set the global
 * time scale. One piece of state links two handlers: the wheel flag stored before a level
 * completes decides what the next-level button does.
 */
#include "game/ui/ui_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "game/framework/event_payloads.h"
#include "game/framework/game_event.h"
#include "game/ui/banner_queue.h"
#include "game/ui/fader.h"
#include "game/ui/ui_animation.h"

namespace tt {

namespace {
constexpr int kGameScene = 0;
constexpr float kRestartFadeIn = 0.5f;
constexpr float kRestartFadeOut = 2.0f;
}  // namespace

void UIManager::ShowBanner(UIFadeAnimation* panel) {
  if (panel == nullptr) return;
  if (BannerQueue* queue = banners.get()) {
    queue->Request(panel);
  } else {
    // UIAnimation ignores Animate on an inactive object, so on this path the panel has to be
    // active already.
    panel->Animate(false);
  }
}

void UIManager::OnLeveLoaded(const Payload& data) {
  // An ordinary level leaves the banner, confetti and coins alone.
  if (!data[events::LevelLoaded::bonus]) return;
  ShowBanner(bonusLevelPanel.get());
  if (ParticleSystem* confetti = bonusConfetti.get()) {
    // Activated before Play, since the confetti's object may be kept switched off until a bonus
    // level.
    confetti->gameObject().SetActive(true);
    confetti->Play();
  }
  if (ParticleSystem* coins = bonusCoinsEffect.get()) coins->Play();
}

void UIManager::OnNextTreeShown(const Payload& data) {
  if (!data[events::NextTree::boss]) return;
  ShowBanner(bossTreePanel.get());
}

void UIManager::OnFeverModeStateChanged(const Payload& data) {
  UIFadeAnimation* panel = feverModePanel.get();
  if (panel == nullptr) return;
  if (BannerQueue* queue = banners.get()) {
    // With a queue, the end of fever mode withdraws the panel instead of playing it in reverse, so
    // the queue alone decides how the banner goes.
    data[events::FeverModeStateChanged::active] ? queue->Request(panel) : queue->Withdraw(panel);
    return;
  }
  // Activation has to come first, or Animate would return without starting a run.
  panel->gameObject().SetActive(true);
  // Animate takes "reverse", so the flag is negated: active true gives Animate(false), which plays
  // forward and shows the panel.
  panel->Animate(!data[events::FeverModeStateChanged::active]);
}

void UIManager::OnPrelevelCompleteData(const Payload& data) {
  // Kept until the next such event; OnPlayNextPressed may read it much later.
  wheelRequirementMet = data[events::PreLevelComplete::wheelReady];
}

void UIManager::PlayButtonPressed() {
  Log::Info("PlayButtonPressed");
  Raise(playButtonPressedEvent);
}

void UIManager::OnPlayNextPressed() {
  // Until the requirement is met the press does nothing here, and the wheel's screen stays as it
  // was.
  if (!wheelRequirementMet) return;
  if (GameObject* wheel = wheelPanel.get()) wheel->SetActive(true);
}

void UIManager::OnPauseButtonPressed() {
  Raise(pauseButtonPressedEvent);
  // Scaled time stops from here on, so a tween that has to move on a paused screen needs
  // ignoreTimeScale and no delay, because the delay counts scaled seconds.
  Time::SetTimeScale(0);
}

void UIManager::OnResumeButtonPressed() {
  Raise(resumeButtonPressedEvent);
  Time::SetTimeScale(1);
}

void UIManager::RestartLevel() {
  // The reloading flag stays as it is, so the reload opens at the main menu.
  auto atBlack = [] {
    // Clears the 0 that a pause may have left before the scene is loaded again.
    Time::SetTimeScale(1);
    SceneManager::LoadScene(kGameScene);
  };
  if (Fader* fader = Fader::Instance()) {
    fader->Flash(kRestartFadeIn, kRestartFadeOut, true, true, atBlack);
  } else {
    // Without a fader the same two steps run at once, so the restart still happens.
    atBlack();
  }
}

void UIManager::Reflect(TypeBuilder<UIManager>& b) {
  b.Name("UIManager");
  b.Field("feverModePanel", &UIManager::feverModePanel)
      .Field("bossTreePanel", &UIManager::bossTreePanel)
      .Field("bonusLevelPanel", &UIManager::bonusLevelPanel)
      .Field("banners", &UIManager::banners)
      .Field("wheelPanel", &UIManager::wheelPanel)
      .Field("bonusConfetti", &UIManager::bonusConfetti)
      .Field("bonusCoinsEffect", &UIManager::bonusCoinsEffect)
      .Field("playButtonPressedEvent", &UIManager::playButtonPressedEvent)
      .Field("pauseButtonPressedEvent", &UIManager::pauseButtonPressedEvent)
      .Field("resumeButtonPressedEvent", &UIManager::resumeButtonPressedEvent)
      .Field("wheelRequirementMet", &UIManager::wheelRequirementMet)
      .Method("OnLeveLoaded", &UIManager::OnLeveLoaded)
      .Method("OnNextTreeShown", &UIManager::OnNextTreeShown)
      .Method("OnFeverModeStateChanged", &UIManager::OnFeverModeStateChanged)
      .Method("OnPrelevelCompleteData", &UIManager::OnPrelevelCompleteData)
      .Method("PlayButtonPressed", &UIManager::PlayButtonPressed)
      .Method("OnPlayNextPressed", &UIManager::OnPlayNextPressed)
      .Method("OnPauseButtonPressed", &UIManager::OnPauseButtonPressed)
      .Method("OnResumeButtonPressed", &UIManager::OnResumeButtonPressed)
      .Method("RestartLevel", &UIManager::RestartLevel);
}

}  // namespace tt
