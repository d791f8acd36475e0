#pragma once
// The sound button's pictures: every image that shows the sound state, and
// the two icons it switches between.
#include <vector>

#include "engine/base/handle.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace tt {

struct ButtonData {
  std::vector<Handle<Image>> images;
  std::vector<Sprite> icons;  // [0] while sound effects play, [1] while muted

  void ToggleIcon(bool state);

  static void Reflect(TypeBuilder<ButtonData>& b);
};

}  // namespace tt
