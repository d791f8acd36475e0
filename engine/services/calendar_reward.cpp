/*
 * Registers the reward's fields under string names for the reflection system; a field added to the
 * class stays unknown there until it is listed here.
 */
#include "engine/services/calendar_reward.h"

#include "engine/reflect/builder.h"

namespace tt {

void CalendarReward::Reflect(TypeBuilder<CalendarReward>& b) {
  b.Name("CalendarReward");
  b.Field("legendary", &CalendarReward::legendary)
      .Field("kind", &CalendarReward::kind)
      .Field("displayName", &CalendarReward::displayName)
      .Field("amount", &CalendarReward::amount)
      .Field("icon", &CalendarReward::icon)
      .Field("iconColor", &CalendarReward::iconColor);
}

}  // namespace tt
