/*
 * Paints one calendar day from the values its caller passes in. Show copies the day, the reward's
 * details and the state into whichever widgets are bound. It reads no calendar and keeps no link
 * to the reward, so a change in either appears only at the next Show.
 */
#include "engine/services/daily_calendar_cell.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/reflect/builder.h"
#include "engine/services/calendar_reward.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tt {

void DailyCalendarCell::Show(int dayNumber, const CalendarReward& reward, CalendarDayState dayState) {
  day = dayNumber;
  state = dayState;
  if (Text* t = dayText.get()) t->SetText("DAY " + std::to_string(dayNumber));
  if (Text* t = nameText.get()) t->SetText(reward.displayName);
  if (Text* t = amountText.get()) t->SetText("x" + std::to_string(reward.amount));
  if (Image* i = icon.get()) {
    i->sprite = reward.icon;
    i->color = reward.iconColor;
  }
  if (Image* f = face.get()) {
    // Legendary only replaces the colour of a later day; once the day is due or claimed, the
    // state's colour wins.
    const Color later = reward.legendary ? legendaryColor : laterColor;
    f->color = dayState == CalendarDayState::Due       ? dueColor
               : dayState == CalendarDayState::Claimed ? claimedColor
                                                       : later;
  }
  // Set both ways, since the same cell goes from claimed back to later when a new cycle starts.
  if (GameObject* mark = claimedMark.get()) mark->SetActive(dayState == CalendarDayState::Claimed);
}

void DailyCalendarCell::Reflect(TypeBuilder<DailyCalendarCell>& b) {
  b.Name("DailyCalendarCell");
  b.Field("dayText", &DailyCalendarCell::dayText)
      .Field("nameText", &DailyCalendarCell::nameText)
      .Field("amountText", &DailyCalendarCell::amountText)
      .Field("icon", &DailyCalendarCell::icon)
      .Field("face", &DailyCalendarCell::face)
      .Field("claimedMark", &DailyCalendarCell::claimedMark)
      .Field("laterColor", &DailyCalendarCell::laterColor)
      .Field("dueColor", &DailyCalendarCell::dueColor)
      .Field("claimedColor", &DailyCalendarCell::claimedColor)
      .Field("legendaryColor", &DailyCalendarCell::legendaryColor);
}

}  // namespace tt
