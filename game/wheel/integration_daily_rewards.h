#pragma once
// Hears every claim of the daily calendar while active: logs the day's
// reward and keeps a running total of the amounts claimed in
// "MY_REWARD_KEY". The calendar gives the reward itself right after.
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class DailyCalendar;

class IntegrationDailyRewards : public Component {
 public:
  void OnClaimPrizeDailyRewards(int day);

  static void Reflect(TypeBuilder<IntegrationDailyRewards>& b);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Handle<DailyCalendar> calendar_;
  int callback_ = 0;
};

}  // namespace tt
