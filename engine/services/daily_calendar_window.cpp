/*
 * Builds a grid of day cells and keeps it in step with the calendar's saved claims. Enabling the
 * window sets up the rewards, builds the cells and then refreshes, in that order, because the
 * refresh paints only cells that exist and reads what the set-up left. After that a refresh
 * follows a claim or a change of date. The calendar decides what is due; the window only derives
 * each cell's state from it.
 */
#include "engine/services/daily_calendar_window.h"

#include <string>

#include "engine/asset/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/reflect/builder.h"
#include "engine/services/calendar_date.h"
#include "engine/services/calendar_reward.h"
#include "engine/services/daily_calendar.h"
#include "engine/services/daily_calendar_cell.h"
#include "engine/services/haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tt {

DailyCalendar* DailyCalendarWindow::Calendar() const {
  if (DailyCalendar* c = calendar.get()) return c;
  return DailyCalendar::Instance();
}

void DailyCalendarWindow::OnEnable() {
  DailyCalendar* c = Calendar();
  if (c == nullptr) return;
  // Every build of the cells runs the rewards' own set-up first: a skin day
  // picks the skin it shows then.
  c->InitRewards();
  BuildCells();
  Refresh();
}

void DailyCalendarWindow::BuildCells() {
  DailyCalendar* c = Calendar();
  const DailyCalendarCell* prefab = cellTemplate.get();
  RectTransform* root = cellsRoot.get();
  // With one cell per day already there, the old ones are kept and only repainted by Refresh.
  if (c == nullptr || prefab == nullptr || root == nullptr || cells.size() == static_cast<size_t>(c->DayCount()))
    return;
  const int perRow = columns > 0 ? columns : 1;
  const int days = c->DayCount();
  // Rounds up: 7 days in 4 columns give (7 + 3) / 4 = 2 rows.
  const int rows = (days + perRow - 1) / perRow;
  for (int i = static_cast<int>(cells.size()); i < days; ++i) {
    DailyCalendarCell* cell = Instantiate(prefab, &root->gameObject());
    if (cell == nullptr) continue;
    cell->gameObject().name = "Day" + std::to_string(i + 1);
    cell->gameObject().SetActive(true);
    // Rows from the top, each centred: a short last row sits in the middle.
    if (auto* r = cell->GetComponent<RectTransform>()) {
      const Vec2 size = r->sizeDelta;
      const int row = i / perRow, column = i % perRow;
      const int inRow = row == rows - 1 ? days - row * perRow : perRow;
      const float rowWidth = inRow * size.x + (inRow - 1) * spacing;
      r->anchorMin = r->anchorMax = {0.5f, 1.0f};
      r->pivot = {0.5f, 1.0f};
      // x is the cell's centre measured from the middle of the root's top edge. Three cells 200
      // wide with spacing 20 make a row 640 wide, so they sit at -220, 0 and 220; y goes down by
      // one cell height plus spacing per row.
      r->anchoredPosition = {-rowWidth * 0.5f + size.x * 0.5f + column * (size.x + spacing), -row * (size.y + spacing)};
    }
    cells.push_back(Handle<DailyCalendarCell>(cell));
  }
}

void DailyCalendarWindow::Update() {
  if (CalendarClock::TodayNumber() != shownDay_) Refresh();
}

void DailyCalendarWindow::Refresh() {
  // Stored before the calendar check, so without a calendar Update does not refresh again every
  // frame.
  shownDay_ = CalendarClock::TodayNumber();
  DailyCalendar* c = Calendar();
  if (c == nullptr) return;
  const bool canClaim = c->CanClaim();
  const int due = c->DueDay();
  // A week just completed shows every day claimed until the next one starts.
  const int inCycle = c->Claimed() % (c->DayCount() > 0 ? c->DayCount() : 1);
  // With 7 days and 7 claims inCycle is 0: all 7 show as claimed while nothing is due, and on the
  // next date none do and day 1 is due.
  const int claimedShown = !canClaim && c->Claimed() > 0 && inCycle == 0 ? c->DayCount() : inCycle;
  for (size_t i = 0; i < cells.size(); ++i) {
    DailyCalendarCell* cell = cells[i].get();
    const int day = static_cast<int>(i) + 1;
    const CalendarReward* reward = c->RewardOfDay(day);
    if (cell == nullptr || reward == nullptr) continue;
    CalendarDayState state = CalendarDayState::Later;
    if (day <= claimedShown) {
      state = CalendarDayState::Claimed;
    } else if (canClaim && day == due) {
      state = CalendarDayState::Due;
    }
    cell->Show(day, *reward, state);
  }
  // A bound group takes over from the button, whose own flag is then left alone.
  if (CanvasGroup* g = claimGroup.get()) {
    g->SetInteractable(canClaim);
    g->SetAlpha(canClaim ? 1.0f : 0.5f);
  } else if (Button* b = claimButton.get()) {
    b->interactable = canClaim;
  }
  if (Text* t = statusText.get())
    t->SetText(canClaim ? "Day " + std::to_string(due) + " gift is ready!"
                        : "Come back tomorrow for day " + std::to_string(due) + "!");
}

void DailyCalendarWindow::ClaimDue() {
  DailyCalendar* c = Calendar();
  if (c == nullptr) return;
  // Read before claiming, because Claim moves DueDay on to the next day.
  const int day = c->DueDay();
  const CalendarReward* reward = c->RewardOfDay(day);
  if (!c->Claim()) return;
  Haptics::Success();
  // The reward's set-up may change what the cells show (a skin given, a
  // new one set aside), so they are read again.
  c->InitRewards();
  Refresh();
  // Comes after Refresh, which has just written the come-back line into the same text.
  if (Text* t = statusText.get(); t != nullptr && reward != nullptr)
    t->SetText("<color=orange>+" + std::to_string(reward->amount) + " " + reward->displayName + "</color>");
}

void DailyCalendarWindow::Close() { gameObject().SetActive(false); }

void DailyCalendarWindow::Reflect(TypeBuilder<DailyCalendarWindow>& b) {
  b.Name("DailyCalendarWindow");
  b.Field("calendar", &DailyCalendarWindow::calendar)
      .Field("cellTemplate", &DailyCalendarWindow::cellTemplate)
      .Field("cellsRoot", &DailyCalendarWindow::cellsRoot)
      .Field("claimButton", &DailyCalendarWindow::claimButton)
      .Field("claimGroup", &DailyCalendarWindow::claimGroup)
      .Field("statusText", &DailyCalendarWindow::statusText)
      .Field("columns", &DailyCalendarWindow::columns)
      .Field("spacing", &DailyCalendarWindow::spacing)
      .Method("ClaimDue", &DailyCalendarWindow::ClaimDue)
      .Method("Close", &DailyCalendarWindow::Close)
      .Method("Refresh", &DailyCalendarWindow::Refresh);
}

}  // namespace tt
