#pragma once
// The calendar's claim window: one cell per day, laid out in rows, a claim
// button that pays the due day, a line that says what was won or when the
// next gift comes, and a close button.
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Button;
class CanvasGroup;
class DailyCalendar;
class DailyCalendarCell;
class RectTransform;
class Text;

class DailyCalendarWindow : public Component {
 public:
  // configured
  Handle<DailyCalendar> calendar;  // the scene's calendar when not set
  Handle<DailyCalendarCell> cellTemplate;
  Handle<RectTransform> cellsRoot;
  Handle<Button> claimButton;
  Handle<CanvasGroup> claimGroup;  // dims the claim button when nothing is due
  Handle<Text> statusText;
  int columns = 4;
  float spacing = 20.0f;

  // run-time: the cells made from the template, day 1 first
  std::vector<Handle<DailyCalendarCell>> cells;

  void ClaimDue();
  void Close();
  void Refresh();

  static void Reflect(TypeBuilder<DailyCalendarWindow>& b);

 protected:
  void OnEnable() override;
  // A window left open past midnight offers the new day's gift.
  void Update() override;

 private:
  DailyCalendar* Calendar() const;
  void BuildCells();

  int shownDay_ = 0;  // the date (day number) the window last showed
};

}  // namespace tt
