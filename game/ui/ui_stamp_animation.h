#pragma once
// The daily claim stamped: the moment a day is claimed, its mark comes down
// onto the day's cell from large and tilted, faster and faster, and the cell
// gives a small swell under the blow. Real time, so it plays the same in a
// paused game. Under reduced motion the mark simply shows.
#include <string>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"

namespace tt {

class DailyCalendar;
class DailyCalendarWindow;
class Transform;

class UIStampAnimation : public Component {
 public:
  // configured
  Handle<DailyCalendarWindow> window;
  std::string markPart = "Check";  // the part of a cell's claimed mark that slams; the whole mark when absent
  float timeLimit = 0.2f;          // the fall, seconds
  float fromScale = 2.6f;
  float fromAngle = -28.0f;  // degrees
  float punch = 0.12f;       // the cell's swell at the blow, a share of its size
  float punchTime = 0.22f;

  // run-time
  bool Stamping() const { return elapsed_ >= 0.0f; }

  void OnDayClaimed(int day);

  static void Reflect(TypeBuilder<UIStampAnimation>& b);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Finish();

  Handle<DailyCalendar> calendar_;
  int callback_ = 0;
  Handle<Transform> stamp_;
  Handle<Transform> cell_;
  Vec3 stampRest_{1, 1, 1};
  Vec3 cellRest_{1, 1, 1};
  float elapsed_ = -1.0f;  // below 0: still
};

}  // namespace tt
