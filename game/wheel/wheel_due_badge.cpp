/*
 * Sets one object's visibility from the level manager's wheel requirement, read once at start and
 * again on each call of Refresh, not every frame.
 */
#include "game/wheel/wheel_due_badge.h"

#include "engine/core/game_object.h"
#include "engine/reflect/builder.h"
#include "game/level/level_manager.h"

namespace tt {

void WheelDueBadge::Start() { Refresh(); }

void WheelDueBadge::Refresh() {
  GameObject* mark = badge.get();
  const LevelManager* manager = level.get();
  // Without a level manager the mark is hidden.
  if (mark != nullptr) mark->SetActive(manager != nullptr && manager->WheelRequirementMet());
}

void WheelDueBadge::Reflect(TypeBuilder<WheelDueBadge>& b) {
  b.Name("WheelDueBadge");
  b.Field("badge", &WheelDueBadge::badge)
      .Field("level", &WheelDueBadge::level)
      .Method("Refresh", &WheelDueBadge::Refresh);
}

}  // namespace tt
