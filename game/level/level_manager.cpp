#include "game/level/level_manager.h"

#include <cstdlib>
#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/math/time.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/builder.h"
#include "engine/services/haptics.h"
#include "game/framework/event_payloads.h"
#include "game/framework/game_event.h"
#include "game/framework/saved_keys.h"
#include "game/level/difficulty_preset.h"
#include "game/level/level.h"
#include "game/level/stats.h"
#include "game/ui/fader.h"
#include "game/ui/ui_manager.h"

namespace tt {

namespace {
constexpr int kGameScene = 0;
constexpr float kFadeInSeconds = 0.5f;
constexpr float kFadeOutSeconds = 2.0f;
constexpr const char* kProjectileTag = "Projectile";
constexpr int kMaxCleared = 1024;
}  // namespace

int LevelManager::LevelsCleared() const { return Prefs::GetInt(SavedKeys::LevelsCleared, 0); }
void LevelManager::SetLevelsCleared(int value) { Prefs::SetInt(SavedKeys::LevelsCleared, value); }
bool LevelManager::Reloading() { return SavedKeys::ReadFlag(SavedKeys::Reloading); }
void LevelManager::SetReloading(bool value) { SavedKeys::WriteFlag(SavedKeys::Reloading, value); }

void LevelManager::Awake() {
  Haptics::Init();
  // The notification belongs to the program and may outlive this component.
  Handle<LevelManager> self(this);
  pauseToken_ = Application::AddPauseListener([self](bool paused) {
    if (LevelManager* m = self.get()) m->OnApplicationPause(paused);
  });
}

void LevelManager::OnDestroy() {
  if (pauseToken_ != 0) Application::RemovePauseListener(pauseToken_);
  pauseToken_ = 0;
}

void LevelManager::OnApplicationPause(bool paused) {
  if (!paused || !levelCleared_ || levelAdvanced_) return;
  AdvanceLevel();
  Log::Format("Left on a cleared level: the next start is level {}", Level::LevelNumber());
  Prefs::Save();
}

// The callback holds a Handle and checks it when called, so a scene load announced after this
// component is gone does nothing.
void LevelManager::OnEnable() {
  Handle<LevelManager> self(this);
  sceneLoadedToken_ = SceneManager::AddSceneLoadedListener([self](int) {
    if (LevelManager* m = self.get()) m->OnSceneLoaded();
  });
}

// Undoes OnEnable. Without the removal, listeners would pile up each time the component is
// disabled and enabled again.
void LevelManager::OnDisable() {
  SceneManager::RemoveSceneLoadedListener(sceneLoadedToken_);
  sceneLoadedToken_ = 0;
}

void LevelManager::OnSceneLoaded() {
  // A reload was asked for (or the app ended in the middle of one): skip the
  // main menu and play at once.
  if (!Reloading()) return;
  Log::Info("SceneLoaded");
  UIManager::Instance()->PlayButtonPressed();
  // Cleared only after the press, so a start that does not get this far is tried again at the next
  // scene load.
  SetReloading(false);
}

void LevelManager::OnDifficultyUpdate(const Payload& data) {
  Log::Info("Difficulty Updated");
  difficulty = data.Get<DifficultyPreset>(events::DifficultyUpdated::difficulty);
  // Only the first difficulty event of a scene starts the level; later ones
  // (after a completed level) only replace the preset.
  if (initialized) return;
  initialized = true;
  if (!Level::HasData()) Level::GetNewLevelData(difficulty);
  treesToDestroy = Level::MaxTrees();
  Raise(gameLoadedEvent, Payload{Box(Level::MaxTrees()), Box(Level::LevelNumber()), Box(Level::BonusLevel())});
}

// When the difficulty event came first, the count is already drawn and only the countdown is set
// again. If play starts without a preset, a regular level keeps the count saved before.
void LevelManager::OnPlay() {
  if (!Level::HasData()) Level::GetNewLevelData(difficulty);
  treesToDestroy = Level::MaxTrees();
  // Level number first here, tree count first in the game-loaded event.
  Raise(levelLoadedEvent, Payload{Box(Level::LevelNumber()), Box(Level::MaxTrees()), Box(Level::BonusLevel())});
  if (Level::BonusLevel())
    if (ParticleSystem* rays = godRaysParticles.get()) rays->Play();
}

// With three trees the countdown goes 3, 2, 1, 0: two calls of TreeComplete, then the completion.
// The test is "zero or less" because a draw can give 0 trees, and such a level then completes at
// the first destroyed tree instead of counting on below zero.
void LevelManager::OnTreeDestroyed() {
  --treesToDestroy;
  if (treesToDestroy <= 0) {
    AllTreesCompleted();
  } else {
    TreeComplete();
  }
}

void LevelManager::TreeComplete() {
  Haptics::Success();
  // One tree left means the coming one is the boss: of three trees, the first destroyed sends
  // false (2 left) and the second sends true (1 left).
  Raise(nextTreeEvent, Payload{Box(treesToDestroy < 2)});
  Raise(levelDataUpdateEvent, Payload{Box(treesToDestroy), Box(Level::LevelNumber()), Box(false)});
}

void LevelManager::AllTreesCompleted() {
  levelCleared_ = true;
  if (fortuneWheelRequirement - LevelsCleared() >= 1) SetLevelsCleared(LevelsCleared() + 1);
  Time::SetTimeScale(1);
  Haptics::Pop();
  Raise(preLevelCompleteEvent,
        Payload{Box(Level::LevelNumber()), Box(LevelsCleared()), Box(fortuneWheelRequirement),
                Box(WheelRequirementMet()), Box(Level::BonusLevel()), Box(Stats::Instance()->CoinsThisRound())});
}

void LevelManager::OnPlayNextPressed() {
  // When the wheel is due the same button opens it instead (the UI answers
  // it); once spun, the count is 0 again and the button leads here.
  if (fortuneWheelRequirement - LevelsCleared() < 1) return;
  PlayNext();
  Log::Info("PlayNext");
}

void LevelManager::PlayNext() {
  AdvanceLevel();
  Reload();
}

void LevelManager::AdvanceLevel() {
  if (levelAdvanced_) return;
  levelAdvanced_ = true;
  Level::OnLevelComplete();
  Raise(levelCompleteEvent, Payload{Box(Level::LevelNumber())});
}

void LevelManager::OnLevelRestart() {
  // The level state stays, so the same level with the same trees comes back.
  Reload([] { Time::SetTimeScale(1); });
  Log::Info("OnLevelRestart");
}

// The flag is saved before anything else, because the members of this object do not outlive the
// scene but the stored flag does. The extra action runs just before the scene load, at the moment
// the fader calls back, or at once when there is no fader.
void LevelManager::Reload(std::function<void()> extraAction) {
  SetReloading(true);
  // Owns the extra action by value, since the fader may call it after this function has returned.
  auto atBlack = [extra = std::move(extraAction)]() {
    if (extra) extra();
    SceneManager::LoadScene(kGameScene);
  };
  if (Fader* fader = Fader::Instance()) {
    fader->Flash(kFadeInSeconds, kFadeOutSeconds, true, true, std::move(atBlack));
  } else {
    // Fallback: with no fader in the scene there is nothing to hide behind.
    atBlack();
  }
}

// The tree number is the count already destroyed plus one. On level 5 with three trees, 3 left
// gives "5.1", 2 left gives "5.2" and 1 left gives "5.boss". A bonus level has a single tree, so
// it reads "boss" from the start.
std::string LevelManager::FailureLabel() const {
  const std::string tree =
      treesToDestroy >= 2 ? std::to_string(std::abs(Level::MaxTrees() - treesToDestroy) + 1) : std::string("boss");
  return std::to_string(Level::LevelNumber()) + "." + tree;
}

void LevelManager::OnPreGameOver(const Payload& data) {
  Raise(gameOverEvent,
        Payload{Box(data[events::PreGameOver::score]), Box(Stats::Instance()->HighScore()),
                Box(data[events::PreGameOver::newBest]), Box(Level::LevelNumber()), Box(FailureLabel())});
}

// With the count at 0 the requirement is open again, which lets OnPlayNextPressed through to
// PlayNext.
void LevelManager::OnFortuneWheelSpinned() { SetLevelsCleared(0); }

// Projectiles are told apart by their tag, as trunks and animals are: the
// level knows no projectile type. Each one found is deactivated, so the next
// search finds the next; the bound only guards against one that will not go.
void LevelManager::ClearLevel() {
  const Scene& scene = SceneManager::Active();
  for (int i = 0; i < kMaxCleared; ++i) {
    GameObject* thrown = scene.FindWithTag(kProjectileTag);
    if (thrown == nullptr) return;
    thrown->SetActive(false);
  }
}

void LevelManager::Reflect(TypeBuilder<LevelManager>& b) {
  b.Name("LevelManager");
  b.Field("fortuneWheelRequirement", &LevelManager::fortuneWheelRequirement)
      .Field("godRaysParticles", &LevelManager::godRaysParticles)
      .Field("nextTreeEvent", &LevelManager::nextTreeEvent)
      .Field("gameLoadedEvent", &LevelManager::gameLoadedEvent)
      .Field("levelLoadedEvent", &LevelManager::levelLoadedEvent)
      .Field("preLevelCompleteEvent", &LevelManager::preLevelCompleteEvent)
      .Field("levelCompleteEvent", &LevelManager::levelCompleteEvent)
      .Field("levelDataUpdateEvent", &LevelManager::levelDataUpdateEvent)
      .Field("gameOverEvent", &LevelManager::gameOverEvent)
      .Field("initialized", &LevelManager::initialized)
      .Field("treesToDestroy", &LevelManager::treesToDestroy)
      .Field("difficulty", &LevelManager::difficulty)
      .Method("OnDifficultyUpdate", &LevelManager::OnDifficultyUpdate)
      .Method("OnPlay", &LevelManager::OnPlay)
      .Method("OnPlayNextPressed", &LevelManager::OnPlayNextPressed)
      .Method("PlayNext", &LevelManager::PlayNext)
      .Method("OnLevelRestart", &LevelManager::OnLevelRestart)
      .Method("OnTreeDestroyed", &LevelManager::OnTreeDestroyed)
      .Method("OnPreGameOver", &LevelManager::OnPreGameOver)
      .Method("OnFortuneWheelSpinned", &LevelManager::OnFortuneWheelSpinned)
      .Method("ClearLevel", &LevelManager::ClearLevel);
}

}  // namespace tt
