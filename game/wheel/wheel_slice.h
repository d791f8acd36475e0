#pragma once
// One slice of the wheel: its coloured face, its label, the reward it
// carries, and a short real-time highlight while the pointer is on it.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/reflect/reflect.h"
#include "engine/routine/routine.h"

namespace tt {

class Image;
class WheelReward;
class WheelRewardUIHolder;

class WheelSlice : public Component {
 public:
  static constexpr float kHighlightSeconds = 0.15f;

  // configured
  Handle<Image> graphic;
  Handle<WheelRewardUIHolder> uiHolder;  // found among the children when not set
  // run-time
  bool initialized = false;
  Color textColor = Color::Clear();
  Color defaultColor = Color::White();
  Color selectedColor = Color::Grey();

  WheelReward* Reward() const { return reward_; }

  void Init(const std::vector<Color>& sliceColors);
  void SetupReward(WheelReward* reward);
  void SelectionChanged(bool state);

  static void Reflect(TypeBuilder<WheelSlice>& b);

 private:
  Routine Highlight(Color from, Color to);

  WheelReward* reward_ = nullptr;
  RoutineHandle highlight_;
};

}  // namespace tt
