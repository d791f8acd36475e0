#pragma once
// Drives one level from scene load to the next reload: the start-up step on
// the first difficulty event, play, the tree countdown, completion, failure
// and the reload behind the screen fader. Every level change and every
// restart reloads the one game scene; only the saved keys survive it.
//
// A cleared level is advanced once: by PlayNext(), or already when the app
// leaves (quits, its window closes, its page hides) while the level-complete
// screen shows, so a level reported cleared is never lost with the app. The
// wheel count is left as it is, so a wheel that is due stays due.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"
#include "engine/render/particle_system.h"

namespace tt {

class DifficultyPreset;
class GameEvent;

class LevelManager : public Component {
 public:
  // configured
  int fortuneWheelRequirement = 3;
  Handle<ParticleSystem> godRaysParticles;     // played when a bonus level starts
  GameEvent* nextTreeEvent = nullptr;          // [next is the boss tree]
  GameEvent* gameLoadedEvent = nullptr;        // [MaxTrees, LevelNumber, BonusLevel]
  GameEvent* levelLoadedEvent = nullptr;       // [LevelNumber, MaxTrees, BonusLevel]
  GameEvent* preLevelCompleteEvent = nullptr;  // [level, cleared, required, met, bonus, coins]
  GameEvent* levelCompleteEvent = nullptr;     // [LevelNumber after the advance]
  GameEvent* levelDataUpdateEvent = nullptr;   // [trees left, LevelNumber, false]
  GameEvent* gameOverEvent = nullptr;          // [score, best, new best, level, label]
  // run-time, per scene load
  bool initialized = false;
  int treesToDestroy = 0;  // counting the tree in play
  DifficultyPreset* difficulty = nullptr;

  // Saved: levels cleared since the wheel was last spun, capped at the
  // requirement.
  int LevelsCleared() const;
  void SetLevelsCleared(int value);
  // Saved: a reload is under way and the next scene load starts play at once.
  static bool Reloading();
  static void SetReloading(bool value);
  bool WheelRequirementMet() const { return fortuneWheelRequirement - LevelsCleared() <= 0; }

  void OnDifficultyUpdate(const Payload& data);
  void OnPlay();
  void OnPlayNextPressed();
  void PlayNext();
  void OnLevelRestart();
  void OnTreeDestroyed();
  // [0] score, [1] new best.
  void OnPreGameOver(const Payload& data);
  void OnFortuneWheelSpinned();
  // Takes every thrown thing still in the scene out of play.
  void ClearLevel();

  // "5.1" while the first tree is in play, "5.boss" on the last.
  std::string FailureLabel() const;

  static void Reflect(TypeBuilder<LevelManager>& b);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded();
  void TreeComplete();
  void AllTreesCompleted();
  void Reload(std::function<void()> extraAction = {});
  // The saved level state moves on to the next level, once per cleared level.
  void AdvanceLevel();
  void OnApplicationPause(bool paused);

  int sceneLoadedToken_ = 0;
  int pauseToken_ = 0;
  bool levelCleared_ = false;   // the all-trees-completed step has run
  bool levelAdvanced_ = false;  // and the saved state has moved on
};

}  // namespace tt
