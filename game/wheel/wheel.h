#pragma once
// The wheel's disc: eight slices, each carrying a reward. A spin starts from
// a random angle, turns by a per-frame step that slows along a curve for a
// fixed time of game time, and after each step works out which slice is
// nearest to angle 0 of the disc's parent, where the pointer stands. Each
// change of that slice highlights it, ticks the pointer, pulses and clicks.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/reflect/reflect.h"
#include "engine/routine/routine.h"

namespace tt {

class WheelPointer;
class WheelReward;
class WheelSlice;

class Wheel : public Component {
 public:
  // The slice arithmetic wraps at eight, as the wheel has eight slices.
  static constexpr int kSlices = 8;

  // configured
  float timeLimit = 4.0f;  // seconds of game time
  float rotationPerFrame = 20.0f;
  AnimationCurve curve;  // 0 at full speed, 1 at rest
  float sliceDiffernce = 45.0f;
  float radius = 1.0f;
  Handle<WheelPointer> pointer;
  std::vector<Color> sliceColors;
  std::vector<Handle<WheelSlice>> slices;
  // run-time
  int index = 0;
  float angle = 0.0f;
  float answer = 0.0f;

  WheelReward* Reward() const;
  bool Spinning() const { return static_cast<bool>(spin_); }

  void SetupSlices(const std::vector<WheelReward*>& rewardsList);
  void Spin(std::function<void()> OnSpinComplete);
  // Runs what is left of a spin at once, on the steady frame step, and
  // ends it as its last frame would: the slice it stops on is the one the
  // spin was heading for, and its completion runs now. For an app that
  // goes away mid-spin, whose paid spin must not lose its prize.
  void FinishSpin();

  // The slice nearest to the pointer for a disc turned by `degrees`, as the
  // spin works it out (also sets `angle` and `answer`).
  int SliceAt(float degrees);

  static void Reflect(TypeBuilder<Wheel>& b);

 private:
  Routine SpinRoutine();
  // One frame's turn; works out `index` afresh.
  void Turn(float dt);
  void EndSpin();
  void OnSelectionChanged(int selectedIndex, int previousIndex);

  RoutineHandle spin_;
  float elapsed_ = 0.0f;  // of the running spin, game time
  std::function<void()> onSpinComplete_;
};

}  // namespace tt
