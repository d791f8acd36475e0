#include "engine/services/daily_calendar.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/builder.h"
#include "engine/services/calendar_date.h"
#include "engine/services/calendar_reward.h"

namespace tt {

DailyCalendar* DailyCalendar::Instance() {
  static Handle<DailyCalendar> found;
  // The search runs again only when the remembered handle yields no calendar.
  if (DailyCalendar* c = found.get()) return c;
  found = Handle<DailyCalendar>(SceneManager::Active().FindObjectOfType<DailyCalendar>(true));
  return found.get();
}

CalendarReward* DailyCalendar::RewardOfDay(int day) const {
  if (day < 1 || day > DayCount()) return nullptr;
  return rewards[static_cast<size_t>(day - 1)];
}

int DailyCalendar::Claimed() const { return std::max(0, Prefs::GetInt(kClaimedKey, 0)); }

// With 7 days, 6 claims give 6 % 7 + 1 = day 7, and 7 claims wrap round to day 1.
int DailyCalendar::DueDay() const { return DayCount() > 0 ? Claimed() % DayCount() + 1 : 0; }

bool DailyCalendar::CanClaim() const {
  if (DayCount() == 0) return false;
  if (Claimed() == 0 || !Prefs::HasKey(kLastClaimDayKey)) return true;
  return CalendarClock::TodayNumber() > LastClaimDay();
}

int DailyCalendar::LastClaimDay() const {
  const int last = Prefs::GetInt(kLastClaimDayKey, 0);
  const int today = CalendarClock::TodayNumber();
  if (last <= today) return last;
  // A claim dated after today would lock every gift until that date came
  // (for good after a run on 9999-12-31): it counts as today's instead.
  Log::Info(Log::FormatText("daily calendar: the last claim (day {}) is after today (day {}); taken as today's", last,
                            today));
  Prefs::SetInt(kLastClaimDayKey, today);
  return today;
}

bool DailyCalendar::Claim() {
  if (!CanClaim()) return false;
  // Taken before the count goes up, because DueDay would then name the following day.
  const int day = DueDay();
  // The claim is recorded before anyone hears of it, so an answer that
  // claims again finds nothing due.
  Prefs::SetInt(kClaimedKey, Claimed() + 1);
  Prefs::SetInt(kLastClaimDayKey, CalendarClock::TodayNumber());
  // Copied: a callback may add or remove callbacks.
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& l : listeners) l.callback(day);
  // An empty slot gives nothing, yet its day still counts as claimed.
  if (CalendarReward* reward = RewardOfDay(day)) reward->Give();
  // The claim and the gift reach the disk together.
  Prefs::Save();
  RefreshBadge();
  return true;
}

void DailyCalendar::InitRewards() {
  for (CalendarReward* r : rewards)
    if (r != nullptr) r->Init();
}

void DailyCalendar::RefreshBadge() {
  if (GameObject* badge = dueBadge.get()) badge->SetActive(CanClaim());
}

int DailyCalendar::AddClaimCallback(ClaimCallback callback) {
  listeners_.push_back({nextListener_, std::move(callback)});
  return nextListener_++;
}

void DailyCalendar::RemoveClaimCallback(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void DailyCalendar::Start() { RefreshBadge(); }

void DailyCalendar::Reflect(TypeBuilder<DailyCalendar>& b) {
  b.Name("DailyCalendar");
  b.Field("rewards", &DailyCalendar::rewards)
      .Field("dueBadge", &DailyCalendar::dueBadge)
      .Method("Claim", &DailyCalendar::Claim)
      .Method("RefreshBadge", &DailyCalendar::RefreshBadge);
}

}  // namespace tt
