/*
 * Checks Rect, a corner plus a width and height, for its derived edges and its half-open point and
 * overlap tests.
 */
#include "engine/math/rect.h"

#include <gtest/gtest.h>

namespace tt {
namespace {

TEST(RectTest, EdgesCentreAndSize) {
  // Takes two corners, so the size is 5 - 1 by 8 - 2.
  const Rect r = Rect::MinMaxRect(1, 2, 5, 8);
  EXPECT_EQ(r, (Rect{1, 2, 4, 6}));
  EXPECT_EQ(r.xMin(), 1.0f);
  EXPECT_EQ(r.yMin(), 2.0f);
  EXPECT_EQ(r.xMax(), 5.0f);
  EXPECT_EQ(r.yMax(), 8.0f);
  EXPECT_EQ(r.center(), (Vec2{3, 5}));
  EXPECT_EQ(r.size(), (Vec2{4, 6}));
}

TEST(RectTest, ContainsIsHalfOpen) {
  const Rect r{0, 0, 10, 20};
  struct Case {
    Vec2 p;
    bool inside;
  };
  const Case cases[] = {
      {{5, 5}, true},   {{0, 0}, true},       {{0, 19.99f}, true},  {{10, 5}, false},
      {{5, 20}, false}, {{-0.01f, 5}, false}, {{5, -0.01f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
  }
  // Two rects sharing an edge never both claim a point on it.
  const Rect right{10, 0, 10, 20};
  // x = 10 is the excluded maximum of r but the included minimum of right.
  EXPECT_NE(r.Contains(Vec2{10, 5}), right.Contains(Vec2{10, 5}));
}

TEST(RectTest, Overlaps) {
  const Rect r{0, 0, 10, 10};
  EXPECT_TRUE(r.Overlaps(Rect{5, 5, 10, 10}));
  EXPECT_FALSE(r.Overlaps(Rect{10, 0, 5, 5}));  // touching edges only
  // One rect wholly inside the other crosses no edges, yet overlaps.
  EXPECT_TRUE(r.Overlaps(Rect{2, 2, 1, 1}));
}

}  // namespace
}  // namespace tt
