// The ring motion of one animal: pattern time, the one-frame lag of the ring
// angle, ring radii, group offsets, wrap modes, jumps, and the rates set by
// freezing, the slow power-up and fever mode.
#include "engine/math/quat.h"
#include "tests/game/animals/animal_rig.h"

namespace tt::testing {
namespace {

constexpr float kDt = Time::kHeadlessFrame;

using MovementPatternControllerTest = AnimalRig;

// After n frames the animal stands where the curve was one frame earlier.
int FramesUntilPatternTime(float t, float rate) { return static_cast<int>(std::lround(t / (kDt * rate))) + 1; }

TEST_F(MovementPatternControllerTest, ALapTakesOneOverItsRateAndRunsFromPlusXTowardsMinusZ) {
  struct Case {
    bool slow;
    float rate;  // pattern time per second
  };
  for (Case c : {Case{false, 0.5f}, Case{true, 0.25f}}) {
    SCOPED_TRACE(c.slow ? "slow" : "normal");
    SetUp();
    AnimalParts a = Running(Lap(0.5f), 0, 0);
    if (c.slow) a.animal->OnPowerActivated();
    EXPECT_EQ(a.aura->isPlaying(), c.slow);
    EXPECT_NEAR(AngleOf(a.root), 0, 1e-3);

    Frames(FramesUntilPatternTime(0.25f, c.rate));  // a quarter lap
    EXPECT_NEAR(AngleOf(a.root), -90, 0.5);
    EXPECT_NEAR(a.root->transform().position().z, -3, 0.02);
    // Facing the pivot all the way.
    const Vec3 toPivot = (pivot->transform().position() - a.root->transform().position()).Normalized();
    EXPECT_NEAR(Vec3::Dot(a.root->transform().forward(), toPivot), 1, 1e-4);

    Frames(FramesUntilPatternTime(1.0f, c.rate) - FramesUntilPatternTime(0.25f, c.rate));  // the full lap
    EXPECT_NEAR(AngleOf(a.root), 0, 0.5);
    EXPECT_NEAR(a.mover->PatternTime(), 1.0f + kDt * c.rate, 1e-3);
  }
}

TEST_F(MovementPatternControllerTest, TheRingAngleLagsTheCurveByOneFrame) {
  AnimalParts a = Running(Lap(0.5f), 0, 1);
  // The first step (at Init) used angle 0 plus the placement offset.
  EXPECT_NEAR(AngleOf(a.root), -35, 1e-3);
  Frames(1);
  EXPECT_GT(a.mover->PatternTime(), 0);
  EXPECT_NEAR(AngleOf(a.root), -35, 1e-3);  // placed before the curve moved on
  Frames(1);
  EXPECT_NEAR(AngleOf(a.root), -35 - 360 * kDt * 0.5f, 1e-3);
}

TEST_F(MovementPatternControllerTest, RingsGrowWithTheLayerOffset) {
  for (int layer : {0, 1, 2}) {
    AnimalParts a = Running(Lap(0.2f), layer);
    Frames(20);
    EXPECT_NEAR(RadiusOf(a.root), 3 + 1.5f * layer, 1e-4) << layer;
  }
}

TEST_F(MovementPatternControllerTest, AGroupSharesItsPatternThirtyFiveDegreesApart) {
  MovementPattern* shared = Lap(0.3f);
  std::vector<AnimalParts> group;
  for (int placement = 1; placement <= 3; ++placement) group.push_back(Running(shared, 1, placement));
  Frames(40);
  for (size_t i = 0; i < group.size(); ++i) {
    EXPECT_FLOAT_EQ(group[i].mover->PatternTime(), group[0].mover->PatternTime());
    EXPECT_FLOAT_EQ(group[i].mover->modelOffset, -35.0f * static_cast<float>(i + 1));
  }
  for (size_t i = 1; i < group.size(); ++i) {
    float gap = AngleOf(group[i - 1].root) - AngleOf(group[i].root);
    if (gap < 0) gap += 360;
    EXPECT_NEAR(gap, 35, 1e-2);
  }
}

TEST_F(MovementPatternControllerTest, TheWrapModeDecidesTheAngleAfterTheLastKey) {
  // A quarter lap over one time unit, at one unit a second.
  struct Case {
    WrapMode wrap;
    float at;
    float angle;
  };
  const Case cases[] = {
      {WrapMode::Clamp, 0.5f, -45},        {WrapMode::Clamp, 1.5f, -90},    {WrapMode::Clamp, 3.0f, -90},
      {WrapMode::Loop, 1.5f, -45},         {WrapMode::Loop, 2.25f, -22.5f}, {WrapMode::PingPong, 1.5f, -45},
      {WrapMode::PingPong, 1.75f, -22.5f}, {WrapMode::PingPong, 2.5f, -45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.wrap) << " at " << c.at);
    SetUp();
    MovementPattern* p = Pattern(1, c.wrap, {{0, 0, 0.25f, 0.25f}, {1, 0.25f, 0.25f, 0.25f}});
    p->curve.postWrapMode = WrapMode::Clamp;  // Init hands the pattern's own mode to the curve
    AnimalParts a = Running(p, 0, 0);
    Frames(FramesUntilPatternTime(c.at, 1));
    EXPECT_NEAR(AngleOf(a.root), c.angle, 0.3f);
  }
}

TEST_F(MovementPatternControllerTest, JumpsLiftFromTheTemplateHeightNotThePivots) {
  MovementPattern* p = Lap(0.2f);
  p->jumpCurve = AnimationCurve({{0, 0.5f}});
  pivot->transform().SetPosition({10, 5, -4});
  AnimalParts a = Build("Animal");
  a.root->transform().SetPosition({0, 0.4f, 0});
  a.mover->upOffset = 0.2f;
  a.mover->pattern = p;
  a.animal->Init();
  a.animal->UpdateOffset(0, &pivot->transform(), 0);
  Frames(10);
  EXPECT_NEAR(a.root->transform().position().y, 0.4f + 0.2f + 3 * 0.5f, 1e-5);
  EXPECT_NEAR(RadiusOf(a.root), 3, 1e-4);
}

TEST_F(MovementPatternControllerTest, AFrozenAnimalStaysAndAReleaseRestoresTheFullSpeed) {
  AnimalParts a = Running(Lap(0.25f));
  a.animal->OnPowerActivated();
  Frames(20);
  a.animal->ToggleFreeze(true);
  EXPECT_TRUE(a.animal->freeze);
  EXPECT_EQ(a.mover->angularSpeed, 0);
  Frames(1);  // the ring catches up with the last angle
  const Vec3 held = a.root->transform().position();
  Frames(120);
  EXPECT_EQ(a.root->transform().position(), held);

  a.animal->ToggleFreeze(false);
  // Every call sets the rate outright: the slow-down is gone, its aura is not.
  EXPECT_EQ(a.mover->angularSpeed, 0.25f);
  EXPECT_TRUE(a.aura->isPlaying());
  a.animal->OnPowerDeactivated();
  EXPECT_FALSE(a.aura->isPlaying());
}

TEST_F(MovementPatternControllerTest, FeverFloatsUpThreeAndComesBackToTheExactSpot) {
  AnimalParts a = Running(Lap(0.25f));
  Frames(30);
  a.animal->OnPowerActivated();
  Frames(10);
  const Vec3 left = a.root->transform().position();
  const float t = a.mover->PatternTime();

  a.animal->OnFeverStateChanged(true);
  EXPECT_EQ(a.mover->angularSpeed, 0);
  // The holy light stays where the animal left its ring.
  EXPECT_EQ(a.holy->transform().parent(), nullptr);
  EXPECT_EQ(a.holy->transform().position(), left);
  EXPECT_TRUE(a.holy->isPlaying());
  Frames(47);  // just past 0.75 s
  EXPECT_NEAR(a.root->transform().position().y, left.y + 3, 1e-4);
  Frames(300);  // hovering, the pattern paused
  EXPECT_NEAR(a.root->transform().position().y, left.y + 3, 1e-4);
  EXPECT_NEAR(a.root->transform().position().x, left.x, 1e-5);
  EXPECT_FLOAT_EQ(a.mover->PatternTime(), t);

  a.animal->OnFeverStateChanged(false);
  EXPECT_EQ(a.mover->angularSpeed, 0.25f);  // full speed, slow power-up or not
  Frames(46);
  EXPECT_NEAR(Vec3::Distance(a.root->transform().position(), left), 0, 1e-5);
  EXPECT_FLOAT_EQ(a.mover->PatternTime(), t);  // still paused until the move has ended
  Frames(1);                                   // the pattern goes on from the time it was paused at
  EXPECT_NEAR(a.mover->PatternTime(), t + kDt * 0.25f, 1e-6);
  // The light now belongs to the animal root, beside the model.
  EXPECT_EQ(a.holy->transform().parent(), &a.root->transform());
  EXPECT_FALSE(a.holy->isPlaying());
}

TEST_F(MovementPatternControllerTest, DestroyingAnAnimalTakesItsHolyLightEvenWhileItFloats) {
  for (bool floating : {false, true}) {
    AnimalParts a = Running(Lap(0.25f));
    if (floating) a.animal->OnFeverStateChanged(true);  // the light now stands alone in the scene
    Handle<GameObject> light(&a.holy->gameObject());
    Handle<GameObject> root(a.root);
    a.animal->Destroy();
    EXPECT_FALSE(root);
    EXPECT_FALSE(light) << floating;
    Frames(2);
  }
}

}  // namespace
}  // namespace tt::testing
