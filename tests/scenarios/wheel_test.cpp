// The fortune wheel in the real scene: what a spin pays, how the free and
// paid spins take turns, and what the skin prize may give.
#include "game/wheel/wheel.h"

#include <cmath>
#include <set>

#include "engine/asset/asset_db.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "engine/services/haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "game/framework/saved_keys.h"
#include "game/level/level_manager.h"
#include "game/level/stats.h"
#include "game/powerups/powerup_info.h"
#include "game/shop/skin_preset.h"
#include "game/wheel/coin_spin_button.h"
#include "game/wheel/coins_reward.h"
#include "game/wheel/fortune_wheel_controller.h"
#include "game/wheel/free_spin_button.h"
#include "game/wheel/powerup_reward.h"
#include "game/wheel/skin_reward.h"
#include "game/wheel/wheel_slice.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

class WheelScene : public Scenario {
 protected:
  void StartWith(int coins, int levelsCleared) {
    Prefs::SetInt(SavedKeys::Coins, coins);
    Prefs::SetInt(SavedKeys::LevelsCleared, levelsCleared);
    LoadScene();
    Frames(2);
    Haptics::ClearRecorded();
  }
  void Open() {
    Press("WheelSpinButton");
    Frames(1);
  }
  void Close() {
    Object("Wheel")->SetActive(false);
    Frames(1);
  }
  static FortuneWheelController* Controller() { return Get<FortuneWheelController>("Wheel/Controller"); }
  static Wheel* Disc() { return Get<Wheel>("Wheel/Safe/Stage/Mount/Disc"); }
  static FreeSpinButton* Free() { return Get<FreeSpinButton>("Wheel/Safe/FreeSpinButton"); }
  static CoinSpinButton* Paid() { return Get<CoinSpinButton>("Wheel/Safe/CoinSpinButton"); }
  static int Coins() { return Prefs::GetInt(SavedKeys::Coins, 0); }
  static int Lights() {
    int n = 0;
    for (const std::string& p : Haptics::Recorded()) n += p == "light";
    return n;
  }
  void SpinToEnd() {
    for (int i = 0; i < 60 * 20 && Disc()->Spinning(); ++i) Frames(1);
    ASSERT_FALSE(Disc()->Spinning());
  }
  // The prize banner covers the wheel until it is collected.
  void CollectPrize() {
    Seconds(0.3f);
    Press("PrizeCollectButton");
    Seconds(1);
  }

  // From the disc's turn alone: the slice whose centre is nearest to angle
  // 0 of the disc's parent, where the pointer stands.
  static int SliceUnderPointer() {
    const float z = Disc()->transform().localEulerAngles().z;
    int best = 0;
    float nearest = 1e9f;
    for (int i = 0; i < Wheel::kSlices; ++i) {
      const float off = std::fabs(std::remainder(i * 45.0f + z, 360.0f));
      if (off < nearest) nearest = off, best = i;
    }
    return best;
  }
};

TEST_F(WheelScene, ASeededSpinPaysTheSliceUnderThePointerAndTicksOncePerSliceChange) {
  for (uint32_t seed : {7u, 99u, 2026u}) {
    SCOPED_TRACE(seed);
    Prefs::DeleteAll();
    StartWith(0, 3);
    Open();
    Random::InitState(seed);
    Audio::Recorder()->ClearPlays();
    Press("FreeSpinButton");
    int changes = 0, previous = 0, frames = 0;
    ASSERT_TRUE(Disc()->Spinning());
    // The first step ran with the press.
    if (Disc()->index != 0) ++changes, previous = Disc()->index;
    while (Disc()->Spinning()) {
      EXPECT_EQ(Disc()->index, SliceUnderPointer()) << "frame " << frames;
      Frames(1);
      ++frames;
      if (Disc()->index != previous) ++changes, previous = Disc()->index;
    }
    EXPECT_GE(frames, 200) << "a spin lasts its time";
    EXPECT_GT(changes, 8) << "the wheel went round";
    EXPECT_EQ(Lights(), changes);
    int ticks = 0;
    for (const auto& play : Audio::Recorder()->Plays()) ticks += play.clip.starts_with("wheel_tick");
    EXPECT_EQ(ticks, changes);
    EXPECT_EQ(Disc()->index, SliceUnderPointer());

    WheelReward* won = Disc()->Reward();
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won,
              Get<WheelSlice>("Wheel/Safe/Stage/Mount/Disc/slice-" + std::to_string(SliceUnderPointer()))->Reward());
    if (auto* c = dynamic_cast<CoinsReward*>(won)) EXPECT_EQ(Coins(), c->rewardAmount);
    if (auto* p = dynamic_cast<PowerupReward*>(won))
      EXPECT_EQ(p->powerUp->Count(), PowerupInfo::kDefaultCount + p->count);
    if (auto* s = dynamic_cast<SkinReward*>(won)) EXPECT_TRUE(s->currentSkin->Unlocked());
    EXPECT_EQ(Haptics::Recorded().back(), "success");
    EXPECT_TRUE(Object("Wheel/Banner")->activeSelf());
    EXPECT_EQ(Get<Text>("Wheel/Banner/Card/Name")->text, won->Name());
    EXPECT_EQ(Get<Text>("Wheel/Banner/Card/Info")->text, won->RewardInfo());
    // The spin counts as the wheel's turn: the cleared levels start over.
    EXPECT_EQ(Prefs::GetInt(SavedKeys::LevelsCleared), 0);
    // The highlight and the pointer's tick settle on real time: the winner
    // ends exactly grey, its neighbours on their own colour, the pointer upright.
    Seconds(0.3f);
    const int at = Disc()->index;
    for (int i = 0; i < Wheel::kSlices; ++i) {
      const WheelSlice* slice = Disc()->slices[static_cast<size_t>(i)].get();
      EXPECT_EQ(slice->graphic->color, i == at ? Color::Grey() : slice->defaultColor) << i;
    }
    EXPECT_NEAR(Get<Transform>("Wheel/Safe/Stage/Pointer")->eulerAngles().z, 0.0f, 0.01f);
    Press("PrizeCollectButton");
    Seconds(1);
    EXPECT_FALSE(Object("Wheel/Banner")->activeSelf());
  }
}

TEST_F(WheelScene, TheSliceUnderThePointerRoundsAsTheWheelDoes) {
  StartWith(0, 0);
  Wheel* w = Disc();
  struct Case {
    float turn, sliceAngle;
    int slice;
  };
  for (const Case c : {Case{0, 45, 0}, Case{22.5f, 45, 0}, Case{23, 45, 7}, Case{337.4f, 45, 1}, Case{67.5f, 45, 6},
                       Case{220, 40, 3}, Case{359.6f, 45, 0}}) {
    w->sliceDiffernce = c.sliceAngle;
    EXPECT_EQ(w->SliceAt(c.turn), c.slice) << c.turn << " / " << c.sliceAngle;
  }
  w->sliceDiffernce = 45;
  EXPECT_EQ(w->SliceAt(0), 0);
  EXPECT_FLOAT_EQ(w->angle, 360);
  EXPECT_FLOAT_EQ(w->answer, 8);
}

TEST_F(WheelScene, ASliceWritesInThePaletteColourThatIsNotItsOwn) {
  StartWith(0, 0);
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  GameObject* o = SceneManager::Active().CreateObject("Slice");
  auto* face = o->AddComponent<Image>();
  auto* slice = o->AddComponent<WheelSlice>();
  slice->graphic = Handle<Image>(face);
  face->color = red;
  slice->Init({red, blue});
  EXPECT_EQ(slice->textColor, blue);
  EXPECT_EQ(slice->defaultColor, red);
  // Only the first set-up counts.
  face->color = blue;
  slice->Init({blue, red});
  EXPECT_EQ(slice->textColor, blue);
}

TEST_F(WheelScene, TheFreeSpinServesOncePerOpeningUnlessFreeForever) {
  StartWith(0, 3);
  Open();
  EXPECT_EQ(Controller()->currentSpinOption.get(), Free());
  EXPECT_TRUE(Free()->gameObject().activeSelf());
  EXPECT_FALSE(Paid()->gameObject().activeSelf());
  EXPECT_FALSE(Object("Wheel/Safe/Hint")->activeSelf());
  Press("FreeSpinButton");
  SpinToEnd();
  EXPECT_FALSE(Free()->gameObject().activeSelf());
  EXPECT_NE(Controller()->currentSpinOption.get(), Free());

  // A new opening offers it again while the wheel is due.
  Close();
  Prefs::SetInt(SavedKeys::LevelsCleared, 3);
  Open();
  EXPECT_EQ(Controller()->currentSpinOption.get(), Free());
  Free()->freeForever = true;
  for (int spin = 0; spin < 2; ++spin) {
    Press("FreeSpinButton");
    SpinToEnd();
    CollectPrize();
    EXPECT_EQ(Controller()->currentSpinOption.get(), Free()) << spin;
    EXPECT_TRUE(Free()->button->IsInteractable()) << spin;
  }
  Free()->freeForever = false;
}

TEST_F(WheelScene, TheMenuMarksTheWheelWhileAFreeSpinWaits) {
  StartWith(0, 3);
  EXPECT_TRUE(Object("MainMenu/Safe/WheelSpinButton/Badge")->activeSelf());
  Open();
  Press("FreeSpinButton");
  SpinToEnd();
  EXPECT_FALSE(Object("MainMenu/Safe/WheelSpinButton/Badge")->activeSelf());
  StartWith(0, 2);
  EXPECT_FALSE(Object("MainMenu/Safe/WheelSpinButton/Badge")->activeSelf());
}

TEST_F(WheelScene, OpenedFromTheMenuBeforeTheWheelIsDueOnlyPaidSpinsAreOffered) {
  StartWith(500, 1);
  Open();
  EXPECT_FALSE(Free()->gameObject().activeSelf());
  EXPECT_EQ(Controller()->currentSpinOption.get(), Paid());
}

TEST_F(WheelScene, APaidSpinTakesItsPriceFirstAndMultipliesTheNextUntilItIsTooDear) {
  StartWith(350, 0);
  Open();
  ASSERT_EQ(Controller()->currentSpinOption.get(), Paid());
  EXPECT_EQ(Get<Text>("Wheel/Safe/CoinSpinButton/Price")->text, "<sprite=0>100");
  Press("CoinSpinButton");
  EXPECT_EQ(Coins(), 250) << "taken before the wheel turns";
  EXPECT_FALSE(Get<Button>("Wheel/Safe/WheelContinueButton")->IsInteractable());
  SpinToEnd();
  EXPECT_TRUE(Get<Button>("Wheel/Safe/WheelContinueButton")->IsInteractable());
  EXPECT_EQ(Paid()->currenRquirement, 200);
  EXPECT_EQ(Get<Text>("Wheel/Safe/CoinSpinButton/Price")->text, "<sprite=0>200");

  CollectPrize();
  Stats::Instance()->SetCoins(250);  // whatever the prize was
  Press("CoinSpinButton");
  EXPECT_EQ(Coins(), 50);
  Stats::Instance()->SetCoins(50);
  SpinToEnd();
  // The prize may have been coins; the option expires exactly when they do
  // not reach the new price.
  EXPECT_EQ(Paid()->currenRquirement, 400);
  EXPECT_EQ(Paid()->expired, Coins() < 400);
  // An expired option stays in view, greyed, until the next option update.
  EXPECT_EQ(Paid()->button->IsInteractable(), !Paid()->expired);

  // Closing and opening again brings the price back.
  Close();
  Stats::Instance()->SetCoins(150);
  Open();
  EXPECT_EQ(Paid()->currenRquirement, 100);
  EXPECT_EQ(Get<Text>("Wheel/Safe/CoinSpinButton/Price")->text, "<sprite=0>100");
}

TEST_F(WheelScene, WithTooFewCoinsNoOptionRemainsNothingTurnsAndThePanelCanStillBeLeft) {
  StartWith(50, 0);
  const float turn = Disc()->transform().localEulerAngles().z;
  Open();
  EXPECT_EQ(Controller()->currentSpinOption.get(), nullptr);
  EXPECT_FALSE(Free()->gameObject().activeSelf());
  EXPECT_FALSE(Paid()->gameObject().activeSelf());
  // With no spin to offer the panel says how to earn one.
  EXPECT_TRUE(Object("Wheel/Safe/Hint")->activeSelf());
  EXPECT_EQ(Get<Text>("Wheel/Safe/Hint")->text, "Clear 3 more levels for a free spin!");
  Controller()->Spin();
  Frames(30);
  EXPECT_FALSE(Disc()->Spinning());
  EXPECT_FLOAT_EQ(Disc()->transform().localEulerAngles().z, turn);
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(Prefs::GetInt(SavedKeys::LevelsCleared), 0);
  // A refused spin must not lock the way out.
  Press("WheelContinueButton");
  EXPECT_FALSE(Object("Wheel")->activeSelf());
  EXPECT_TRUE(Object("MainMenu")->activeInHierarchy());
}

// With every option gone the panel's own button is the way out; a paid
// option refused mid-opening leaves it usable as well.
TEST_F(WheelScene, ARefusedPaidSpinMovesOnAndLeavesTheContinueButtonUsable) {
  StartWith(150, 0);
  Open();
  ASSERT_EQ(Controller()->currentSpinOption.get(), Paid());
  Stats::Instance()->SetCoins(20);  // spent elsewhere while the panel showed
  Press("CoinSpinButton");
  EXPECT_EQ(Coins(), 20);
  EXPECT_FALSE(Disc()->Spinning());
  EXPECT_EQ(Controller()->currentSpinOption.get(), nullptr);
  EXPECT_TRUE(Get<Button>("Wheel/Safe/WheelContinueButton")->IsInteractable());
}

// The app going to the background, or quitting (which pauses it first),
// mid-spin: the paid spin's coins stay taken, and the prize it was heading
// for is given there and then, on the steady frame step a spin is
// recorded with; nothing waits for frames that will never come.
TEST_F(WheelScene, APauseMidSpinGivesThePrizeTheSpinWasHeadingFor) {
  struct Run {
    int slice;
    float turn;
    int coins;
  };
  auto spin = [this](bool pauseMidway) {
    Prefs::DeleteAll();
    StartWith(100, 0);
    Open();
    Random::InitState(31);
    Press("CoinSpinButton");
    EXPECT_EQ(Coins(), 0) << "taken before the wheel turns";
    Frames(40);
    EXPECT_TRUE(Disc()->Spinning());
    if (pauseMidway) {
      Application::NotifyPause(true);
      EXPECT_FALSE(Disc()->Spinning());
      Application::NotifyPause(false);
    } else {
      SpinToEnd();
    }
    return Run{Disc()->index, Disc()->transform().localEulerAngles().z, Coins()};
  };
  const Run played = spin(false);
  const Run paused = spin(true);
  EXPECT_EQ(paused.slice, played.slice);
  EXPECT_NEAR(paused.turn, played.turn, 0.01f);
  EXPECT_EQ(paused.coins, played.coins);
  WheelReward* won = Disc()->Reward();
  ASSERT_NE(won, nullptr);
  if (auto* c = dynamic_cast<CoinsReward*>(won)) {
    EXPECT_EQ(Coins(), c->rewardAmount);
  } else if (auto* p = dynamic_cast<PowerupReward*>(won)) {
    EXPECT_EQ(p->powerUp->Count(), PowerupInfo::kDefaultCount + p->count);
  } else if (auto* sk = dynamic_cast<SkinReward*>(won)) {
    EXPECT_TRUE(sk->currentSkin->Unlocked());
  }
  // Settled as a spin that ran out: banner, next price, the way out open.
  EXPECT_TRUE(Object("Wheel/Banner")->activeSelf());
  EXPECT_EQ(Get<Text>("Wheel/Banner/Card/Name")->text, won->Name());
  EXPECT_EQ(Paid()->currenRquirement, 200);
  EXPECT_TRUE(Get<Button>("Wheel/Safe/WheelContinueButton")->IsInteractable());
  // Coming back finds nothing turning, and a pause with the disc at rest
  // gives nothing more.
  Frames(10);
  const int coins = Coins();
  Application::NotifyPause(true);
  Application::NotifyPause(false);
  EXPECT_EQ(Coins(), coins);
}

class SkinPrize : public WheelScene {
 protected:
  static SkinReward* Prize() { return AssetDb::Get<SkinReward>("wheelSkin"); }
  static std::vector<WheelReward*> Rewards(std::initializer_list<const char*> ids) {
    std::vector<WheelReward*> out;
    for (const char* id : ids) out.push_back(AssetDb::Get<WheelReward>(id));
    return out;
  }
};

TEST_F(SkinPrize, NeverGivesAnOwnedSkinWhileOneIsLockedAndDropsOutWhenAllAreOwned) {
  StartWith(0, 0);
  SkinPreset* last = nullptr;
  for (SkinPreset* s : Prize()->skins) {
    if (s->ID == 6) {
      last = s;
      continue;
    }
    s->SetUnlocked(true);
  }
  ASSERT_NE(last, nullptr);
  RewardsData& data = Controller()->rewards;
  for (int draw = 0; draw < 20; ++draw) {
    ASSERT_TRUE(Prize()->Available());
    EXPECT_EQ(Prize()->currentSkin, last);
  }
  data.UpdateList();
  const auto withSkin = Rewards({"wheelSkin", "wheelDoubleDamage", "wheelSlowAnimals", "wheelSecondChance",
                                 "wheelCoins100", "wheelCoins50", "wheelCoins250", "wheelCoins150"});
  EXPECT_EQ(std::multiset<WheelReward*>(data.rewardsList.begin(), data.rewardsList.end()),
            std::multiset<WheelReward*>(withSkin.begin(), withSkin.end()));

  const bool selectedBefore = last->Selected();
  Prize()->Available();
  Prize()->ProcessReward();
  EXPECT_TRUE(last->Unlocked());
  EXPECT_EQ(last->Selected(), selectedBefore) << "won, not selected";

  EXPECT_FALSE(Prize()->Available());
  data.UpdateList();
  const auto withoutSkin = Rewards({"wheelDoubleDamage", "wheelSlowAnimals", "wheelSecondChance", "wheelCoins100",
                                    "wheelCoins50", "wheelCoins250", "wheelCoins150", "wheelCoins500"});
  EXPECT_EQ(std::multiset<WheelReward*>(data.rewardsList.begin(), data.rewardsList.end()),
            std::multiset<WheelReward*>(withoutSkin.begin(), withoutSkin.end()));
}

TEST_F(SkinPrize, LabelsAndReportsFollowTheRewardKinds) {
  RecordEvents({"rewardGivenEvent.coins", "rewardGivenEvent.powerup"});
  StartWith(0, 0);
  auto* coins = AssetDb::Get<CoinsReward>("wheelCoins100");
  EXPECT_EQ(coins->RewardInfo(), "<color=orange>+100 coins.</color>");
  coins->ProcessReward();
  EXPECT_EQ(Coins(), 100);
  ASSERT_EQ(HeardEvents().size(), 1u);
  EXPECT_EQ(HeardEvents()[0].data.Text(0), "coins");
  EXPECT_EQ(HeardEvents()[0].data.Int(1), 100);
  auto* power = AssetDb::Get<PowerupReward>("wheelDoubleDamage");
  const int count = power->count;
  power->count = 2;  // the assets live for the process: put it back below
  EXPECT_EQ(power->RewardInfo(), "<color=orange>+2 Double Damage</color>");
  const int before = power->powerUp->Count();
  power->ProcessReward();
  EXPECT_EQ(power->powerUp->Count(), before + 2);
  // The analytics name is lower-cased and counts one prize; labels keep the capitals.
  ASSERT_EQ(HeardEvents().size(), 2u);
  EXPECT_EQ(HeardEvents()[1].data.Text(0), "powerup:double damage");
  EXPECT_EQ(HeardEvents()[1].data.Int(1), 1);
  Open();
  bool labelled = false;
  for (int i = 0; i < Wheel::kSlices; ++i) {
    const std::string slice = "Wheel/Safe/Stage/Mount/Disc/slice-" + std::to_string(i);
    if (Get<WheelSlice>(slice)->Reward() == power) {
      EXPECT_EQ(Get<Text>(slice + "/Label/Info")->text, "3X Double Damage");
      labelled = true;
    }
  }
  power->count = count;
  EXPECT_TRUE(labelled);
}

}  // namespace
}  // namespace tt::testing
