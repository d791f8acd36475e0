#pragma once
// The row of dots in the gameplay header, one per tree of the level: a dot
// turns to the "reached" look when its tree comes into play.
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace tt {

class GameplayDot : public Component {
 public:
  Handle<Image> rend;

  void ToggleDotVisual(const Sprite& sprite);
  static void Reflect(TypeBuilder<GameplayDot>& b);
};

class DotsManager : public Component {
 public:
  static constexpr size_t kNotReached = 0;
  static constexpr size_t kReached = 1;

  // configured
  Handle<GameplayDot> dotPrefab;
  Handle<RectTransform> dotsParent;
  std::vector<Sprite> dotVisuals;  // [0] a tree not reached yet, [1] reached
  // run-time
  bool initialized = false;
  std::vector<Handle<GameplayDot>> dots;

  // Builds the dots once; later calls change nothing.
  void Init(int size);
  // Marks the dot at (number of dots - dotIndex), dotIndex in 1..dots.
  void UpdateDots(int dotIndex);

  static void Reflect(TypeBuilder<DotsManager>& b);
};

}  // namespace tt
