#pragma once
// The screen-level interface service: the fever, boss-tree and bonus-level
// banners, pausing and resuming, the play, pause and resume events, the
// fortune wheel after a level and the restart behind the screen fader.
// Which screen shows when is data: the screens' objects are switched by the
// answers of the level events and by their buttons.
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"
#include "engine/render/particle_system.h"
#include "game/framework/singleton.h"

namespace tt {

class GameEvent;
class BannerQueue;
class UIFadeAnimation;

class UIManager : public Singleton<UIManager> {
 public:
  // configured
  Handle<UIFadeAnimation> feverModePanel;
  Handle<UIFadeAnimation> bossTreePanel;
  Handle<UIFadeAnimation> bonusLevelPanel;
  // The banner slot's queue; without one the banners show at once.
  Handle<BannerQueue> banners;
  // The fortune wheel's screen: the object of its FortuneWheelController
  // (the wheel builds on these screens, so they hold its object, not it).
  Handle<GameObject> wheelPanel;
  Handle<ParticleSystem> bonusConfetti;
  Handle<ParticleSystem> bonusCoinsEffect;
  GameEvent* playButtonPressedEvent = nullptr;
  GameEvent* pauseButtonPressedEvent = nullptr;
  GameEvent* resumeButtonPressedEvent = nullptr;
  // run-time
  bool wheelRequirementMet = false;

  // [0] level, [1] trees, [2] bonus level.
  void OnLeveLoaded(const Payload& data);
  // [0] the coming tree is the boss tree.
  void OnNextTreeShown(const Payload& data);
  // [0] fever mode active.
  void OnFeverModeStateChanged(const Payload& data);
  // [3] enough levels cleared for the wheel.
  void OnPrelevelCompleteData(const Payload& data);

  // The play button, and the level manager after a reload.
  void PlayButtonPressed();
  void OnPlayNextPressed();
  void OnPauseButtonPressed();
  void OnResumeButtonPressed();
  // Back to the main menu of the same level, behind the fader.
  void RestartLevel();

  static void Reflect(TypeBuilder<UIManager>& b);

 private:
  void ShowBanner(UIFadeAnimation* panel);
};

}  // namespace tt
