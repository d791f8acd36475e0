#include "game/level/stats.h"

#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/builder.h"
#include "game/framework/game_event.h"
#include "game/framework/saved_keys.h"
#include "game/level/score_animation.h"

namespace tt {

int Stats::Coins() const { return Prefs::GetInt(SavedKeys::Coins, 0); }

// The value is stored before the events go out, so a listener that reads Coins back gets the new
// balance.
void Stats::SetCoins(int value) {
  Prefs::SetInt(SavedKeys::Coins, value);
  Raise(coinCountUpdateEvent, Payload{Box(value)});
  Raise(statsUpdateEvent, Payload{Box(Score()), Box(value)});
}

int Stats::Score() const { return Prefs::GetInt(SavedKeys::Score, 0); }

void Stats::SetScore(int value) {
  Prefs::SetInt(SavedKeys::Score, value);
  Raise(statsUpdateEvent, Payload{Box(value), Box(Coins())});
}

int Stats::HighScore() const { return Prefs::GetInt(SavedKeys::HighScore, 0); }
void Stats::SetHighScore(int value) { Prefs::SetInt(SavedKeys::HighScore, value); }

void Stats::Awake() {
  // The counters show the stored values from the first frame.
  Raise(statsUpdateEvent, Payload{Box(Score()), Box(Coins())});
  Raise(coinCountUpdateEvent, Payload{Box(Coins())});
}

// Compares the stored score, so it must run before OnLevelFailed sets that to 0. With a best of
// 50, a score of 50 returns false and 51 is stored and returns true; asking again then returns
// false.
bool Stats::CheckIfNewBest() {
  if (HighScore() >= Score()) return false;
  SetHighScore(Score());
  return true;
}

void Stats::OnLevelFailed() { SetScore(0); }

// Sums saturate: a balance wrapped past the largest int would be saved as a
// large debt.
void Stats::CollectLevelCompleteCoins(int amount) {
  // A level's pay never takes coins away; a negative one is a slip.
  if (amount < 0) {
    Log::Error(Log::FormatText("Stats: refused level-complete coins of {}", amount));
    return;
  }
  SetCoins(Mathf::SaturatingAdd(Coins(), amount));
  coinsThisRound = Mathf::SaturatingAdd(coinsThisRound, amount);
}

void Stats::AwardCoins(int amount) {
  // A reward never takes coins away; a negative one is a data slip.
  if (amount < 0) {
    Log::Error(Log::FormatText("Stats: refused an award of {} coins", amount));
    return;
  }
  SetCoins(Mathf::SaturatingAdd(Coins(), amount));
}

void Stats::UpdateScore(int amount, bool fever, bool doubleDamage, bool bonusLevelReward) {
  // The bonus coins come on top of the points: an amount of 3 adds 3 to the score and 10 to the
  // coins, and the pop-up shows the 10.
  if (bonusLevelReward) {
    SetCoins(Mathf::SaturatingAdd(Coins(), kBonusTrunkCoins));
    coinsThisRound = Mathf::SaturatingAdd(coinsThisRound, kBonusTrunkCoins);
  }
  SetScore(Mathf::SaturatingAdd(Score(), amount));
  // The pop-up is optional. With no pool or no item from it, the score and coins are already saved
  // and only the display is skipped.
  ScoreAnimationPool* pool = effectsPool.get();
  if (ScoreAnimation* popup = pool ? pool->GetItem() : nullptr)
    popup->Animate(bonusLevelReward ? kBonusTrunkCoins : amount, fever, doubleDamage, bonusLevelReward);
}

void Stats::Reflect(TypeBuilder<Stats>& b) {
  b.Name("Stats");
  b.Field("effectsPool", &Stats::effectsPool)
      .Field("statsUpdateEvent", &Stats::statsUpdateEvent)
      .Field("coinCountUpdateEvent", &Stats::coinCountUpdateEvent)
      .Method("OnLevelFailed", &Stats::OnLevelFailed)
      .Method("CollectLevelCompleteCoins", &Stats::CollectLevelCompleteCoins)
      .Method("AwardCoins", &Stats::AwardCoins);
}

}  // namespace tt
