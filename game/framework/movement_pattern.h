#pragma once
// How a group of animals circles the tree: curves over pattern time for the
// share of a lap run, the jump and the model's lean. One asset is shared by
// every animal of a group.
#include "engine/math/curve.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/data_asset.h"
#include "engine/reflect/enum_names.h"

namespace tt {

class MovementPattern : public DataAsset {
 public:
  // configured
  float speed = 0.2f;                  // pattern time units per second of game time
  WrapMode wrapMode = WrapMode::Loop;  // given to `curve` past its last key
  AnimationCurve curve;                // share of a full lap (ring angle -2*pi*curve)
  AnimationCurve directionCurve;       // lean: ratio between the model's rotation limits
  AnimationCurve jumpCurve;            // jump height, in units of kJumpHeight
  // run-time
  float angle = 0;

  const AnimationCurve& DirectionalCurve() const { return directionCurve; }

  void Init();
  float Evaluate(float time) const { return curve.Evaluate(time); }
  float EvaluateJump(float time) const { return jumpCurve.Evaluate(time); }

  static void Reflect(TypeBuilder<MovementPattern>& b);
};

}  // namespace tt
