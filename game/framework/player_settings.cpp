/*
 * Keeps the player's settings in the preferences store and passes volume, vibration and reduced
 * motion on to the engine. Each setter stores its value before calling Apply, because Apply reads
 * all three back from the store. ResetProgress carries the settings across a full wipe in locals.
 */
#include "game/framework/player_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "engine/services/haptics.h"
#include "game/framework/saved_keys.h"

namespace tt {

bool PlayerSettings::ReducedMotion() { return SavedKeys::ReadFlag(SavedKeys::ReducedMotion); }

void PlayerSettings::SetReducedMotion(bool on) {
  SavedKeys::WriteFlag(SavedKeys::ReducedMotion, on);
  Apply();
}

bool PlayerSettings::Vibration() { return SavedKeys::ReadFlag(SavedKeys::Vibration, true); }

void PlayerSettings::SetVibration(bool on) {
  SavedKeys::WriteFlag(SavedKeys::Vibration, on);
  Apply();
}

// A hand-edited save may hold anything: out of range is clamped, nonsense
// is full volume.
float PlayerSettings::EffectsVolume() {
  const float v = Prefs::GetFloat(SavedKeys::EffectsVolume, 1.0f);
  // The finite test must come first, since clamp lets NaN through: 1.7 becomes 1 by clamping, NaN
  // by the fallback.
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

void PlayerSettings::SetEffectsVolume(float volume) {
  // Whole steps, so ten presses up from 0 land on 1 exactly.
  const float steps = std::round(std::clamp(volume, 0.0f, 1.0f) / kVolumeStep);
  // A volume of 0.34 rounds to 3 steps and is stored as about 0.3.
  Prefs::SetFloat(SavedKeys::EffectsVolume, steps * kVolumeStep);
  Apply();
}

void PlayerSettings::Apply() {
  Audio::SetVolume(EffectsVolume());
  Haptics::SetEnabled(Vibration());
  ParticleSystem::HoldFlashes(ReducedMotion());
}

void PlayerSettings::ResetProgress() {
  // Remembered so that a volume never set stays absent after the reset.
  const bool hasVolume = Prefs::HasKey(SavedKeys::EffectsVolume);
  const float volume = EffectsVolume();
  const bool hasAdsFail = Prefs::HasKey(SavedKeys::AdsFail);
  const int adsFail = Prefs::GetInt(SavedKeys::AdsFail);
  const int mute = Prefs::GetInt(SavedKeys::MuteSFX);
  const bool vibration = Vibration(), reducedMotion = ReducedMotion();
  Prefs::DeleteAll();
  if (mute == 1) Prefs::SetInt(SavedKeys::MuteSFX, 1);
  if (hasVolume) Prefs::SetFloat(SavedKeys::EffectsVolume, volume);
  // Flags are written back only when they differ from what an absent key reads as: vibration on,
  // reduced motion off.
  if (!vibration) SavedKeys::WriteFlag(SavedKeys::Vibration, false);
  if (reducedMotion) SavedKeys::WriteFlag(SavedKeys::ReducedMotion, true);
  if (hasAdsFail) Prefs::SetInt(SavedKeys::AdsFail, adsFail);  // a test's setting, not progress
  Prefs::Save();
}

}  // namespace tt
