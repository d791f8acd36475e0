#include "engine/render/icon_atlas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/render_enums.h"

namespace tt {
namespace {

// Every shape the atlas holds must fit its cell with room for an outline: a
// shape that reaches the cell's side is cut off on screen, and the outline
// and soft edge around it are cut with it.
TEST(IconAtlas, EveryHeldShapeHasInkAtItsCentreAndRoomAtItsCellsSides) {
  IconAtlas atlas;
  atlas.Bake(1024);
  const float side = IconAtlas::kReach;
  const float room = (IconAtlas::kRange - 1.0f) / IconAtlas::kTexelsPerUnit;  // shape units
  for (int i = 0; i <= static_cast<int>(SpriteShape::DoubleBlade); ++i) {
    const auto shape = static_cast<SpriteShape>(i);
    if (!IconAtlas::Holds(shape)) continue;
    const std::string name(EnumName(shape));
    ASSERT_TRUE(atlas.Find(shape).baked) << name;
    bool ink = false;
    for (float y = -0.6f; y <= 0.6f && !ink; y += 0.05f)
      for (float x = -0.6f; x <= 0.6f && !ink; x += 0.05f) ink = IconAtlas::Distance(shape, x, y) < 0.0f;
    EXPECT_TRUE(ink) << name << " draws nothing";
    for (float t = -side; t <= side; t += 0.02f) {
      for (const auto& [x, y] : {std::pair{t, side}, std::pair{t, -side}, std::pair{side, t}, std::pair{-side, t}}) {
        EXPECT_GE(IconAtlas::Distance(shape, x, y), room) << name << " at (" << x << ", " << y << ")";
      }
    }
  }
}

// The bake is what the shaders read: the edge at 128, inside larger, and the
// coin's face shaded darker at its rim than at its middle.
TEST(IconAtlas, TexelsHoldTheDistanceAndTheCoinsShade) {
  IconAtlas atlas;
  atlas.Bake(1024);
  const auto texel = [&](SpriteShape s, float x, float y) {
    const IconAtlas::Cell& c = atlas.Find(s);
    const int tx = c.x + static_cast<int>(IconAtlas::kCell * 0.5f + x * IconAtlas::kTexelsPerUnit);
    const int ty = c.y + static_cast<int>(IconAtlas::kCell * 0.5f - y * IconAtlas::kTexelsPerUnit);
    return &atlas.Pixels()[(static_cast<size_t>(ty) * atlas.Width() + tx) * 4];
  };
  EXPECT_GT(texel(SpriteShape::Heart, 0.0f, 0.0f)[3], 200);
  EXPECT_EQ(texel(SpriteShape::Heart, 1.3f, 1.3f)[3], 0);
  EXPECT_EQ(texel(SpriteShape::Heart, 0.0f, 0.0f)[0], 255);
  EXPECT_LT(texel(SpriteShape::Coin, 0.9f, 0.0f)[0], texel(SpriteShape::Coin, 0.3f, -0.3f)[0]);
  EXPECT_GT(texel(SpriteShape::Coin, -0.35f, 0.35f)[1], 100);  // the glint
  EXPECT_FALSE(atlas.Find(SpriteShape::RoundedRect).baked);
  EXPECT_EQ(atlas.Height() % IconAtlas::kCell, 0);
}

}  // namespace
}  // namespace tt
