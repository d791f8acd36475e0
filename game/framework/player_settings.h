#pragma once
// The player's settings, saved with the progress: the sound effects' switch
// and volume, vibration, and reduced motion. Read from the store on every
// access, like every saved value, so a reset or a reload never leaves a
// stale copy. The sound switch is the sound manager's own "MuteSFX".
//
// Reduced motion is for whatever moves the screen for effect: camera
// shakes, flashes and large tweens ask ReducedMotion() and stay still.
namespace tt {

class PlayerSettings {
 public:
  static bool ReducedMotion();
  static void SetReducedMotion(bool on);

  static bool Vibration();
  static void SetVibration(bool on);

  // 0..1, in steps of kVolumeStep from the settings screen.
  static constexpr float kVolumeStep = 0.1f;
  static float EffectsVolume();
  static void SetEffectsVolume(float volume);

  // Hands the settings to the engine's services (the sound's gain, the
  // haptic motor's switch): at every scene load and on every change.
  static void Apply();

  // Every saved key goes (levels, coins, score, skins, power-ups, gifts,
  // the wheel) except the settings themselves; written at once.
  static void ResetProgress();
};

}  // namespace tt
