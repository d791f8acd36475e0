#pragma once
// A ring or bar that empties over `duration` seconds of game time each time
// its object is shown: the second chance's count-down, readable at a glance.
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Image;

class CountdownFill : public Component {
 public:
  // configured
  Handle<Image> fillImage;  // its own image when not set
  float duration = 0.85f;

  static void Reflect(TypeBuilder<CountdownFill>& b);

 protected:
  void OnEnable() override;

 private:
  Routine Run();
};

}  // namespace tt
