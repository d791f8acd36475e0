/*
 * Registers a movement pattern's configured fields and prepares it for use.
 */
#include "game/framework/movement_pattern.h"

#include "engine/reflect/builder.h"

namespace tt {

void MovementPattern::Init() {
  angle = 0;
  // The other two curves keep their own wrap mode; a later change of wrapMode needs another Init.
  curve.postWrapMode = wrapMode;
}

void MovementPattern::Reflect(TypeBuilder<MovementPattern>& b) {
  b.Name("MovementPattern");
  b.Field("speed", &MovementPattern::speed)
      .Field("wrapMode", &MovementPattern::wrapMode)
      .Field("curve", &MovementPattern::curve)
      .Field("directionCurve", &MovementPattern::directionCurve)
      .Field("jumpCurve", &MovementPattern::jumpCurve);
}

}  // namespace tt
