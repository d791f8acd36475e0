/*
 * Adds the calendar's reward, component, cell and window types to the reflection registry, one
 * call for each; all four have their own Reflect function.
 */
#include "engine/reflect/type_info.h"
#include "engine/register_engine_types.h"
#include "engine/services/calendar_reward.h"
#include "engine/services/daily_calendar.h"
#include "engine/services/daily_calendar_cell.h"
#include "engine/services/daily_calendar_window.h"

namespace tt {

void RegisterServicesTypes() {
  Registry::Add<CalendarReward>();
  Registry::Add<DailyCalendar>();
  Registry::Add<DailyCalendarCell>();
  Registry::Add<DailyCalendarWindow>();
}

}  // namespace tt
