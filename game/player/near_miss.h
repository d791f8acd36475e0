#pragma once
// The answer to a close call: a blade that flies past an animal within
// `closeDistance` without touching it plays a whoosh with a small pop and a
// peek pulse, once per blade. It watches the pool's flying blades against
// the animals of the tree in play; nothing is searched or allocated a frame.
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class AnimalController;
class ProjectilePool;

class NearMiss : public Component {
 public:
  // configured
  Handle<ProjectilePool> pool;
  Handle<AnimalController> animals;
  float closeDistance = 1.2f;  // between the blade and the animal's centre, world units
  // run-time: close calls answered (tests, the curve)
  int answered = 0;

  static void Reflect(TypeBuilder<NearMiss>& b);

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Pass {
    float closest = 1e9f;  // nearest an animal came, this flight
    bool near = false;     // it came within closeDistance
    bool done = false;     // answered, or ended on something
  };
  std::vector<Pass> passes_;  // one per blade of the pool, in its order
};

}  // namespace tt
