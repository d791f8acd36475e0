// The daily gifts in the real scene: the window, the claim by button, and
// the skin day that keeps its skin aside until it is claimed.
#include "engine/asset/asset_db.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/services/calendar_date.h"
#include "engine/services/daily_calendar.h"
#include "engine/services/daily_calendar_cell.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "game/framework/saved_keys.h"
#include "game/powerups/powerup_info.h"
#include "game/shop/skin_preset.h"
#include "game/wheel/daily_reward_skin.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

// Plays the daily gifts as a player would, with the date held still and the progress kept in
// Prefs. A test writes any starting state to Prefs or the skin assets, Start loads the scene, Open
// brings up the window, and a press on the claim button pays. The outcome is then read back from
// Prefs, the day cells and the assets. Calling Start again stands for a restart: the scene is
// loaded anew while Prefs carry over.
class DailyRewards : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    // Fixed to the day after the last claim that DayDue writes, so the two dates must change
    // together.
    CalendarClock::Fix({2026, 12, 25});
  }
  void Start() {
    LoadScene();
    Frames(2);
  }
  void Open() {
    Press("DailyRewardsButton");
    Frames(1);
  }
  // As if days 1..n-1 were claimed on earlier dates: day n is due today.
  static void DayDue(int n) {
    // For n = 7 this stores six claimed days, the last of them on the 24th, so the seventh falls
    // on the fixed 25th.
    Prefs::SetInt(DailyCalendar::kClaimedKey, n - 1);
    Prefs::SetInt(DailyCalendar::kLastClaimDayKey, DayNumber({2026, 12, 24}));
  }
  static int Coins() { return Prefs::GetInt(SavedKeys::Coins, 0); }
  static DailyRewardSkin* SkinDay() { return AssetDb::Get<DailyRewardSkin>("daily7Skin"); }
  // The stored value is an index into SkinDay()->skins, where 0 is a real skin, so -1 stands for
  // none.
  static int SetAside() { return Prefs::GetInt(SavedKeys::SavedSkin("7"), -1); }
  static std::string Cell(int day, const char* part) {
    return Get<Text>("DailyRewards/Panel/Days/Day" + std::to_string(day) + "/" + part)->text;
  }
  static int UnlockedSkins() {
    int n = 0;
    for (const SkinPreset* s : SkinDay()->skins) n += s->Unlocked();
    return n;
  }
};

TEST_F(DailyRewards, TheFirstClaimPaysFiftyCoinsAddsFiftyToTheTotalAndWaitsForTomorrow) {
  // A balance that is not zero tells adding from overwriting: 10 + 50 gives 60 coins, while the
  // reward total counts the gift alone, 50.
  Prefs::SetInt(SavedKeys::Coins, 10);
  Start();
  EXPECT_TRUE(Object("MainMenu/Safe/DailyRewardsButton/Badge")->activeSelf());
  Open();
  EXPECT_EQ(Cell(1, "Name"), "Coins");
  EXPECT_EQ(Cell(1, "Amount"), "x50");
  EXPECT_EQ(Get<DailyCalendarCell>("DailyRewards/Panel/Days/Day1")->state, CalendarDayState::Due);
  ASSERT_NE(Audio::Recorder(), nullptr);
  // Drops the sounds played so far, so the last one recorded below comes from the claim.
  Audio::Recorder()->ClearPlays();
  Press("DailyClaimButton");
  ASSERT_FALSE(Audio::Recorder()->Plays().empty());
  EXPECT_EQ(Audio::Recorder()->Plays().back().clip, "prize");
  EXPECT_EQ(Coins(), 60);
  EXPECT_EQ(Prefs::GetInt(SavedKeys::DailyRewardTotal), 50);
  EXPECT_TRUE(LogHas("Coins"));
  EXPECT_TRUE(LogHas("50"));
  EXPECT_EQ(Get<DailyCalendarCell>("DailyRewards/Panel/Days/Day1")->state, CalendarDayState::Claimed);
  EXPECT_FALSE(Object("MainMenu/Safe/DailyRewardsButton/Badge")->activeSelf());
  std::string why;
  EXPECT_FALSE(TryPress("DailyClaimButton", why)) << "nothing more today";
  // Left open past midnight, the window offers the next day.
  CalendarClock::Fix({2026, 12, 26});
  Frames(1);
  EXPECT_EQ(Get<DailyCalendarCell>("DailyRewards/Panel/Days/Day2")->state, CalendarDayState::Due);
  // Back to the day of the claim, as nothing was claimed on the 26th; the restart below has to
  // happen on the same day.
  CalendarClock::Fix({2026, 12, 25});
  Frames(1);
  Press("DailyRewardsCloseButton");
  EXPECT_FALSE(Object("DailyRewards")->activeSelf());

  // A restart on the same day pays nothing more; the next day pays day 2.
  Start();
  EXPECT_FALSE(DailyCalendar::Instance()->CanClaim());
  CalendarClock::Fix({2026, 12, 26});
  // Read before the claim, because only the difference of one charge matters.
  const int charges = AssetDb::Get<PowerupInfo>("powerDoubleDamage")->Count();
  Open();
  Press("DailyClaimButton");
  EXPECT_EQ(AssetDb::Get<PowerupInfo>("powerDoubleDamage")->Count(), charges + 1);
  // The total adds up amounts of different gifts: 50 coins and then 1 charge make 51.
  EXPECT_EQ(Prefs::GetInt(SavedKeys::DailyRewardTotal), 51);
}

TEST_F(DailyRewards, TheSkinSetAsideIsKeptAcrossRestartsAndGivenOnItsDay) {
  Start();
  Open();
  const int kept = SetAside();
  // Stops here on -1, which the cast below would turn into a huge index.
  ASSERT_GE(kept, 0);
  SkinPreset* skin = SkinDay()->skins[static_cast<size_t>(kept)];
  EXPECT_FALSE(skin->Unlocked());
  EXPECT_EQ(Cell(7, "Name"), "Legendary Skin");
  EXPECT_EQ(Get<Image>("DailyRewards/Panel/Days/Day7/Icon")->color, skin->iconColor);
  for (int restart = 0; restart < 3; ++restart) {
    Start();
    Open();
    EXPECT_EQ(SetAside(), kept) << restart;
  }
  // Rewrites only the two claim keys, so the skin set aside above stays as it was.
  DayDue(7);
  Start();
  Open();
  Press("DailyClaimButton");
  EXPECT_TRUE(skin->Unlocked());
  // Unlocking selects it, and it alone.
  int selected = 0;
  for (const SkinPreset* s : SkinDay()->skins) selected += s->Selected();
  EXPECT_TRUE(skin->Selected());
  EXPECT_EQ(selected, 1);
}

TEST_F(DailyRewards, WithEverySkinOwnedTheSkinDayShowsAndGivesItsFallback) {
  for (SkinPreset* s : SkinDay()->skins) s->SetUnlocked(true);
  DayDue(7);
  Prefs::SetInt(SavedKeys::Coins, 0);
  Start();
  Open();
  EXPECT_EQ(Cell(7, "Name"), "Coins");
  EXPECT_EQ(Cell(7, "Amount"), "x500");
  EXPECT_EQ(SetAside(), -1);
  // SetAside would also give -1 if that number were stored; this shows that the key itself is
  // absent.
  EXPECT_FALSE(Prefs::HasKey(SavedKeys::SavedSkin("7")));
  Press("DailyClaimButton");
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(Prefs::GetInt(SavedKeys::DailyRewardTotal), 500);
}

TEST_F(DailyRewards, ASetAsideSkinUnlockedElsewhereIsStillShownThenClearedAndReplaced) {
  Start();
  Open();
  const int kept = SetAside();
  ASSERT_GE(kept, 0);
  SkinPreset* skin = SkinDay()->skins[static_cast<size_t>(kept)];
  skin->SetUnlocked(true);  // bought in the skin shop meanwhile
  DayDue(7);
  Start();
  Open();
  EXPECT_EQ(Cell(7, "Name"), "Legendary Skin");
  EXPECT_EQ(SetAside(), kept);
  // Counted after the unlock above, so an equal count after the claim means that no other skin was
  // given.
  const int owned = UnlockedSkins();
  Press("DailyClaimButton");
  EXPECT_EQ(UnlockedSkins(), owned) << "nothing new";
  // The window builds its cells again after a claim: a new skin is set aside.
  const int next = SetAside();
  ASSERT_GE(next, 0);
  EXPECT_NE(next, kept);
  EXPECT_FALSE(SkinDay()->skins[static_cast<size_t>(next)]->Unlocked());
}

}  // namespace
}  // namespace tt::testing
