/*
 * Shows the player's saved settings as switches and a volume bar, and changes them on button taps.
 * Each toggle or volume step writes to PlayerSettings and then calls Refresh, which reads the
 * stored values back, so the screen keeps no copy that could differ from them. Reset takes two
 * steps: AskReset opens the confirmation, and ConfirmReset wipes the progress, behind the fader if
 * there is one, and reloads the game scene.
 */
#include "game/ui/settings_screen.h"

#include <cmath>
#include <string>

#include "engine/reflect/builder.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/math/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/framework/player_settings.h"
#include "game/framework/saved_keys.h"
#include "game/ui/fader.h"

namespace tt {

namespace {
constexpr int kGameScene = 0;
constexpr float kResetFadeIn = 0.5f;
constexpr float kResetFadeOut = 2.0f;
}  // namespace

void SettingsScreen::OnEnable() {
  // The confirmation may still be open from the last visit; each opening starts without it.
  if (GameObject* confirm = resetConfirm.get()) confirm->SetActive(false);
  Refresh();
}

void SettingsScreen::ShowSwitch(const Handle<Text>& state, const Handle<Image>& face, bool on) {
  if (Text* t = state.get()) t->SetText(on ? "ON" : "OFF");
  if (Image* f = face.get()) f->SetColor(on ? onColor : offColor);
}

// Labels change only here, on a tap: no text is built on a plain frame.
void SettingsScreen::Refresh() {
  // The saved flag means muted, so it is turned round: a set flag shows OFF. No method here
  // changes it, so whatever does must have Refresh called afterwards for the label to follow.
  ShowSwitch(soundState, soundFace, !SavedKeys::ReadFlag(SavedKeys::MuteSFX));
  ShowSwitch(vibrationState, vibrationFace, PlayerSettings::Vibration());
  ShowSwitch(motionState, motionFace, PlayerSettings::ReducedMotion());
  const float volume = PlayerSettings::EffectsVolume();
  // Rounded, not cut: a volume of 0.699 shows as 70%, where truncation would show 69%.
  if (Text* t = volumeText.get()) t->SetText(std::to_string(std::lround(volume * 100)) + "%");
  if (Image* fill = volumeFill.get()) fill->fillAmount = volume;
}

void SettingsScreen::ToggleVibration() {
  PlayerSettings::SetVibration(!PlayerSettings::Vibration());
  Refresh();
}

void SettingsScreen::ToggleReducedMotion() {
  PlayerSettings::SetReducedMotion(!PlayerSettings::ReducedMotion());
  Refresh();
}

void SettingsScreen::VolumeUp() {
  // The sum is handed over without a range check here; Refresh then shows the volume that
  // PlayerSettings reports.
  PlayerSettings::SetEffectsVolume(PlayerSettings::EffectsVolume() + PlayerSettings::kVolumeStep);
  Refresh();
}

void SettingsScreen::VolumeDown() {
  PlayerSettings::SetEffectsVolume(PlayerSettings::EffectsVolume() - PlayerSettings::kVolumeStep);
  Refresh();
}

void SettingsScreen::AskReset() {
  if (GameObject* confirm = resetConfirm.get()) confirm->SetActive(true);
}

void SettingsScreen::CancelReset() {
  if (GameObject* confirm = resetConfirm.get()) confirm->SetActive(false);
}

void SettingsScreen::ConfirmReset() {
  Log::Info("Settings: progress reset");
  // At the black-out, with nothing of the old run left to write after it
  // but the scene's own teardown.
  auto atBlack = [] {
    // Wiped before the load, so the new scene starts from the cleared progress.
    PlayerSettings::ResetProgress();
    // A reset from the pause screen may come while time is stopped; without this the reloaded
    // scene could start frozen.
    Time::SetTimeScale(1);
    SceneManager::LoadScene(kGameScene);
  };
  if (Fader* fader = Fader::Instance()) {
    // atBlack captures nothing, so it can still run if this component is gone by the time the
    // screen is black.
    fader->Flash(kResetFadeIn, kResetFadeOut, true, true, atBlack);
  } else {
    // With no fader the reset still happens, at once and without the black-out.
    atBlack();
  }
}

void SettingsScreen::Reflect(TypeBuilder<SettingsScreen>& b) {
  b.Name("SettingsScreen");
  b.Field("soundState", &SettingsScreen::soundState)
      .Field("soundFace", &SettingsScreen::soundFace)
      .Field("vibrationState", &SettingsScreen::vibrationState)
      .Field("vibrationFace", &SettingsScreen::vibrationFace)
      .Field("motionState", &SettingsScreen::motionState)
      .Field("motionFace", &SettingsScreen::motionFace)
      .Field("volumeText", &SettingsScreen::volumeText)
      .Field("volumeFill", &SettingsScreen::volumeFill)
      .Field("resetConfirm", &SettingsScreen::resetConfirm)
      .Field("onColor", &SettingsScreen::onColor)
      .Field("offColor", &SettingsScreen::offColor)
      .Method("Refresh", &SettingsScreen::Refresh)
      .Method("ToggleVibration", &SettingsScreen::ToggleVibration)
      .Method("ToggleReducedMotion", &SettingsScreen::ToggleReducedMotion)
      .Method("VolumeUp", &SettingsScreen::VolumeUp)
      .Method("VolumeDown", &SettingsScreen::VolumeDown)
      .Method("AskReset", &SettingsScreen::AskReset)
      .Method("CancelReset", &SettingsScreen::CancelReset)
      .Method("ConfirmReset", &SettingsScreen::ConfirmReset);
}

}  // namespace tt
