#pragma once
// One day's gift in the daily calendar. The calendar reads its display name,
// amount and icon after running its initialisation step, and runs its give
// step when the day is claimed; what a gift is belongs to the game, which
// derives its reward kinds from this.
#include <string>

#include "engine/math/color.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/data_asset.h"
#include "engine/ui/sprite.h"

namespace tt {

class CalendarReward : public DataAsset {
 public:
  // configured
  bool legendary = false;
  std::string kind;  // for authors; the calendar does not read it
  std::string displayName;
  int amount = 0;
  Sprite icon;
  Color iconColor = Color::White();

  virtual void Init() {}
  virtual void Give() {}

  static void Reflect(TypeBuilder<CalendarReward>& b);
};

}  // namespace tt
