#pragma once
// The settings screen, from the main menu and from the pause screen: the
// sound effects on or off (the sound manager's own switch, wired in data to
// its ToggleSFX) and their volume, vibration, reduced motion, and a reset
// of all progress behind a confirmation. Every change is saved at once and
// takes effect at once; the screen shows the saved values whenever it opens.
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Image;
class Text;

class SettingsScreen : public Component {
 public:
  // configured
  Handle<Text> soundState;  // "ON" / "OFF" on each switch
  Handle<Image> soundFace;  // a switch's face: onColor or offColor
  Handle<Text> vibrationState;
  Handle<Image> vibrationFace;
  Handle<Text> motionState;
  Handle<Image> motionFace;
  Handle<Text> volumeText;   // "70%"
  Handle<Image> volumeFill;  // filled left to right by the volume
  Handle<GameObject> resetConfirm;
  Color onColor = Color::White();
  Color offColor = Color::White();

  void Refresh();
  void ToggleVibration();
  void ToggleReducedMotion();
  void VolumeUp();
  void VolumeDown();
  void AskReset();
  void CancelReset();
  // Wipes the progress at the fader's black-out and reloads into the main
  // menu of level 1.
  void ConfirmReset();

  static void Reflect(TypeBuilder<SettingsScreen>& b);

 protected:
  void OnEnable() override;

 private:
  void ShowSwitch(const Handle<Text>& state, const Handle<Image>& face, bool on);
};

}  // namespace tt
