/*
 * Draws icons as signed distance functions and bakes them into one atlas of four bytes a texel.
 * Shapes are laid out around the origin with y up, negative inside: std::min joins parts, std::max
 * intersects them or, with a negated part, cuts it out, and subtracting a constant grows a part
 * and rounds its corners. Distance picks the function for a shape; Bake gives a cell to each shape
 * Holds accepts and samples Distance at every texel of it.
 */
#include "engine/render/icon_atlas.h"

#include <algorithm>
#include <cmath>

namespace tt {
namespace {

struct V {
  float x, y;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
V operator*(V a, float s) { return {a.x * s, a.y * s}; }
float Dot(V a, V b) { return a.x * b.x + a.y * b.y; }
float Length(V a) { return std::sqrt(Dot(a, a)); }
float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }
float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

// b is the half size. Outside, the first term is the distance to the nearest side or corner;
// inside it is 0 and the second term gives the negative depth.
float Box(V p, V b) {
  const V d{std::fabs(p.x) - b.x, std::fabs(p.y) - b.y};
  return Length({std::max(d.x, 0.0f), std::max(d.y, 0.0f)}) + std::min(std::max(d.x, d.y), 0.0f);
}
float Segment(V p, V a, V b) {
  const V pa = p - a, ba = b - a;
  // The clamp keeps the nearest point between the ends, which gives round caps. a and b must
  // differ, or this divides by zero.
  const float h = Clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
  return Length(pa - ba * h);
}
// Equilateral, point up, centred on the origin, with sides of 2r: the base lies at y = -r / k and
// the tip at 2r / k. The mirror and the fold leave one side to measure.
float Triangle(V p, float r) {
  const float k = 1.7320508f;
  p.x = std::fabs(p.x) - r;
  p.y = p.y + r / k;
  if (p.x + k * p.y > 0.0f) p = V{p.x - k * p.y, -k * p.x - p.y} * 0.5f;
  p.x -= Clamp(p.x, -2.0f * r, 0.0f);
  return -Length(p) * Sign(p.y);
}
// Star and heart after Inigo Quilez's 2D distance functions.
float Star5(V p, float r, float rf) {
  // Mirroring in x and about k1 and k2 folds all five points onto one edge, which runs from a tip
  // at radius r to a notch at radius r * rf.
  const V k1{0.809016994f, -0.587785252f}, k2{-0.809016994f, -0.587785252f};
  p.x = std::fabs(p.x);
  p = p - k1 * (2.0f * std::max(Dot(k1, p), 0.0f));
  p = p - k2 * (2.0f * std::max(Dot(k2, p), 0.0f));
  p.x = std::fabs(p.x);
  p.y -= r;
  const V ba = V{-k1.y, k1.x} * rf - V{0.0f, 1.0f};
  const float h = Clamp(Dot(p, ba) / Dot(ba, ba), 0.0f, r);
  return Length(p - ba * h) * Sign(p.y * ba.x - p.x * ba.y);
}
float Heart(V p) {
  p.x = std::fabs(p.x);
  // Past this line the nearest outline is the round lobe, a circle of radius sqrt(2) / 4;
  // otherwise it is the dip at the top or the straight side.
  if (p.y + p.x > 1.0f) return Length(p - V{0.25f, 0.75f}) - 0.35355339f;
  const V a = p - V{0.0f, 1.0f};
  const V b = p - V{1.0f, 1.0f} * (0.5f * std::max(p.x + p.y, 0.0f));
  return std::sqrt(std::min(Dot(a, a), Dot(b, b))) * Sign(p.x - p.y);
}
// Keeps the part of a shape inside the wedge |angle| < half-angle around +x.
float Wedge(V q, float s, float c) { return std::max(Dot(q, {-s, c}), Dot(q, {-s, -c})); }
// Turns the point by -a, so a shape measured at the result appears turned anticlockwise by a.
V Rotate(V p, float a) {
  const float c = std::cos(a), s = std::sin(a);
  return {c * p.x + s * p.y, -s * p.x + c * p.y};
}
float Speaker(V p) {
  const float box = Box(p - V{-0.6f, 0.0f}, {0.16f, 0.24f});
  const float halfHeight = 0.24f + Clamp(p.x + 0.46f, 0.0f, 0.4f) * 1.1f;
  // The cone's slope of 1.1 makes the vertical gap overstate the true distance; 0.67 is about 1 /
  // sqrt(1 + 1.1 * 1.1).
  const float cone = std::max(std::fabs(p.y) - halfHeight, std::fabs(p.x + 0.25f) - 0.21f) * 0.67f;
  return std::min(box, cone);
}
// A band kept within 0.75 radians, about 43 degrees, of +x; the two constants are that angle's
// sine and cosine.
float Arc(V q, float radius, float width) {
  return std::max(std::fabs(Length(q) - radius) - width, Wedge(q, 0.6816f, 0.7317f));
}
float BladeIcon(V p) {
  const V r = V{p.x + p.y, p.y - p.x} * 0.70710678f;  // along the diagonal
  const float tip = 0.95f;
  // Full width up to r.y = -0.1, then narrowing to nothing at the tip: halfway, at 0.425, it is
  // 0.1.
  const float halfWidth = 0.2f * Clamp((tip - r.y) / 1.05f, 0.0f, 1.0f);
  const float blade = std::max(std::fabs(r.x) - halfWidth, std::max(r.y - tip, -0.1f - r.y)) * 0.9f;
  const float guard = Box(r - V{0.0f, -0.16f}, {0.3f, 0.06f}) - 0.02f;
  const float handle = Box(r - V{0.0f, -0.58f}, {0.08f, 0.34f}) - 0.04f;
  return std::min(blade, std::min(guard, handle));
}
// A broad blade along +y in r: tip, blade, guard and grip.
float BroadBlade(V r) {
  const float tip = 1.2f;
  const float halfWidth = 0.25f * Clamp((tip - r.y) / 1.0f, 0.0f, 1.0f);
  const float blade = std::max(std::fabs(r.x) - halfWidth, std::max(r.y - tip, -0.05f - r.y)) * 0.9f;
  const float guard = Box(r - V{0.0f, -0.14f}, {0.34f, 0.075f}) - 0.025f;
  const float grip = Box(r - V{0.0f, -0.55f}, {0.095f, 0.33f}) - 0.04f;
  const float pommel = Length(r - V{0.0f, -0.94f}) - 0.12f;
  return std::min(std::min(blade, guard), std::min(grip, pommel));
}
// Two blades crossed mid-blade, points up: double damage.
float DoubleBlade(V p) {
  const float k = 0.70710678f;
  // The 0.3 makes the blades cross above their guards. It also puts each pommel's centre 1.24 back
  // along the diagonal, 0.88 on each axis, so its 0.12 radius ends at about 1.
  const V a{(p.x - p.y) * k, (p.x + p.y) * k + 0.3f};    // tip to the top right
  const V b{(-p.x - p.y) * k, (-p.x + p.y) * k + 0.3f};  // tip to the top left
  return std::min(BroadBlade(a), BroadBlade(b));
}
// Six arms, each with a pair of twigs, around a hub: slower animals.
float Snowflake(V p) {
  const float sector = 1.04719755f;  // 60 degrees
  const float r = Length(p);
  float a = std::atan2(p.y, p.x) + sector * 0.5f;
  // Folds the angle to within 30 degrees of +x, so one arm stands for six: 70 degrees becomes 10.
  a = a - sector * std::floor(a / sector) - sector * 0.5f;
  // The absolute value mirrors each arm, so one twig makes a pair.
  const V q{r * std::cos(a), std::fabs(r * std::sin(a))};
  const float arm = Segment(q, {0.0f, 0.0f}, {0.86f, 0.0f}) - 0.095f;
  const float twig = Segment(q, {0.46f, 0.0f}, {0.7f, 0.24f}) - 0.075f;
  const float hub = r - 0.24f;
  return std::min(std::min(arm, twig), hub);
}
float Lock(V p) {
  const float body = Box(p - V{0.0f, -0.32f}, {0.58f, 0.44f}) - 0.1f;
  const V q = p - V{0.0f, 0.16f};
  const float legs = std::max(std::fabs(std::fabs(q.x) - 0.38f) - 0.11f, -q.y - 0.3f);  // down into the body
  // A half ring above q.y = 0 and two straight legs below; both share the radius 0.38 and
  // thickness 0.11, so they meet without a step.
  const float shackle = q.y > 0.0f ? std::fabs(Length(q) - 0.38f) - 0.11f : legs;
  const float keyhole = Length(p - V{0.0f, -0.28f}) - 0.12f;
  return std::max(std::min(body, shackle), -keyhole);
}
float Gear(V p) {
  const float sector = 0.78539816f;  // eight teeth
  const float r = Length(p);
  const float a = std::atan2(p.y, p.x) + sector * 0.5f;
  // The same fold as in Snowflake, to within 22.5 degrees, so the single tooth below repeats eight
  // times.
  const float f = a - sector * std::floor(a / sector) - sector * 0.5f;
  const V q{r * std::cos(f), r * std::sin(f)};
  const float teeth = Box(q - V{0.8f, 0.0f}, {0.16f, 0.14f}) - 0.03f;
  return std::max(std::min(r - 0.68f, teeth), 0.3f - r);
}
// A circular arrow with its head pointing anticlockwise into the gap.
float Restart(V p) {
  const float ring = std::fabs(Length(p) - 0.58f) - 0.13f;
  // The gap is centred 0.8 radians up from +x and reaches 0.6 to either side, so it runs from 0.2
  // to 1.4; the head sits at its lower end.
  const float gap = Wedge(Rotate(p, 0.8f), 0.5646f, 0.8253f);
  const float head = Triangle(p - V{0.58f, 0.16f}, 0.3f);
  return std::min(std::max(ring, -gap), head);
}
float Gift(V p) {
  const float body = Box(p - V{0.0f, -0.32f}, {0.66f, 0.5f}) - 0.04f;
  const float lid = Box(p - V{0.0f, 0.3f}, {0.8f, 0.15f}) - 0.04f;
  float box = std::max(std::min(body, lid), -Box(p - V{0.0f, -0.1f}, {0.11f, 1.0f}));
  // Lid and body overlap, so this slit is what parts them.
  box = std::max(box, -Box(p - V{0.0f, 0.1f}, {1.0f, 0.04f}));
  const V q{std::fabs(p.x) - 0.25f, p.y - 0.66f};
  // The bow joins after the cuts, or the vertical ribbon slot, which reaches y = 0.9, would bite
  // into it. Its two loops just touch at x = 0, as 0.18 + 0.07 = 0.25.
  const float bow = std::fabs(Length(q) - 0.18f) - 0.07f;
  return std::min(box, bow);
}
float Wheel(V p) {
  const V c = p - V{0.0f, -0.08f};
  const float rim = std::fabs(Length(c) - 0.78f) - 0.1f;
  // Each bar spans the whole wheel, so four bars make eight spokes.
  const float spokes = std::min(std::min(Box(c, {0.7f, 0.05f}), Box(c, {0.05f, 0.7f})),
                                std::min(Box(Rotate(c, 0.7853982f), {0.7f, 0.05f}),
                                         Box(Rotate(c, -0.7853982f), {0.7f, 0.05f})));
  const float hub = Length(c) - 0.17f;
  // Negating y turns the triangle's point down, onto the rim.
  const float pointer = Triangle(V{p.x, -(p.y - 0.86f)}, 0.2f);
  return std::min(std::min(rim, spokes), std::min(hub, pointer));
}
float ShopBag(V p) {
  const float body = Box(p - V{0.0f, -0.28f}, {0.64f, 0.58f}) - 0.1f;
  const V q = p - V{0.0f, 0.32f};
  // Below its centre the handle counts as far away; its feet end inside the body, whose top is at
  // y = 0.4.
  const float handle = q.y > 0.0f ? std::fabs(Length(q) - 0.3f) - 0.08f : 1.0f;
  const float eyes = Length(V{std::fabs(p.x) - 0.3f, p.y - 0.12f}) - 0.07f;
  return std::max(std::min(body, handle), -eyes);
}
float ChestIcon(V p) {
  const float base = Box(p - V{0.0f, -0.3f}, {0.84f, 0.42f}) - 0.06f;
  const float lid = Box(p - V{0.0f, 0.34f}, {0.84f, 0.2f}) - 0.12f;
  // The seam is cut after the join, since base and lid overlap around y = 0.1.
  const float chest = std::max(std::min(base, lid), -Box(p - V{0.0f, 0.1f}, {1.0f, 0.035f}));
  const float plate = Box(p - V{0.0f, 0.08f}, {0.13f, 0.17f}) - 0.03f;
  return std::max(chest, -plate);
}

// The coin's face: darker rim and engraved ring, a glint top-left.
void CoinShade(V p, float& shade, float& glint) {
  const float r = Length(p);
  const float engraving = std::fabs(r - 0.62f) - 0.07f;
  shade = r > 0.82f ? 0.78f : (engraving < 0.0f ? 0.82f : 1.0f);
  const float g = Clamp(1.0f - Length(p - V{-0.35f, 0.35f}) * 3.0f, 0.0f, 1.0f);
  // Squaring makes the glint fade softly: 0.45 at its centre, about 0.11 halfway out and 0 from a
  // third of a unit.
  glint = 0.45f * g * g;
}

// Must name the last enumerator: Bake sizes its loop and cells_ from it, so a shape added after it
// would get no cell.
constexpr SpriteShape kLastShape = SpriteShape::DoubleBlade;

}  // namespace

// Shapes refused here keep a default Cell and take no room in the atlas.
bool IconAtlas::Holds(SpriteShape shape) {
  return shape != SpriteShape::RoundedRect && shape != SpriteShape::Circle && shape != SpriteShape::Ring;
}

float IconAtlas::Distance(SpriteShape shape, float x, float y) {
  const V p{x, y};
  switch (shape) {
    case SpriteShape::RoundedRect:
    case SpriteShape::Ring:
    case SpriteShape::Circle:
    case SpriteShape::Coin: return Length(p) - 1.0f;
    // Swapping x and y turns the triangle's point towards +x; the 0.18 shift balances it, from
    // about -0.73 to 0.85.
    case SpriteShape::Play: return Triangle(V{p.y, p.x + 0.18f}, 0.82f) - 0.08f;
    case SpriteShape::Pause: return Box(V{std::fabs(p.x) - 0.36f, p.y}, {0.16f, 0.72f}) - 0.06f;
    case SpriteShape::Star: return Star5(p - V{0.0f, -0.06f}, 1.0f, 0.45f) - 0.03f;
    // Heart has its lower tip at the origin, so the point is scaled and raised first; dividing by
    // 0.62 brings the distance back to the caller's units.
    case SpriteShape::Heart: return Heart(p * 0.62f + V{0.0f, 0.58f}) / 0.62f;
    case SpriteShape::Lock: return Lock(p);
    case SpriteShape::Gear: return Gear(p);
    case SpriteShape::SoundOn: {
      const V c = p - V{-0.2f, 0.0f};
      return std::min(Speaker(p), std::min(Arc(c, 0.45f, 0.07f), Arc(c, 0.75f, 0.07f)));
    }
    case SpriteShape::SoundOff: {
      V q = p - V{0.5f, 0.0f};
      // A turn of 45 degrees, so the two upright bars below form an X.
      q = V{q.x + q.y, q.x - q.y} * 0.70710678f;
      const float cross = std::min(Box(q, {0.3f, 0.07f}), Box(q, {0.07f, 0.3f}));
      return std::min(Speaker(p), cross);
    }
    case SpriteShape::Blade: return BladeIcon(p);
    case SpriteShape::Chest: return ChestIcon(p);
    case SpriteShape::Restart: return Restart(p);
    case SpriteShape::Gift: return Gift(p);
    case SpriteShape::Wheel: return Wheel(p);
    case SpriteShape::ShopBag: return ShopBag(p);
    case SpriteShape::Snowflake: return Snowflake(p);
    case SpriteShape::DoubleBlade: return DoubleBlade(p);
  }
  // A value outside the enum reads as outside the shape everywhere.
  return 1.0f;
}

void IconAtlas::Bake(int width) {
  const int count = static_cast<int>(kLastShape) + 1;
  const int perRow = std::max(width / kCell, 1);
  int baked = 0;
  for (int s = 0; s < count; ++s) baked += Holds(static_cast<SpriteShape>(s)) ? 1 : 0;
  width_ = width;
  // Rounds the rows up: 9 shapes at 4 a row need (9 + 3) / 4 = 3.
  height_ = ((baked + perRow - 1) / perRow) * kCell;
  // Zero alpha means far outside, so unused slots stay empty. The third byte is not written later
  // and stays 0.
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  cells_.assign(static_cast<size_t>(count), Cell{});
  int slot = 0;
  for (int s = 0; s < count; ++s) {
    const auto shape = static_cast<SpriteShape>(s);
    if (!Holds(shape)) continue;
    Cell& cell = cells_[static_cast<size_t>(s)];
    // The position follows slot, which skips refused shapes, while cells_ is indexed by the enum
    // value. At 4 a row, slot 5 lands in column 1, row 1.
    cell = Cell{(slot % perRow) * kCell, (slot / perRow) * kCell, true};
    ++slot;
    for (int ty = 0; ty < kCell; ++ty) {
      for (int tx = 0; tx < kCell; ++tx) {
        // Texel centres; rows top first, so +y in shape space runs up the cell.
        const float x = (tx + 0.5f - kCell * 0.5f) / kTexelsPerUnit;
        const float y = (kCell * 0.5f - ty - 0.5f) / kTexelsPerUnit;
        const float d = Distance(shape, x, y) * kTexelsPerUnit;
        float shade = 1.0f, glint = 0.0f;
        if (shape == SpriteShape::Coin) CoinShade({x, y}, shade, glint);
        uint8_t* px = &pixels_[(static_cast<size_t>(cell.y + ty) * width_ + cell.x + tx) * 4];
        px[0] = static_cast<uint8_t>(Clamp(shade, 0.0f, 1.0f) * 255.0f + 0.5f);
        px[1] = static_cast<uint8_t>(Clamp(glint, 0.0f, 1.0f) * 255.0f + 0.5f);
        // 128 is the edge and larger values are inside. The clamp comes before the cast because
        // distances far from the edge would not fit a byte.
        px[3] = static_cast<uint8_t>(Clamp(128.0f - d * kStepsPerPixel, 0.0f, 255.0f) + 0.5f);
      }
    }
  }
}

}  // namespace tt
