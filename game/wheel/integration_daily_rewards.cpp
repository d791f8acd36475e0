/*
 * Adds the amount of a claimed calendar day to a saved total. OnEnable registers a callback with
 * the calendar, OnDisable removes it, and in between a claim leads to OnClaimPrizeDailyRewards,
 * which looks the reward up by day.
 */
#include "game/wheel/integration_daily_rewards.h"

#include <string>

#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/reflect/builder.h"
#include "engine/services/calendar_reward.h"
#include "engine/services/daily_calendar.h"
#include "game/framework/saved_keys.h"

namespace tt {

void IntegrationDailyRewards::OnEnable() {
  DailyCalendar* calendar = DailyCalendar::Instance();
  if (calendar == nullptr) return;
  calendar_ = Handle<DailyCalendar>(calendar);
  // The callback holds a bare this, so OnDisable must remove it by the id kept here.
  callback_ = calendar->AddClaimCallback([this](int day) { OnClaimPrizeDailyRewards(day); });
}

void IntegrationDailyRewards::OnDisable() {
  if (DailyCalendar* calendar = calendar_.get()) calendar->RemoveClaimCallback(callback_);
  calendar_ = {};
  callback_ = 0;
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
  DailyCalendar* calendar = calendar_.get();
  const CalendarReward* reward = calendar ? calendar->RewardOfDay(day) : nullptr;
  // A call while disabled ends here too, because OnDisable empties calendar_.
  if (reward == nullptr) return;
  Log::Info(reward->displayName);
  Log::Info(std::to_string(reward->amount));
  // A total near the integer limit stays at the limit instead of wrapping to a negative one.
  Prefs::SetInt(SavedKeys::DailyRewardTotal,
                Mathf::SaturatingAdd(Prefs::GetInt(SavedKeys::DailyRewardTotal, 0), reward->amount));
  Prefs::Save();
}

void IntegrationDailyRewards::Reflect(TypeBuilder<IntegrationDailyRewards>& b) {
  b.Name("IntegrationDailyRewards");
  b.Method("OnClaimPrizeDailyRewards", &IntegrationDailyRewards::OnClaimPrizeDailyRewards);
}

}  // namespace tt
