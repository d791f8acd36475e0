/*
 * Moves an object through simulated frames and checks which points its TrailRenderer keeps and
 * what strip it hands to a FrameDesc. A position is set first and a frame then runs, because
 * points are dropped and aged during frames. The expected counts therefore hang on the frame step,
 * and they fit 60 frames a second. The strip test also calls AppendStrip directly, between frames,
 * to see the live head.
 */
#include <gtest/gtest.h>

#include "engine/render/trail_renderer.h"
#include "tests/engine/render/render_component_fixture.h"

namespace tt::testing {
namespace {

class TrailRendererTest : public RenderComponentTest {
 protected:
  void SetUp() override {
    RenderComponentTest::SetUp();
    blade = Make("Blade");
    trail = blade->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
  }
  // Moves the blade, then lets one frame pass.
  void MoveTo(float x) {
    blade->transform().localPosition = {x, 0, 0};
    Frames(1);
  }

  GameObject* blade = nullptr;
  TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, DropsAPointEachMinVertexDistanceAndForgetsOldOnes) {
  // Spacing is measured from the last kept point: 0.2 is too near 0, 0.6 is kept, 0.9 is only 0.3
  // further on, and 1.2 is kept.
  for (float x : {0.0f, 0.2f, 0.6f, 0.9f, 1.2f}) MoveTo(x);
  ASSERT_EQ(trail->positionCount(), 3);
  EXPECT_EQ(trail->GetPosition(0), (Vec3{0, 0, 0}));
  EXPECT_EQ(trail->GetPosition(1), (Vec3{0.6f, 0, 0}));
  EXPECT_EQ(trail->GetPosition(2), (Vec3{1.2f, 0, 0}));
  // This makes 32 frames in all. The point from frame 1 has expired, while the one from frame 3 is
  // 29 frames old and still lives.
  Frames(27);  // the first point is 0.5 s old after 30 frames
  EXPECT_EQ(trail->positionCount(), 2);
  Frames(10);
  // All gone but the one dropped afresh under the resting blade.
  ASSERT_EQ(trail->positionCount(), 1);
  EXPECT_EQ(trail->GetPosition(0), (Vec3{1.2f, 0, 0}));
}

TEST_F(TrailRendererTest, StopsGrowingWhenNotEmittingAndClearForgetsAtOnce) {
  MoveTo(0);
  MoveTo(1);
  trail->emitting = false;
  MoveTo(2);
  MoveTo(3);
  EXPECT_EQ(trail->positionCount(), 2);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  trail->emitting = true;
  MoveTo(10);
  EXPECT_EQ(trail->positionCount(), 1);  // no ribbon back to where it was
}

TEST_F(TrailRendererTest, AFullRingKeepsTheNewestPoints) {
  trail->maxPoints = 4;
  // A long life rules out ageing, so only the limit of 4 can remove points. Ten are dropped and 6
  // to 9 remain.
  trail->time = 100;
  for (int i = 0; i < 10; ++i) MoveTo(static_cast<float>(i));
  ASSERT_EQ(trail->positionCount(), 4);
  EXPECT_EQ(trail->GetPosition(0), (Vec3{6, 0, 0}));
  EXPECT_EQ(trail->GetPosition(3), (Vec3{9, 0, 0}));
}

TEST_F(TrailRendererTest, StripRunsFromTheTailToTheHeadWithWidthAndColour) {
  trail->startWidth = 0.4f;
  trail->endWidth = 0.0f;
  trail->startColor = Color::White();
  trail->endColor = Color::White().WithAlpha(0);
  MoveTo(0);
  // The frame inside the next MoveTo is the 15th, which completes the 0.25 s.
  Frames(14);  // 0.25 s old: halfway through its life
  MoveTo(1);
  blade->transform().localPosition = {1.3f, 0, 0};  // the head, not yet a point

  FrameDesc frame;
  trail->AppendStrip(frame);
  ASSERT_EQ(frame.trails.size(), 1u);
  ASSERT_EQ(frame.trails[0].pointCount, 3u);
  const TrailPoint* p = &frame.trailPoints[frame.trails[0].firstPoint];
  EXPECT_EQ(p[0].position, (Vec3{0, 0, 0}));
  // Width runs from startWidth at the head to endWidth at the end of life, so half a life gives
  // 0.2.
  EXPECT_NEAR(p[0].width, 0.2f, 0.01f);
  EXPECT_NEAR(p[0].color.a, 0.5f, 0.02f);
  EXPECT_EQ(p[2].position, (Vec3{1.3f, 0, 0}));
  EXPECT_FLOAT_EQ(p[2].width, 0.4f);
  EXPECT_FLOAT_EQ(p[2].color.a, 1.0f);

  trail->widthCurve = AnimationCurve::Constant(0, 1, 0.5f);
  frame.Clear();
  trail->AppendStrip(frame);
  // The curve's 0.5 times startWidth 0.4 gives 0.2. Scaling the already halved width would give
  // 0.1.
  EXPECT_FLOAT_EQ(frame.trailPoints[0].width, 0.2f);
}

}  // namespace
}  // namespace tt::testing
