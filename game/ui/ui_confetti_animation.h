#pragma once
// Confetti on the screen itself, over a panel: a handful of small paper
// pieces made once, thrown up from the element's middle, fluttering (turning
// and flipping) as they fall and fade. Looks alone: it draws from a
// generator of its own, so a seeded game deals the same whatever it throws.
// Under reduced motion it throws nothing.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/random.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Image;
class RectTransform;

class UIConfettiAnimation : public Component {
 public:
  // configured
  int count = 40;
  std::vector<Color> colors;  // dealt round the pieces in turn
  Vec2 pieceSize{20, 32};     // canvas units
  float timeLimit = 2.4f;     // seconds of real time, the last third fading
  Vec2 speed{900, 1500};      // canvas units a second at the throw, least and most
  float spread = 60.0f;       // degrees either side of straight up
  float gravity = 2200.0f;    // canvas units a second, each second
  float drag = 1.2f;          // share of the speed lost a second

  // Throws every piece at once from the middle (again from the start when
  // already flying).
  void Burst();
  bool Flying() const { return elapsed_ >= 0.0f; }

  static void Reflect(TypeBuilder<UIConfettiAnimation>& b);

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Piece {
    Handle<RectTransform> rect;
    Handle<Image> image;
    Vec2 position, velocity;
    float angle = 0, spin = 0, flip = 0, flipSpeed = 0;
  };
  void Hide();

  std::vector<Piece> pieces_;  // made on creation
  float elapsed_ = -1.0f;      // below 0: nothing in the air
  Rng random_{0x5eed};
};

}  // namespace tt
