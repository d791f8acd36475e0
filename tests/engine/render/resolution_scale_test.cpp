#include "engine/render/resolution_scale.h"

#include <gtest/gtest.h>

namespace tt {
namespace {

// Feeds whole windows of frames of one length; the scale after them.
double Feed(ResolutionScale& s, int windows, double ms) {
  for (int i = 0; i < windows * ResolutionScale::kWindow; ++i) s.Frame(ms);
  return s.Scale();
}

TEST(ResolutionScale, StepsDownWhileFramesRunLongButNeverBelowItsFloor) {
  ResolutionScale s;
  s.SetFloor(2.0 / 3.0);
  EXPECT_DOUBLE_EQ(Feed(s, 3, 16.7), 1.0);  // on time at full size: stays
  EXPECT_DOUBLE_EQ(Feed(s, 1, 33.0), 0.8);
  EXPECT_NEAR(Feed(s, 5, 33.0), 2.0 / 3.0, 1e-9);
  // A few long frames in a window (a hitch) do not count; the median does.
  ResolutionScale hitch;
  hitch.SetFloor(0.5);
  for (int i = 0; i < ResolutionScale::kWindow; ++i) hitch.Frame(i % 5 == 0 ? 80.0 : 16.7);
  EXPECT_DOUBLE_EQ(hitch.Scale(), 1.0);
}

TEST(ResolutionScale, StepsBackUpAfterLongOnTimeAndWaitsLongerWhenThatRanLong) {
  ResolutionScale s;
  s.SetFloor(0.5);
  Feed(s, 1, 40.0);
  ASSERT_DOUBLE_EQ(s.Scale(), 0.8);
  EXPECT_DOUBLE_EQ(Feed(s, ResolutionScale::kWindowsToRise - 1, 16.6), 0.8);
  EXPECT_DOUBLE_EQ(Feed(s, 1, 16.6), 1.0);
  // Full size ran long again: down, and the next try waits twice as long.
  EXPECT_DOUBLE_EQ(Feed(s, 1, 25.0), 0.8);
  EXPECT_DOUBLE_EQ(Feed(s, 2 * ResolutionScale::kWindowsToRise - 1, 16.6), 0.8);
  EXPECT_DOUBLE_EQ(Feed(s, 1, 16.6), 1.0);
}

}  // namespace
}  // namespace tt
