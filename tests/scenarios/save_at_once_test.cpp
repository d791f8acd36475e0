// Three moments write the save at once rather than at the next timed flush:
// a power-up pack bought, the daily gift claimed, the wheel's prize given.
// What is on disk right after the action is what a kill at that moment
// leaves, so each test reads the file the real store wrote, before the
// flush interval could have run out.
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/reflect/json.h"
#include "engine/services/calendar_date.h"
#include "engine/services/daily_calendar.h"
#include "game/framework/saved_keys.h"
#include "game/powerups/powerup_info.h"
#include "game/shop/item_power_up.h"
#include "game/wheel/wheel.h"
#include "tests/scenarios/scenario.h"
#include "tests/temp_folder.h"

namespace tt::testing {
namespace {

class SaveAtOnce : public Scenario {
 protected:
  void TearDown() override {
    Prefs::Close();
    Scenario::TearDown();
  }
  // The game on a real file store; what `prepare` sets is the save at launch.
  template <class F>
  void StartOnDisk(F prepare) {
    ASSERT_TRUE(Prefs::Open(dir));
    prepare();
    LoadScene();
    Frames(2);
    ASSERT_TRUE(Prefs::Save());
  }
  // The file as a kill now would leave it.
  Json Disk() const {
    std::ifstream in(dir / "prefs.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
  }
  int OnDisk(std::string_view key) const {
    const Json saved = Disk();
    const Json& ints = saved.at("ints");
    const std::string name(key);
    return ints.contains(name) ? ints.at(name).get<int>() : -1;
  }
  // Fewer frames than the flush interval: only a write at once is on disk.
  static_assert(Prefs::kFlushIntervalSeconds * 60.0f > 4.0f);

  TempFolder dir{"save-at-once"};
};

TEST_F(SaveAtOnce, APowerUpPackBoughtIsOnDiskWithItsPrice) {
  ItemPowerUp* pack = AssetDb::Get<ItemPowerUp>("DoubleDamagePack");
  ASSERT_NE(pack, nullptr);
  StartOnDisk([] { Prefs::SetInt(SavedKeys::Coins, 5000); });
  Object("Shop")->SetActive(true);
  Frames(1);
  const int charges = pack->itemInfo->Count();
  const int coins = Prefs::GetInt(SavedKeys::Coins);
  Press("DoubleDamagePackButton");
  ASSERT_EQ(pack->itemInfo->Count(), charges + 1);
  EXPECT_EQ(OnDisk(SavedKeys::PowerCount(pack->itemInfo->index)), charges + 1);
  EXPECT_LT(OnDisk(SavedKeys::Coins), coins);
  EXPECT_EQ(OnDisk(SavedKeys::Coins), Prefs::GetInt(SavedKeys::Coins));
}

TEST_F(SaveAtOnce, TheDailyGiftClaimedIsOnDisk) {
  CalendarClock::Fix({2026, 12, 25});
  StartOnDisk([] { Prefs::SetInt(SavedKeys::Coins, 10); });
  Press("DailyRewardsButton");
  Frames(1);
  Press("DailyClaimButton");
  ASSERT_EQ(Prefs::GetInt(SavedKeys::Coins), 60);
  EXPECT_EQ(OnDisk(SavedKeys::Coins), 60);
  EXPECT_EQ(OnDisk(DailyCalendar::kClaimedKey), 1);
  EXPECT_EQ(OnDisk(SavedKeys::DailyRewardTotal), 50);
}

TEST_F(SaveAtOnce, TheWheelsPrizeIsOnDiskTheFrameTheWheelStops) {
  StartOnDisk([] {
    Prefs::SetInt(SavedKeys::Coins, 0);
    Prefs::SetInt(SavedKeys::LevelsCleared, 3);
  });
  Press("WheelSpinButton");
  Frames(1);
  Random::InitState(7);
  Press("FreeSpinButton");
  Wheel* disc = Get<Wheel>("Wheel/Safe/Stage/Mount/Disc");
  ASSERT_NE(disc, nullptr);
  for (int i = 0; i < 60 * 20 && disc->Spinning(); ++i) Frames(1);
  ASSERT_FALSE(disc->Spinning());
  // Whatever the prize, the save on disk holds it as memory does. (The
  // wheel's turn, which sets the cleared levels back to 0, follows the prize
  // and reaches the disk with the next flush.)
  Json disk = Disk(), memory = Json::parse(Prefs::Dump());
  disk["ints"].erase(std::string(SavedKeys::LevelsCleared));
  memory["ints"].erase(std::string(SavedKeys::LevelsCleared));
  EXPECT_EQ(disk, memory);
}

}  // namespace
}  // namespace tt::testing
