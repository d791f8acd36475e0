/*
 * Plays a stamp falling on a claimed day's mark, then a short punch of the day's cell. OnEnable
 * registers a claim callback with the calendar; a claim leads to OnDayClaimed, which saves the
 * resting scales and sets the first pose, and Update carries the motion on in unscaled time.
 * Finish restores the resting poses and is the common exit for a completed, replaced or disabled
 * stamp. While elapsed_ is below zero nothing is playing.
 */
#include "game/ui/ui_stamp_animation.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/services/daily_calendar.h"
#include "engine/services/daily_calendar_cell.h"
#include "engine/services/daily_calendar_window.h"
#include "game/framework/player_settings.h"

namespace tt {

void UIStampAnimation::OnEnable() {
  DailyCalendar* calendar = DailyCalendar::Instance();
  if (calendar == nullptr) return;
  calendar_ = Handle<DailyCalendar>(calendar);
  // The callback holds a handle instead of a bare this, so a call after the component is gone
  // finds null and does nothing.
  Handle<UIStampAnimation> self(this);
  callback_ = calendar->AddClaimCallback([self](int day) {
    if (UIStampAnimation* s = self.get()) s->OnDayClaimed(day);
  });
}

void UIStampAnimation::OnDisable() {
  // Removed from the calendar remembered in OnEnable, which need not be the current Instance any
  // more.
  if (DailyCalendar* calendar = calendar_.get()) calendar->RemoveClaimCallback(callback_);
  calendar_ = {};
  callback_ = 0;
  Finish();
}

void UIStampAnimation::OnDayClaimed(int day) {
  Finish();  // a stamp still falling lands at once
  if (PlayerSettings::ReducedMotion()) return;
  DailyCalendarWindow* w = window.get();
  // Days count from 1 and cells from 0, so day 7 is cells[6]; day 0 or a day past the last cell is
  // ignored.
  if (w == nullptr || day < 1 || day > static_cast<int>(w->cells.size())) return;
  DailyCalendarCell* cell = w->cells[static_cast<size_t>(day - 1)].get();
  GameObject* mark = cell ? cell->claimedMark.get() : nullptr;
  if (mark == nullptr) return;
  GameObject* part = markPart.empty() ? nullptr : mark->Find(markPart);
  // Drawn after the other days, so the mark comes down over them, not
  // under the next day's cell (a parent draws its children in order).
  if (GameObject* row = cell->gameObject().parent()) {
    cell->gameObject().SetParent(nullptr, false);
    cell->gameObject().SetParent(row, false);
  }
  // If markPart is empty or names nothing under the mark, the whole mark is stamped.
  Transform& stamp = (part ? part : mark)->transform();
  stamp_ = Handle<Transform>(&stamp);
  cell_ = Handle<Transform>(&cell->transform());
  // Has to be read after the Finish above; mid-fall the enlarged scale would be saved as the
  // resting one.
  stampRest_ = stamp.localScale;
  cellRest_ = cell->transform().localScale;
  elapsed_ = 0.0f;
  // Drawn big from this very frame: the calendar shows the mark straight after.
  stamp.localScale = stampRest_ * fromScale;
  stamp.localRotation = Quat::Euler(0, 0, fromAngle);
}

void UIStampAnimation::Update() {
  if (elapsed_ < 0.0f) return;
  elapsed_ += Time::UnscaledDeltaTime();
  Transform* stamp = stamp_.get();
  Transform* cell = cell_.get();
  // This test also keeps the divisions below sound: with punchTime 0 the stamp ends here before q
  // is computed, and with timeLimit 0 the falling branch is not entered.
  if (stamp == nullptr || cell == nullptr || elapsed_ >= timeLimit + punchTime) {
    Finish();
    return;
  }
  if (elapsed_ < timeLimit) {
    // Falling: slow at first, fastest as it strikes.
    const float p = elapsed_ / timeLimit;
    // Halfway through the time only a quarter of the fall is done: from a fromScale of 2 the scale
    // is then 1.75.
    const float fall = p * p;
    stamp->localScale = stampRest_ * Mathf::Lerp(fromScale, 1.0f, fall);
    stamp->localRotation = Quat::Euler(0, 0, Mathf::Lerp(fromAngle, 0.0f, fall));
    return;
  }
  stamp->localScale = stampRest_;
  stamp->localRotation = Quat::Identity();
  const float q = (elapsed_ - timeLimit) / punchTime;
  // Half a sine wave: the cell is largest at q 0.5, by the full punch, and back at its resting
  // scale as q nears 1.
  cell->localScale = cellRest_ * (1.0f + punch * std::sin(Mathf::PI * q));
}

void UIStampAnimation::Finish() {
  // Without a stamp in progress the saved scales may be unset or stale, so they must not be
  // written back.
  if (elapsed_ < 0.0f) return;
  elapsed_ = -1.0f;
  if (Transform* stamp = stamp_.get()) {
    stamp->localScale = stampRest_;
    stamp->localRotation = Quat::Identity();
  }
  if (Transform* cell = cell_.get()) cell->localScale = cellRest_;
}

void UIStampAnimation::Reflect(TypeBuilder<UIStampAnimation>& b) {
  b.Name("UIStampAnimation");
  b.Field("window", &UIStampAnimation::window)
      .Field("markPart", &UIStampAnimation::markPart)
      .Field("timeLimit", &UIStampAnimation::timeLimit)
      .Field("fromScale", &UIStampAnimation::fromScale)
      .Field("fromAngle", &UIStampAnimation::fromAngle)
      .Field("punch", &UIStampAnimation::punch)
      .Field("punchTime", &UIStampAnimation::punchTime);
}

}  // namespace tt
