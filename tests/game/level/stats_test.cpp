/*
 * Checks score, coins and best score: what is stored, what is announced and how sums behave at the
 * limits of int. Recorders are attached to the two update events before Stats exists, so they also
 * hear what it raises on creation. Each change then goes through the setters or scoring calls, and
 * Announced() turns the recorded events into short lines and empties the record. Most comparisons
 * therefore cover only what happened since the previous call.
 */
#include "game/level/stats.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "app/register_types.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/loop/engine_reset.h"
#include "engine/prefs/prefs.h"
#include "game/level/score_animation.h"
#include "tests/game/level/event_recorder.h"

namespace tt::testing {
namespace {

class StatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTypes();
    ResetEngine();
    Payload::SetStrict(true);
    HeardEvents().clear();
    GameObject* recorders = SceneManager::Active().CreateObject("Recorders");
    Record(recorders, &statsEvent_, "stats");
    Record(recorders, &coinsEvent_, "coins");
  }
  void TearDown() override { ResetEngine(); }

  // Stats with a pool of `popups` score pop-ups that does not grow.
  Stats* MakeStats(int popups = 2) {
    Scene& s = SceneManager::Active();
    // The batch holds back waking until EndBatch. Stats announces its values as it is created, so
    // its events and pool must be assigned before that point.
    s.BeginBatch();
    GameObject* o = s.CreateObject("Stats");
    auto* stats = o->AddComponent<Stats>();
    stats->statsUpdateEvent = &statsEvent_;
    stats->coinCountUpdateEvent = &coinsEvent_;
    GameObject* poolObject = s.CreateObject("ScorePopups", o);
    auto* pool = poolObject->AddComponent<ScoreAnimationPool>();
    GameObject* popup = s.CreateObject("ScorePopup", poolObject);
    // The template is switched off before it gets its component, so it is not itself a visible
    // pop-up.
    popup->SetActive(false);
    pool->prefab = popup->AddComponent<ScoreAnimation>();
    pool->size = popups;
    stats->effectsPool = pool;
    s.EndBatch({o});
    return stats;
  }

  // "stats s c" or "coins c" for each event heard since the last call.
  static std::vector<std::string> Announced() {
    std::vector<std::string> out;
    for (const Heard& h : HeardEvents())
      out.push_back(h.event == "stats" ? "stats " + std::to_string(h.data.Int(0)) + " " + std::to_string(h.data.Int(1))
                                       : "coins " + std::to_string(h.data.Int(0)));
    // Emptying the record here is why some tests call this and ignore the result: it drops the
    // creation lines.
    HeardEvents().clear();
    return out;
  }

  // The scene's components hold pointers to these two events. TearDown resets the engine while the
  // fixture's members still exist, so the events outlive their users.
  GameEvent statsEvent_;
  GameEvent coinsEvent_;
};

using Lines = std::vector<std::string>;

TEST_F(StatsTest, CreationAnnouncesTheStoredValues) {
  MakeStats();
  EXPECT_EQ(Announced(), (Lines{"stats 0 0", "coins 0"}));
  SceneManager::Reset();
  // The recorders went with the old scene, so the setup runs again. The stored values are written
  // after it and before MakeStats, because Stats reads them on creation.
  SetUp();
  Prefs::SetInt("Score", 7);
  Prefs::SetInt("Coins", 12);
  MakeStats();
  EXPECT_EQ(Announced(), (Lines{"stats 7 12", "coins 12"}));
}

TEST_F(StatsTest, EveryWriteIsAnnouncedInOrder) {
  Stats* stats = MakeStats();
  Announced();
  stats->SetCoins(30);
  // A coin write raises the coin event first and then the combined one. A score write raises only
  // the combined event, and a best-score write raises neither.
  EXPECT_EQ(Announced(), (Lines{"coins 30", "stats 0 30"}));
  stats->SetScore(5);
  EXPECT_EQ(Announced(), (Lines{"stats 5 30"}));
  stats->SetHighScore(99);
  EXPECT_EQ(Announced(), Lines{});
  // Nothing here keeps the balance from going negative.
  stats->SetCoins(-4);
  EXPECT_EQ(Announced(), (Lines{"coins -4", "stats 5 -4"}));
  EXPECT_EQ(Prefs::GetInt("Coins"), -4);
}

TEST_F(StatsTest, OnlyABeatenBestIsANewBest) {
  Stats* stats = MakeStats();
  stats->SetHighScore(100);
  stats->SetScore(120);
  EXPECT_TRUE(stats->CheckIfNewBest());
  EXPECT_EQ(stats->HighScore(), 120);
  // The check above already stored 120 as the best, so the same score now only equals it.
  EXPECT_FALSE(stats->CheckIfNewBest());  // a tie
  stats->SetCoins(40);
  // Failing a level clears the score but leaves the coins and the best score alone.
  stats->OnLevelFailed();
  EXPECT_EQ(stats->Score(), 0);
  EXPECT_EQ(stats->Coins(), 40);
  EXPECT_EQ(stats->HighScore(), 120);
}

TEST_F(StatsTest, CoinsOfTheLevelAreCountedApartFromRewards) {
  Stats* stats = MakeStats();
  // These 25 go into both the balance and the round's count, while the award of 100 goes only into
  // the balance.
  stats->CollectLevelCompleteCoins(25);
  stats->AwardCoins(100);
  EXPECT_EQ(stats->Coins(), 125);
  EXPECT_EQ(stats->CoinsThisRound(), 25);
}

// Sums past the largest int once wrapped to a large negative balance that
// was saved; a negative reward took coins away.
TEST_F(StatsTest, CoinAndScoreSumsHoldAtTheLargestIntAndRewardsNeverTakeCoins) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    const char* name;
    std::function<void(Stats&)> act;
    int coins, score, coinsThisRound;
  };
  // Each case starts from zeroed stats and lists the coins, score and round coins expected
  // afterwards. In the bonus trunk case the 10 coins would pass the limit from kMax - 3, so the
  // balance stops at kMax while the round still counts all 10.
  const Case cases[] = {
      {"award past the largest int",
       [](Stats& s) {
         s.SetCoins(kMax - 5);
         s.AwardCoins(kMax);
       },
       kMax, 0, 0},
      {"level coins past it",
       [](Stats& s) {
         s.SetCoins(kMax);
         s.SetCoinsThisRound(kMax - 1);
         s.CollectLevelCompleteCoins(7);
       },
       kMax, 0, kMax},
      {"bonus trunk past it",
       [](Stats& s) {
         s.SetCoins(kMax - 3);
         s.UpdateScore(1, false, false, true);
       },
       kMax, 1, 10},
      {"score past it",
       [](Stats& s) {
         s.SetScore(kMax - 1);
         s.UpdateScore(5, false, false, false);
       },
       0, kMax, 0},
      {"negative award",
       [](Stats& s) {
         s.SetCoins(50);
         s.AwardCoins(-20);
       },
       50, 0, 0},
      {"negative award at the smallest int",
       [](Stats& s) {
         s.SetCoins(0);
         // This is the smallest int. It has no positive counterpart, so a guard that negated the
         // amount would overflow.
         s.AwardCoins(-kMax - 1);
       },
       0, 0, 0},
      // Spending through the property may still go below zero, as purchases do.
      {"negative balance written", [](Stats& s) { s.SetCoins(-5); }, -5, 0, 0},
  };
  Stats* stats = MakeStats();
  Log::SetEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One Stats object serves all the cases, so every value a case may change is put back to zero
    // first.
    stats->SetCoins(0);
    stats->SetScore(0);
    stats->SetCoinsThisRound(0);
    Log::ClearRecent();
    c.act(*stats);
    EXPECT_EQ(stats->Coins(), c.coins);
    EXPECT_EQ(stats->Score(), c.score);
    EXPECT_EQ(stats->CoinsThisRound(), c.coinsThisRound);
    // The expected refusal is read from the case's name, so a new case starting with "negative
    // award" must be one that is refused. The comparison works both ways: the other cases must not
    // end with a refusal line.
    const bool refused = std::string(c.name).starts_with("negative award");
    EXPECT_EQ(!Log::Recent().empty() && Log::Recent().back().find("refused an award") != std::string::npos, refused);
  }
  Log::SetEcho(true);
}

TEST_F(StatsTest, TrunkHitsScoreAndShowAPopUp) {
  Stats* stats = MakeStats(2);
  Announced();
  stats->UpdateScore(3, true, false, false);
  EXPECT_EQ(Announced(), (Lines{"stats 3 0"}));

  // A bonus-level trunk pays coins first, then its points; the pop-up shows
  // the coins.
  stats->UpdateScore(1, false, true, true);
  // Paying 10 coins raises the coin event and then the combined one, still with the old score of
  // 3. The point is added afterwards, giving 4.
  EXPECT_EQ(Announced(), (Lines{"coins 10", "stats 3 10", "stats 4 10"}));
  EXPECT_EQ(stats->CoinsThisRound(), 10);

  // The two hits took the pool's items in list order, so entry 0 belongs to the first hit and
  // entry 1 to the second.
  const std::vector<Handle<ScoreAnimation>>& popups = stats->effectsPool->GetList();
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_TRUE(popups[0]->gameObject().activeSelf());
  EXPECT_EQ(popups[0]->value, 3);
  EXPECT_TRUE(popups[0]->fever);
  EXPECT_EQ(popups[1]->value, 10);
  EXPECT_TRUE(popups[1]->doubleDamage);
  EXPECT_TRUE(popups[1]->bonusLevelReward);

  // With every pop-up in use the score still counts.
  stats->UpdateScore(2, false, false, false);
  // The earlier 4 plus these 2 points, although neither pop-up was free.
  EXPECT_EQ(stats->Score(), 6);
}

}  // namespace
}  // namespace tt::testing
