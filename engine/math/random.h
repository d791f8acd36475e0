#pragma once
// Seedable random numbers. Rng is a PCG32 generator (O'Neill, 2014): 64 bits
// of state, a 32-bit output permuted by a data-dependent rotation; small,
// fast and good enough for gameplay. Random wraps the one process-wide
// generator the game draws from, so a run is reproducible from its seed.

#include <cstdint>

#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace tt {

class Rng {
 public:
  explicit Rng(uint64_t seed);
  // Seeded from the clock: a different sequence each run.
  static Rng FromClock();

  uint32_t NextUInt();
  // Uniform in [minInclusive, maxExclusive); minInclusive when max <= min.
  int Next(int minInclusive, int maxExclusive);
  // Uniform in [0, 1], both ends included.
  float NextFloat01();
  // Uniform between a and b, both included; a > b is fine.
  float Range(float a, float b);

 private:
  // Uniform in [0, bound) without modulo bias; bound > 0.
  uint32_t Below(uint32_t bound);

  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

class Random {
 public:
  static void InitState(uint32_t seed);
  static Rng& Generator();

  static float value();                  // [0, 1] inclusive
  static int Range(int a, int b);        // [a, b); a when b <= a
  static float Range(float a, float b);  // [a, b] inclusive, either order
  static Vec3 insideUnitSphere();        // uniform in the ball, length <= 1
  static Vec3 onUnitSphere();            // uniform on the sphere, length 1
  static Vec2 insideUnitCircle();        // uniform in the disc, length <= 1
  static Quat rotation();                // uniform over all rotations
};

}  // namespace tt
