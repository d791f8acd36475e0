#include "engine/math/random.h"

#include <chrono>
#include <cmath>

#include "engine/math/mathf.h"

namespace tt {

namespace {

constexpr uint64_t kPcgMultiplier = 6364136223846793005ULL;
constexpr uint64_t kPcgStream = 1442695040888963407ULL;  // any odd number

// Spreads nearby seeds (1, 2, 3 ...) over the whole state space before PCG
// starts from them (SplitMix64's finaliser).
uint64_t Mix(uint64_t z) {
  z += 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// 2^24 + 1 evenly spaced steps from 0 to 1: every one of them is an exact
// float, and both ends are drawn as often as any other value.
constexpr uint32_t kUnitSteps = (1u << 24) + 1;
constexpr float kUnitStep = 1.0f / static_cast<float>(1u << 24);

}  // namespace

Rng::Rng(uint64_t seed) : inc_(kPcgStream | 1u) {
  NextUInt();
  state_ += Mix(seed);
  NextUInt();
}

Rng Rng::FromClock() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return Rng(static_cast<uint64_t>(now));
}

uint32_t Rng::NextUInt() {
  const uint64_t old = state_;
  state_ = old * kPcgMultiplier + inc_;
  // Output permutation XSH RR: xorshift the high bits down, then rotate by
  // the top five bits.
  const auto shifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  const auto rot = static_cast<uint32_t>(old >> 59);
  return (shifted >> rot) | (shifted << ((32 - rot) & 31));
}

uint32_t Rng::Below(uint32_t bound) {
  // Reject the lowest (2^32 mod bound) values so every residue is equally
  // likely.
  const uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const uint32_t r = NextUInt();
    if (r >= threshold) return r % bound;
  }
}

int Rng::Next(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + Below(span));
}

float Rng::NextFloat01() { return static_cast<float>(Below(kUnitSteps)) * kUnitStep; }

float Rng::Range(float a, float b) {
  // In double, so that a + (b - a) * 1 lands on b exactly instead of one
  // float step past it.
  const double t = NextFloat01();
  const auto v = static_cast<float>(a + (static_cast<double>(b) - a) * t);
  return Mathf::Clamp(v, Mathf::Min(a, b), Mathf::Max(a, b));
}

Rng& Random::Generator() {
  static Rng rng = Rng::FromClock();
  return rng;
}

void Random::InitState(uint32_t seed) { Generator() = Rng(seed); }

float Random::value() { return Generator().NextFloat01(); }

int Random::Range(int a, int b) { return Generator().Next(a, b); }

float Random::Range(float a, float b) { return Generator().Range(a, b); }

Vec3 Random::insideUnitSphere() {
  // Rejection from the cube keeps the density uniform; 52% of draws land.
  Rng& rng = Generator();
  for (;;) {
    const Vec3 p{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vec3 Random::onUnitSphere() {
  for (;;) {
    const Vec3 p = insideUnitSphere();
    const float sqr = p.SqrMagnitude();
    if (sqr > 1e-6f) return p / std::sqrt(sqr);
  }
}

Vec2 Random::insideUnitCircle() {
  Rng& rng = Generator();
  for (;;) {
    const Vec2 p{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Quat Random::rotation() {
  // Shoemake, "Uniform random rotations" (Graphics Gems III).
  Rng& rng = Generator();
  const float u1 = rng.NextFloat01();
  const float a = 2.0f * Mathf::PI * rng.NextFloat01();
  const float b = 2.0f * Mathf::PI * rng.NextFloat01();
  const float s1 = std::sqrt(1.0f - u1);
  const float s2 = std::sqrt(u1);
  return Quat{s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b), s2 * std::cos(b)}.Normalized();
}

}  // namespace tt
