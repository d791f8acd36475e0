// The chest's victory in the real scene: it opens, pays its coins, bursts
// coins and confetti, plays its fanfare and, after its time limit, ends the
// tree. The ordinary chest closes and hides; the boss chest stays open.
#include <algorithm>
#include <set>
#include <string>

#include "engine/asset/asset_db.h"
#include "engine/asset/instantiate.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_device.h"
#include "engine/math/random.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/services/haptics.h"
#include "game/level/level_manager.h"
#include "game/level/stats.h"
#include "engine/ui/text.h"
#include "game/tree/animation_helper.h"
#include "game/tree/top_trunk_animation.h"
#include "game/tree/trunk.h"
#include "game/tree/victory_animation.h"
#include "game/ui/coins_animation.h"
#include "tests/game/level/event_recorder.h"
#include "game/tree/tree_controller.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

class Victory : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    Prefs::SetInt("Coins", 100);
    LoadScene();
    Frames(2);
    chest = Find<TopTrunk>();
    if (chest == nullptr) {
      // The scene may not hold its chest yet; the prefab is what is tested.
      GameObject* copy = Instantiate(AssetDb::Prefab("prefabs/chest.json"), Object("Tree"));
      chest = copy->GetComponent<TopTrunk>();
    }
    ASSERT_NE(chest, nullptr);
    // Out of its tree, whose standing trunks would take its hits first.
    chest->tree = Handle<TreeController>();
    // The level's answer would build the next tree and show the chest again
    // at once; here only the chest's own sequence is watched.
    DetachLevelManager(AssetDb::Get<GameEvent>("treeDestroyedEvent"));
    treeDestroyed = Record(SceneManager::Active().CreateObject("Recorders"),
                           AssetDb::Get<GameEvent>("treeDestroyedEvent"), "treeDestroyed");
    ordinary = chest->GetComponentInChildren<TreeVictoryAnimation>(true);
    boss = chest->GetComponentInChildren<LevelVictoyAnimation>(true);
    ASSERT_NE(ordinary, nullptr);
    ASSERT_NE(boss, nullptr);
    if (NullAudioDevice* rec = Audio::Recorder()) rec->ClearPlays();
    Haptics::ClearRecorded();
  }

  static void DetachLevelManager(const GameEvent* event) {
    std::vector<GameEventTrigger*> triggers;
    SceneManager::Active().FindObjectsOfType(triggers, true);
    for (GameEventTrigger* t : triggers)
      for (EventData& e : t->events) {
        if (e.gameEvent != event) continue;
        auto& list = e.response.listeners;
        list.erase(std::remove_if(
                       list.begin(), list.end(),
                       [](const MethodBinding& b) { return dynamic_cast<LevelManager*>(b.target.get()) != nullptr; }),
                   list.end());
      }
  }

  // Kills the chest with one blow and returns the frame count it took for
  // `done` to hold, or -1.
  template <class F>
  int FramesUntil(F done, int limit = 400) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (done()) return i;
    }
    return -1;
  }
  void Break(bool isBoss) {
    chest->Init({0, 0, 0}, isBoss);
    chest->TakeDamage(chest->maxHealth);
  }
  static bool Played(const std::string& clip) {
    NullAudioDevice* rec = Audio::Recorder();
    if (rec == nullptr) return false;
    return std::any_of(rec->Plays().begin(), rec->Plays().end(),
                       [&](const NullAudioDevice::PlayRecord& p) { return p.clip == clip; });
  }
  static int ActiveCoins(const CoinsAnimation* burst) {
    int n = 0;
    for (const auto& c : burst->coins) n += c.get() && c.get()->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  Animator* ChestAnimator() const { return chest->GetComponent<Animator>(); }

  TopTrunk* chest = nullptr;
  EventRecorder* treeDestroyed = nullptr;
  TreeVictoryAnimation* ordinary = nullptr;
  LevelVictoyAnimation* boss = nullptr;
};

TEST_F(Victory, OrdinaryChestPaysItsCoinsWhenItOpensThenEndsTheTreeAndCloses) {
  Stats* stats = Stats::Instance();
  const int coins = stats->Coins();
  const int round = stats->CoinsThisRound();
  Break(false);
  Frames(1);
  EXPECT_TRUE(ChestAnimator()->IsInState("Trigger"));
  EXPECT_EQ(stats->Coins(), coins) << "nothing is paid before the lid opens";

  const int opened = FramesUntil([&] { return stats->Coins() != coins; });
  ASSERT_GT(opened, 0) << "the opening never reached its open moment";
  EXPECT_EQ(stats->Coins(), coins + ordinary->coinsReward);
  EXPECT_EQ(stats->CoinsThisRound(), round + ordinary->coinsReward);
  EXPECT_TRUE(treeDestroyed->heard.empty()) << "the reward comes before the tree ends";
  EXPECT_TRUE(ordinary->confettiParticle.get()->isPlaying());
  EXPECT_TRUE(Played("tree_complete"));
  EXPECT_FALSE(Played("level_complete"));
  const auto& pulses = Haptics::Recorded();
  EXPECT_NE(std::find(pulses.begin(), pulses.end(), "peek"), pulses.end());
  const CoinsAnimation* burst = chest->victoryAnimationHelper.get()->coinsAnimation.get();
  EXPECT_GE(ActiveCoins(burst), burst->maxCoins - 2);

  const int ended = FramesUntil([&] { return !treeDestroyed->heard.empty(); });
  ASSERT_GT(ended, 0);
  // The end action runs timeLimit seconds of game time after the blow.
  EXPECT_NEAR((opened + ended + 1) / 60.0f, ordinary->timeLimit, 2.0f / 60.0f);
  EXPECT_TRUE(Played("prize"));
  EXPECT_EQ(treeDestroyed->heard.size(), 1u);
  EXPECT_FALSE(chest->gameObject().activeSelf()) << "the ordinary chest hides for the next tree";
  Frames(30);
  EXPECT_EQ(treeDestroyed->heard.size(), 1u);
  EXPECT_EQ(stats->Coins(), coins + ordinary->coinsReward) << "paid once";

  // Shown again for the next tree, it stands closed: the lid turned past
  // upright once came back flipped over, sticking out as the chest spun.
  chest->Init({0, 0, 0}, false);
  Frames(2);
  EXPECT_TRUE(ChestAnimator()->IsInState("Idle"));
  const Transform& lid = chest->gameObject().Find("Body/Lid")->transform();
  EXPECT_EQ(lid.localRotation * Vec3::Up(), Vec3::Up());
  EXPECT_EQ(lid.localRotation * Vec3::Forward(), Vec3::Forward());
}

// Each coin of the burst lands on the play screen's coin counter, which
// pulses as they arrive and counts the chest's reward in coin by coin,
// ending on the exact balance. The largest bursts outlast the ordinary
// chest, which hides at the end of its victory while its last coin is still
// in the air: that coin once froze there and never landed. Bursts are drawn
// at random, so the table walks seeds until it has seen every size.
TEST_F(Victory, TheCoinCounterPulsesAsTheFlyingCoinsLand) {
  GameObject* header = Object("HUD/Safe/Header");
  ASSERT_NE(header, nullptr);
  header->SetActive(true);  // as in play
  const Transform& counter = Object("HUD/Safe/Header/Wallet/Coins")->transform();
  const Text* wallet = Get<Text>("HUD/Safe/Header/Wallet/Coins");
  EventRecorder* landed =
      Record(SceneManager::Active().CreateObject("Landings"), AssetDb::Get<GameEvent>("coinLandedEvent"), "landed");
  const CoinsAnimation* burst = chest->victoryAnimationHelper.get()->coinsAnimation.get();
  ASSERT_NE(burst, nullptr);
  Stats* stats = Stats::Instance();
  std::set<int> sizesSeen;
  for (uint32_t seed = 1; seed <= 40 && sizesSeen.size() < 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random::InitState(seed);
    landed->heard.clear();
    const int before = stats->Coins();
    Break(false);
    int burstSize = 0, steps = 0, shownLast = before;
    float largest = 0, largestBeforeLanding = 0;
    bool countedBack = false;
    for (int i = 0; i < 300; ++i) {
      Frames(1);
      burstSize = std::max(burstSize, ActiveCoins(burst));
      const int shown = std::stoi(wallet->text);
      countedBack |= shown < shownLast;
      steps += shown > shownLast ? 1 : 0;
      shownLast = shown;
      if (landed->heard.empty()) {
        largestBeforeLanding = std::max(largestBeforeLanding, counter.localScale.x);
        EXPECT_EQ(shown, before) << "no coin has reached the wallet yet";
      } else {
        largest = std::max(largest, counter.localScale.x);
      }
    }
    sizesSeen.insert(burstSize);
    EXPECT_GE(burstSize, burst->maxCoins - 2);
    EXPECT_LE(burstSize, burst->maxCoins + 1);
    EXPECT_EQ(static_cast<int>(landed->heard.size()), burstSize) << "one landing per coin";
    EXPECT_EQ(ActiveCoins(burst), 0) << "every coin hides as it lands";
    EXPECT_LT(largestBeforeLanding, 1.01f) << "no pulse before the first coin lands";
    EXPECT_GT(largest, 1.1f) << "the counter pulses on the landings";
    EXPECT_NEAR(counter.localScale.x, 1.0f, 1e-3f) << "and settles at its size";
    EXPECT_EQ(steps, burstSize) << "each landing adds its share";
    EXPECT_FALSE(countedBack);
    EXPECT_EQ(stats->Coins(), before + ordinary->coinsReward);
    EXPECT_EQ(shownLast, stats->Coins()) << "the count ends on the balance";
    EXPECT_EQ(CoinsAnimation::CoinsInFlight(), 0);
  }
  EXPECT_EQ(sizesSeen.size(), 4u) << "every burst size was flown";
}

TEST_F(Victory, TheZoneLookReachesTheChestHitEffect) {
  auto* hit = chest->GetComponentInChildren<TopTrunkAnimation>(true);
  ASSERT_NE(hit, nullptr);
  EXPECT_NE(hit->flashMat, nullptr);
  EXPECT_NE(hit->ghostMat, nullptr);
  chest->Init({0, 0, 0}, false);
  chest->TakeDamage(1);
  Frames(3);
  ASSERT_NE(hit->flashMat, nullptr);
  EXPECT_GT(hit->flashMat->ambientPower, 1.0f) << "the chest glows";
}

TEST_F(Victory, BossChestStaysOpenAndStillAfterItsFanfare) {
  Stats* stats = Stats::Instance();
  const int round = stats->CoinsThisRound();
  Break(true);
  const int ended = FramesUntil([&] { return !treeDestroyed->heard.empty(); });
  ASSERT_GT(ended, 0);
  EXPECT_EQ(stats->CoinsThisRound(), round + boss->coinsReward);
  EXPECT_TRUE(Played("level_complete"));
  EXPECT_TRUE(Played("prize_boss"));
  EXPECT_FALSE(Played("tree_complete"));
  EXPECT_TRUE(chest->gameObject().activeSelf());
  EXPECT_TRUE(chest->stop);
  EXPECT_FALSE(ChestAnimator()->IsTriggerSet("Reset"));
  Frames(30);
  EXPECT_TRUE(ChestAnimator()->IsInState("Trigger")) << "no Reset: the lid stays open";
}

TEST_F(Victory, ATimeLimitBeforeTheOpenMomentEndsTheTreeWithoutPaying) {
  ordinary->timeLimit = 0.1f;
  Stats* stats = Stats::Instance();
  const int coins = stats->Coins();
  Break(false);
  const int ended = FramesUntil([&] { return !treeDestroyed->heard.empty(); });
  EXPECT_NEAR(ended, 6, 1);
  Frames(120);
  EXPECT_EQ(stats->Coins(), coins) << "a hidden chest never reaches its open moment";
  EXPECT_EQ(treeDestroyed->heard.size(), 1u);
}

}  // namespace
}  // namespace tt::testing
