#pragma once
// One day of the calendar window: the day, the reward's name, amount and
// icon, and how far the player is (claimed, due now, later).
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/reflect/reflect.h"

namespace tt {

class CalendarReward;
class GameObject;
class Image;
class Text;

enum class CalendarDayState : uint8_t { Later, Due, Claimed };

class DailyCalendarCell : public Component {
 public:
  // configured
  Handle<Text> dayText;
  Handle<Text> nameText;
  Handle<Text> amountText;
  Handle<Image> icon;
  Handle<Image> face;
  Handle<GameObject> claimedMark;
  Color laterColor = Color::White();
  Color dueColor = Color::Yellow();
  Color claimedColor = Color::Grey();
  Color legendaryColor{1.0f, 0.8f, 0.3f, 1.0f};

  // run-time
  int day = 0;
  CalendarDayState state = CalendarDayState::Later;

  void Show(int dayNumber, const CalendarReward& reward, CalendarDayState dayState);

  static void Reflect(TypeBuilder<DailyCalendarCell>& b);
};

}  // namespace tt
