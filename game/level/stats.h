#pragma once
// Coins, the score of the current run and the best score, all saved, plus
// the coins earned since the scene was loaded. Every write of coins or score
// is announced so the counters on screen follow it.
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"
#include "game/framework/singleton.h"

namespace tt {

class GameEvent;
class ScoreAnimationPool;

class Stats : public Singleton<Stats> {
 public:
  // Paid for each destroyed trunk on a bonus level.
  static constexpr int kBonusTrunkCoins = 10;

  // configured
  Handle<ScoreAnimationPool> effectsPool;
  GameEvent* statsUpdateEvent = nullptr;      // [score, coins]
  GameEvent* coinCountUpdateEvent = nullptr;  // [coins]

  // Saved. Writing coins raises the coin count, then the stats; writing the
  // score raises the stats; the best score is stored silently.
  int Coins() const;
  void SetCoins(int value);
  int Score() const;
  void SetScore(int value);
  int HighScore() const;
  void SetHighScore(int value);

  // Restarts with every scene load, so with every level and every restart.
  int CoinsThisRound() const { return coinsThisRound; }
  void SetCoinsThisRound(int value) { coinsThisRound = value; }

  // At a failure: raises the best score when the run beat it (a tie is not
  // a new best).
  bool CheckIfNewBest();
  // Answers the game-over event: the run's score starts over.
  void OnLevelFailed();
  void CollectLevelCompleteCoins(int amount);
  // Rewards (wheel, daily calendar) do not count as coins of the level.
  void AwardCoins(int amount);
  // One trunk hit: points, coins on a bonus level, and a pop-up.
  void UpdateScore(int amount, bool fever, bool doubleDamage, bool bonusLevelReward);

  static void Reflect(TypeBuilder<Stats>& b);

 protected:
  void Awake() override;

 private:
  int coinsThisRound = 0;
};

}  // namespace tt
