#pragma once
// The daily reward calendar: a list of rewards by day, and which day the
// next claim pays. A reward becomes due on each new local calendar date: the
// first claim is due at once, every later one once today's date is past the
// date of the last claim. Days run in order whatever the gap, so missing
// days loses nothing. A last claim dated after today (a clock put back, or
// one run with a date far ahead) counts as a claim today: nothing more
// today, the next gift tomorrow. After the last day the calendar starts over
// at day 1.
//
// Saved keys: "DailyCalendar.Claimed" (claims so far) and
// "DailyCalendar.LastClaimDay" (days since 1970-01-01 of the last claim).
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class CalendarReward;
class GameObject;

class DailyCalendar : public Component {
 public:
  static constexpr const char* kClaimedKey = "DailyCalendar.Claimed";
  static constexpr const char* kLastClaimDayKey = "DailyCalendar.LastClaimDay";

  using ClaimCallback = std::function<void(int day)>;

  // configured
  std::vector<CalendarReward*> rewards;  // day d is element d - 1
  Handle<GameObject> dueBadge;           // shown while a claim waits

  // The scene's calendar (found once per scene), or none.
  static DailyCalendar* Instance();

  int DayCount() const { return static_cast<int>(rewards.size()); }
  // Day d counted from 1; none outside the list.
  CalendarReward* RewardOfDay(int day) const;
  int Claimed() const;
  // The saved day of the last claim, brought back to today when it lies
  // ahead (saved so, with one log line).
  int LastClaimDay() const;
  // The day the next claim pays, 1 to DayCount() (0 with no days).
  int DueDay() const;
  bool CanClaim() const;
  // Pays the due day when it may: the claim callbacks hear the day, then
  // the reward gives itself, and the store is written at once.
  bool Claim();

  // Runs every reward's initialisation step (before showing them).
  void InitRewards();
  void RefreshBadge();

  // The id to remove it by.
  int AddClaimCallback(ClaimCallback callback);
  void RemoveClaimCallback(int id);

  static void Reflect(TypeBuilder<DailyCalendar>& b);

 protected:
  void Start() override;

 private:
  struct Listener {
    int id;
    ClaimCallback callback;
  };
  std::vector<Listener> listeners_;
  int nextListener_ = 1;
};

}  // namespace tt
