// The daily calendar on an injected clock: which day is due, when, and what
// a claim pays and tells.
#include "engine/services/daily_calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/loop/engine_reset.h"
#include "engine/prefs/prefs.h"
#include "engine/register_engine_types.h"
#include "engine/services/calendar_date.h"
#include "engine/services/calendar_reward.h"

namespace tt::testing {
namespace {

// Notes every gift in one shared list, so the order of gifts and claim
// notifications shows.
class NotedReward : public CalendarReward {
 public:
  // The list is borrowed and must outlive the reward.
  NotedReward(int day, std::vector<std::string>* notes) : day_(day), notes_(notes) { amount = day * 10; }
  void Give() override { notes_->push_back("give " + std::to_string(day_)); }

 private:
  int day_;
  std::vector<std::string>* notes_;
};

class DailyCalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    ResetEngine();
    Log::SetEcho(false);
    // All rewards are built before any address is taken, since a growing vector may move its
    // elements and leave earlier pointers dangling.
    for (int d = 1; d <= 7; ++d) days.emplace_back(d, &notes);
    calendar = SceneManager::Active().CreateObject("Calendar")->AddComponent<DailyCalendar>();
    // From here on the calendar points into days, so a test may clear calendar->rewards but must
    // not resize days.
    for (NotedReward& r : days) calendar->rewards.push_back(&r);
    calendar->AddClaimCallback([this](int day) { notes.push_back("claim " + std::to_string(day)); });
  }
  // TearDown runs before the fixture's members are destroyed, so the rewards and the callback that
  // point into them are still valid during the reset.
  void TearDown() override { ResetEngine(); }

  void On(int year, int month, int day) { CalendarClock::Fix({year, month, day}); }
  // Claims if it may and returns the notes of that claim.
  std::vector<std::string> ClaimNotes() {
    // Clearing first means an empty result proves that this claim neither paid nor notified.
    notes.clear();
    calendar->Claim();
    return notes;
  }
  using Notes = std::vector<std::string>;

  std::vector<std::string> notes;
  std::vector<NotedReward> days;
  DailyCalendar* calendar = nullptr;
};

TEST_F(DailyCalendarTest, DayOneOnFirstStartThenOneClaimPerNewDate) {
  On(2026, 12, 25);
  EXPECT_TRUE(calendar->CanClaim());
  EXPECT_EQ(calendar->DueDay(), 1);
  // The order matters: callbacks hear of the claim before the reward is given.
  EXPECT_EQ(ClaimNotes(), (Notes{"claim 1", "give 1"}));
  // Not again the same day, however often asked.
  EXPECT_FALSE(calendar->CanClaim());
  EXPECT_EQ(ClaimNotes(), Notes{});
  // DueDay already names the next day to be paid although CanClaim is still false, so the two must
  // be read together.
  EXPECT_EQ(calendar->DueDay(), 2);
  // The next date pays day 2, across a month and a year end.
  On(2026, 12, 26);
  EXPECT_EQ(ClaimNotes(), (Notes{"claim 2", "give 2"}));
  // Five dates were skipped since 26 December, yet day 3 follows day 2. Progress counts claims,
  // not dates.
  On(2027, 1, 1);
  EXPECT_EQ(ClaimNotes(), (Notes{"claim 3", "give 3"}));
  EXPECT_EQ(Prefs::GetInt(DailyCalendar::kClaimedKey), 3);
  // The last claim is stored as a day number, which lets dates be compared across month and year
  // ends as plain integers.
  EXPECT_EQ(Prefs::GetInt(DailyCalendar::kLastClaimDayKey), DayNumber({2027, 1, 1}));
}

// A last claim dated after today (a clock put back, or one run with a date
// far ahead) once locked every gift until that date came round, for good
// after 9999-12-31. It now counts as today's claim: nothing more today, the
// next gift tomorrow.
TEST_F(DailyCalendarTest, ALastClaimAfterTodayCountsAsTodaysAndTomorrowPays) {
  struct Case {
    CalendarDate claimed, back, tomorrow;
  };
  const Case cases[] = {
      {{9999, 12, 31}, {2027, 1, 2}, {2027, 1, 3}},
      {{2026, 3, 10}, {2026, 3, 9}, {2026, 3, 10}},
      {{2026, 3, 10}, {2025, 3, 11}, {2025, 3, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatDate(c.claimed) + " then " + FormatDate(c.back));
    Prefs::DeleteAll();
    CalendarClock::Fix(c.claimed);
    ASSERT_EQ(ClaimNotes(), (Notes{"claim 1", "give 1"}));
    CalendarClock::Fix(c.back);
    EXPECT_FALSE(calendar->CanClaim());
    EXPECT_EQ(ClaimNotes(), Notes{});
    EXPECT_EQ(Prefs::GetInt(DailyCalendar::kLastClaimDayKey), DayNumber(c.back));
    CalendarClock::Fix(c.tomorrow);
    EXPECT_EQ(ClaimNotes(), (Notes{"claim 2", "give 2"}));
  }
}

TEST_F(DailyCalendarTest, AWeekAwayOffersTheNextDayOnceAndLosesNothing) {
  On(2026, 5, 1);
  ClaimNotes();
  On(2026, 5, 8);
  // Seven days have passed, but day 2 is due, neither day 8 nor day 1 again.
  EXPECT_EQ(calendar->DueDay(), 2);
  EXPECT_EQ(ClaimNotes(), (Notes{"claim 2", "give 2"}));
  EXPECT_EQ(ClaimNotes(), Notes{});
}

TEST_F(DailyCalendarTest, AfterTheLastDayTheCalendarStartsOverAndRemovedCallbacksHearNothing) {
  const int id = calendar->AddClaimCallback([this](int day) { notes.push_back("second " + std::to_string(day)); });
  for (int d = 1; d <= 7; ++d) {
    On(2026, 1, d);
    ClaimNotes();
  }
  On(2026, 1, 8);
  // Seven claims used up the seven rewards, so the eighth date wraps to day 1.
  EXPECT_EQ(calendar->DueDay(), 1);
  // The id removes just the second callback. The fixture's own one still reports the claim below.
  calendar->RemoveClaimCallback(id);
  EXPECT_EQ(ClaimNotes(), (Notes{"claim 1", "give 1"}));
}

TEST_F(DailyCalendarTest, AnEmptyCalendarHasNothingDue) {
  calendar->rewards.clear();
  On(2026, 1, 1);
  EXPECT_FALSE(calendar->CanClaim());
  // Real days start at 1, which leaves 0 free to mean that nothing is due.
  EXPECT_EQ(calendar->DueDay(), 0);
  EXPECT_EQ(ClaimNotes(), Notes{});
}

TEST(CalendarDate, DayNumbersAndParsing) {
  EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
  // Thirty years of 365 days are 10950, plus 7 leap days, plus 60 days for January and February
  // 2000.
  EXPECT_EQ(DayNumber({2000, 3, 1}), 11017);
  // 29 February lies between these dates in 2024 but not in 2023.
  EXPECT_EQ(DayNumber({2024, 3, 1}) - DayNumber({2024, 2, 28}), 2);
  EXPECT_EQ(DayNumber({2023, 3, 1}) - DayNumber({2023, 2, 28}), 1);

  struct Case {
    const char* text;
    bool ok;
  };
  // The bad texts cover a leap day in a common year, months 13 and 0, a date before day 0, a
  // missing zero, wrong separators, a sign that a number parser might accept, no text, and a
  // trailing character.
  for (const Case c :
       {Case{"2026-12-25", true}, Case{"2024-02-29", true}, Case{"2023-02-29", false}, Case{"2026-13-01", false},
        Case{"2026-00-10", false}, Case{"1969-12-31", false}, Case{"2026-1-05", false}, Case{"2026/01/05", false},
        Case{"+026-01-05", false}, Case{"", false}, Case{"2026-01-05x", false}}) {
    CalendarDate d;
    std::string why;
    EXPECT_EQ(ParseDate(c.text, d, why), c.ok) << c.text;
    if (c.ok) EXPECT_EQ(FormatDate(d), c.text);
    if (!c.ok) EXPECT_FALSE(why.empty()) << c.text;
  }
}

}  // namespace
}  // namespace tt::testing
