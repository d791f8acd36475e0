/*
 * Tells the preferences store which range each saved number may take: level progress, totals, the
 * daily calendar and the power-up counts. Power-up indices 0 to 15 are covered; a higher one gets
 * no range here.
 */
#include "game/framework/saved_ranges.h"

#include <limits>

#include "engine/prefs/prefs.h"
#include "engine/services/calendar_date.h"
#include "engine/services/daily_calendar.h"
#include "game/framework/saved_keys.h"

namespace tt {

void DeclareSavedRanges() {
  constexpr int kTop = std::numeric_limits<int>::max();
  // Levels and trees start at 1, so 0 is out of range for them, unlike the counts and indices
  // below.
  Prefs::DeclareIntRange(SavedKeys::LevelNumber, 1, kMaxSavedCount);
  Prefs::DeclareIntRange(SavedKeys::MaxTrees, 1, kMaxSavedTrees);
  Prefs::DeclareIntRange(SavedKeys::LevelsCleared, 0, kMaxSavedCount);
  Prefs::DeclareIntRange(SavedKeys::DifficultyIndex, 0, kMaxSavedCount);
  Prefs::DeclareIntRange(SavedKeys::ZoneIndex, 0, kMaxSavedCount);
  Prefs::DeclareIntRange(SavedKeys::ZoneLevel, 0, kMaxSavedCount);
  // Totals may use every non-negative int instead of stopping at kMaxSavedCount.
  Prefs::DeclareIntRange(SavedKeys::Coins, 0, kTop);
  Prefs::DeclareIntRange(SavedKeys::Score, 0, kTop);
  Prefs::DeclareIntRange(SavedKeys::HighScore, 0, kTop);
  Prefs::DeclareIntRange(SavedKeys::DailyRewardTotal, 0, kTop);
  Prefs::DeclareIntRange(DailyCalendar::kClaimedKey, 0, kMaxSavedCount);
  // The upper bound is the last day with a four-digit year.
  Prefs::DeclareIntRange(DailyCalendar::kLastClaimDayKey, 0, DayNumber({9999, 12, 31}));
  // The power-ups of assets/data/powerups.json, with room for more.
  for (int index = 0; index < 16; ++index) Prefs::DeclareIntRange(SavedKeys::PowerCount(index), 0, kMaxSavedCount);
}

}  // namespace tt
