/*
 * Drives a particle system through its public calls and checks what it then holds or draws. The
 * usual path is to build a silenced system, set a few fields, call Play or Emit, step the frame
 * loop, then read the particle count, the particles or the quads appended to a frame. Steps last
 * exactly 1/60 s, so the expected counts and positions follow from frame arithmetic. Random draws
 * start from the fixture's fixed seed, and engine state is reset before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "engine/render/particle_system.h"
#include "tests/engine/render/render_component_fixture.h"

namespace tt::testing {
namespace {

class ParticleSystemTest : public RenderComponentTest {
 protected:
  // A quiet system: nothing is emitted unless a test asks for it.
  ParticleSystem* MakeSystem(const std::string& name = "Fx", GameObject* parent = nullptr) {
    GameObject* o = Make(name, parent);
    auto* ps = o->AddComponent<ParticleSystem>();
    // A newly added system plays at once by default, so it is stopped before any frame can run.
    // With rate and speed at zero, particles come only from bursts, Emit or a rate the test sets,
    // and without gravity they stay where they were born. The lifetime of 1 s equals 60 frames.
    ps->Stop();
    ps->rateOverTime = 0;
    ps->startLifetime = 1.0f;
    ps->startSpeed = 0.0f;
    return ps;
  }
};

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAtTheirMoment) {
  ParticleSystem* ps = MakeSystem();
  ps->duration = 1.0f;
  // Ten seconds outlasts the 182 frames stepped here, so no particle dies and the count is the
  // running total of all bursts: 5, then 5 + 3 = 8, then 8 + 5 = 13, then 13 + 3 = 16.
  ps->startLifetime = 10.0f;
  ps->bursts = {{0.0f, 5}, {0.5f, 3}};
  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 5);  // moment 0 fires on the first step
  Frames(30);                         // just past 0.5 s
  EXPECT_EQ(ps->particleCount(), 8);
  Frames(31);  // into the second cycle
  EXPECT_EQ(ps->particleCount(), 13);
  // Looping is switched off about two frames into the second cycle. That cycle's 0.5 s burst is
  // still due and adds 3, while the 120 frames that follow run well past the point where a third
  // cycle would have fired 5 more.
  ps->looping = false;
  Frames(120);
  EXPECT_EQ(ps->particleCount(), 16);  // the cycle under way finishes, none after it
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsEvenlyAcrossFrames) {
  ParticleSystem* ps = MakeSystem();
  ps->rateOverTime = 90.0f;  // 1.5 a frame
  ps->startLifetime = 10.0f;
  ps->Play();
  Frames(2);
  // The half particle left over from a frame has to carry into the next. Dropping it would give 1
  // + 1 = 2 here and 60 instead of 90 after a full second.
  EXPECT_EQ(ps->particleCount(), 3);
  Frames(58);
  EXPECT_EQ(ps->particleCount(), 90);
}

TEST_F(ParticleSystemTest, AFinishedSystemStopsOnlyWhenItsLastParticleHasDied) {
  ParticleSystem* ps = MakeSystem();
  ps->looping = false;
  ps->duration = 0.25f;
  // The cycle lasts 15 frames and a particle 30. Frame 20 therefore falls between the two, where
  // emission is over but the system still counts as playing.
  ps->startLifetime = 0.5f;
  ps->bursts = {{0.0f, 4}};
  ps->Play();
  Frames(20);  // past the duration, particles still alive
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_EQ(ps->particleCount(), 4);
  Frames(11);  // 31 frames > 0.5 s
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, StopLetsParticlesRunOutWhileClearRemovesThem) {
  ParticleSystem* ps = MakeSystem();
  ps->rateOverTime = 60.0f;
  ps->Play();
  Frames(10);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 10);
  // The oldest particle is about 20 frames old after this, well short of its 60, so a drop in the
  // count could only come from Stop removing particles.
  Frames(10);
  EXPECT_EQ(ps->particleCount(), 10);  // no new ones, the old ones live on
  EXPECT_TRUE(ps->IsAlive());
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
  // Playing again starts a fresh cycle.
  ps->bursts = {{0.0f, 2}};
  ps->Play();
  Frames(1);
  // The burst gives 2 and the rate, still 60 a second, gives 1 on the first step.
  EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, PauseFreezesEverythingUntilPlayResumes) {
  ParticleSystem* ps = MakeSystem();
  ps->startSpeed = 6.0f;
  ps->shape.type = EmitterShapeType::Box;
  // A box of no size puts the particle exactly at the emitter, and the box shape sends it along
  // +Y. At speed 6 it climbs 6 / 60 = 0.1 a frame, the step expected after resuming.
  ps->shape.boxSize = Vec3::Zero();
  ps->Emit(1);
  ps->Play();
  Frames(30);
  // Taken by value, since a reference would follow the live particle and make the later
  // comparisons pass trivially.
  const Particle before = ps->particles()[0];
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  // If paused time counted, these frames would bring the age from 0.5 s to the full 1 s lifetime.
  Frames(30);
  EXPECT_EQ(ps->particles()[0].position, before.position);
  EXPECT_FLOAT_EQ(ps->particles()[0].age, before.age);
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  Frames(1);
  EXPECT_NEAR(ps->particles()[0].position.y, before.position.y + 0.1f, 1e-4f);

  // Paused while stopped (a trail held back at a launch), Play starts it.
  ps->Stop();
  ps->Clear();
  ps->bursts = {{0.0f, 4}};
  ps->Pause();
  Frames(3);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleSystemTest, TheBufferNeverGrowsPastMaxParticles) {
  ParticleSystem* ps = MakeSystem();
  ps->maxParticles = 50;
  ps->startLifetime = 100.0f;
  ps->rateOverTime = 600.0f;
  ps->Play();
  Frames(1);
  // Ten particles exist by now (600 / 60). The address is kept to show that growing from 10 to the
  // cap of 50 does not reallocate, so pointers into the buffer hold while it fills.
  const Particle* buffer = ps->particles().data();
  Frames(60);
  EXPECT_EQ(ps->particleCount(), 50);
  EXPECT_EQ(ps->particles().data(), buffer);  // reserved once, never moved
  // Emit obeys the cap too: with the buffer full, the request adds nothing.
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(ParticleSystemTest, ChildSystemsFollowTheParentUnlessAskedNotTo) {
  ParticleSystem* parent = MakeSystem("Parent");
  ParticleSystem* child = MakeSystem("Child", &parent->gameObject());
  ParticleSystem* grandchild = MakeSystem("Grandchild", &child->gameObject());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  EXPECT_TRUE(grandchild->isPlaying());
  child->Emit(3);
  parent->Clear();
  EXPECT_EQ(child->particleCount(), 0);
  // Passing false limits the call to this one system. Without it, Play, Clear and Stop also reach
  // the systems below.
  parent->Stop(false);
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  // The parent is already stopped, yet the call must still be passed down, through the child to
  // the grandchild.
  parent->Stop();
  EXPECT_FALSE(grandchild->isPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakeReplaysOnEveryActivationAndHidingClears) {
  // Built without MakeSystem, which would stop the system and hide the default under test.
  GameObject* o = Make("Fx");
  auto* ps = o->AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());  // the default plays at once
  Frames(30);
  EXPECT_GT(ps->particleCount(), 0);
  o->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->playOnAwake = false;
  o->SetActive(true);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindWhileLocalOnesFollow) {
  ParticleSystem* world = MakeSystem("World");
  world->simulationSpace = SimulationSpace::World;
  ParticleSystem* local = MakeSystem("Local");
  for (ParticleSystem* ps : {world, local}) {
    ps->shape.type = EmitterShapeType::Box;
    ps->shape.boxSize = Vec3::Zero();
    ps->gameObject().transform().localPosition = {1, 0, 0};
    // Emitted at x = 1, then the object moves to x = 5. A world particle keeps the place it was
    // born, while a local one is stored relative to the object and takes its place from the matrix
    // handed to AppendQuads.
    ps->Emit(1);
    ps->gameObject().transform().localPosition = {5, 0, 0};
  }
  FrameDesc frame;
  world->AppendQuads(frame, Mat4::Translate({5, 0, 0}), Mat4::Identity());
  local->AppendQuads(frame, Mat4::Translate({5, 0, 0}), Mat4::Identity());
  ASSERT_EQ(frame.particles.size(), 2u);
  EXPECT_EQ(frame.particles[0].position, (Vec3{1, 0, 0}));
  EXPECT_EQ(frame.particles[1].position, (Vec3{5, 0, 0}));
}

TEST_F(ParticleSystemTest, GravityPullsAndLifetimeCurvesShapeTheLook) {
  ParticleSystem* ps = MakeSystem();
  ps->simulationSpace = SimulationSpace::World;
  ps->shape.type = EmitterShapeType::Box;
  ps->shape.boxSize = Vec3::Zero();
  ps->gravityModifier = 1.0f;
  ps->startSize = 2.0f;
  ps->startColor = Color{1, 0.5f, 0, 1};
  ps->aspect = 3.0f;
  ps->colorOverLifetime = ColorGradient::Between(Color::White(), Color::White().WithAlpha(0));
  ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
  ps->Emit(1);
  ps->Play();
  Frames(30);  // half the lifetime
  const Particle& p = ps->particles()[0];
  // Start speed is zero, so gravity alone builds the velocity: 30 frames of 1/60 s make 0.5 s of
  // fall.
  EXPECT_NEAR(p.velocity.y, -ParticleSystem::kGravity * 0.5f, 1e-3f);
  EXPECT_LT(p.position.y, 0.0f);

  FrameDesc frame;
  ps->AppendQuads(frame, Mat4::Identity(), Mat4::Identity());
  ASSERT_EQ(frame.particles.size(), 1u);
  // Halfway through life the size curve gives 0.5, so the height is 2 * 0.5 = 1 and the width is
  // that times the aspect, 3. The gradient multiplies the start colour: alpha is 1 * 0.5, while
  // green keeps its 0.5 because the gradient stays white.
  EXPECT_NEAR(frame.particles[0].size.y, 1.0f, 1e-3f);
  EXPECT_NEAR(frame.particles[0].size.x, 3.0f, 1e-3f);
  EXPECT_NEAR(frame.particles[0].color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(frame.particles[0].color.g, 0.5f, 1e-3f);
}

// Glowing sparks draw each particle twice, the second a small hot core on
// top; a flash is not drawn while the player has asked to be spared them,
// though it still runs.
TEST_F(ParticleSystemTest, ACoreGlowsWhiterInTheMiddleAndHeldFlashesAreNotDrawn) {
  ParticleSystem* ps = MakeSystem();
  ps->startSize = 1.0f;
  ps->startColor = Color{1, 0.5f, 0, 0.8f};
  ps->blend = BlendMode::Additive;
  ps->core = 0.4f;
  ps->Emit(3);
  FrameDesc frame;
  ps->AppendQuads(frame, Mat4::Identity(), Mat4::Identity());
  // Three particles give six quads in pairs, halo first and its core right after, so indexes 0 and
  // 1 belong to the same particle.
  ASSERT_EQ(frame.particles.size(), 6u);
  const ParticleQuad& halo = frame.particles[0];
  const ParticleQuad& core = frame.particles[1];
  EXPECT_EQ(core.position, halo.position);
  EXPECT_NEAR(core.size.y, 0.4f * halo.size.y, 1e-5f);
  EXPECT_EQ(core.blend, BlendMode::Additive);
  EXPECT_FLOAT_EQ(core.color.r, 1.0f);
  // The core is shifted towards white: green must rise from 0.5 to above 0.8 and blue from 0 to
  // above 0.6, while alpha stays at the halo's value.
  EXPECT_GT(core.color.g, halo.color.g + 0.3f);
  EXPECT_GT(core.color.b, halo.color.b + 0.6f);
  EXPECT_FLOAT_EQ(core.color.a, halo.color.a);

  ps->core = 0.0f;
  ps->flash = true;
  // The hold is shared by all systems, not kept per object. Ending the loop on false leaves it
  // released.
  for (bool held : {true, false}) {
    ParticleSystem::HoldFlashes(held);
    FrameDesc f;
    ps->AppendQuads(f, Mat4::Identity(), Mat4::Identity());
    EXPECT_EQ(f.particles.size(), held ? 0u : 3u) << "held " << held;
    EXPECT_EQ(ps->particleCount(), 3);
  }
}

// A decorative effect added or tuned later must not deal a seeded game
// other animals: a look-only system leaves the game's draws as they were.
TEST_F(ParticleSystemTest, ALookOnlySystemLeavesTheGamesRandomDrawsAlone) {
  ParticleSystem* ps = MakeSystem();
  ps->startSpeed = MinMaxFloat{1.0f, 5.0f};
  ps->shape.type = EmitterShapeType::Sphere;
  for (bool lookOnly : {true, false}) {
    ps->lookOnly = lookOnly;
    Random::InitState(7);
    const float untouched = Random::value();
    // Rewinds to the same seed, so the next draw equals `untouched` unless Emit used the shared
    // generator in between. The random speed and the sphere shape give Emit something to draw.
    Random::InitState(7);
    ps->Emit(5);
    // Checks both ways: a look-only system must leave the sequence alone, and an ordinary one must
    // advance it.
    EXPECT_EQ(Random::value() == untouched, lookOnly) << "lookOnly " << lookOnly;
  }
  EXPECT_EQ(ps->particleCount(), 10) << "both emitted";
}

TEST_F(ParticleSystemTest, ShapesEmitWhereAndHowTheySay) {
  struct Case {
    EmitterShapeType type;
    bool fromEdge;
  };
  for (Case c : {Case{EmitterShapeType::Sphere, true}, Case{EmitterShapeType::Circle, true},
                 Case{EmitterShapeType::Cone, false}, Case{EmitterShapeType::Hemisphere, false}}) {
    ParticleSystem* ps = MakeSystem();
    ps->shape.type = c.type;
    ps->shape.radius = 2.0f;
    ps->shape.angle = 30.0f;
    ps->shape.fromEdge = c.fromEdge;
    // Any speed above zero will do, because the direction is read back by normalizing the
    // velocity. No frame runs, so positions are still the points of birth.
    ps->startSpeed = 1.0f;
    ps->Emit(40);
    for (const Particle& p : ps->particles()) {
      const Vec3 dir = p.velocity.Normalized();
      if (c.fromEdge) EXPECT_NEAR(p.position.Magnitude(), 2.0f, 1e-3f);
      if (c.type == EmitterShapeType::Circle) EXPECT_FLOAT_EQ(p.position.y, 0.0f);
      // The cone's angle is measured from its axis, +Y, to its side, so 30 allows a spread of 60
      // degrees in all. The extra 0.01 absorbs rounding.
      if (c.type == EmitterShapeType::Cone) EXPECT_LE(Vec3::Angle(dir, Vec3::Up()), 30.01f);
      if (c.type == EmitterShapeType::Hemisphere) EXPECT_GE(dir.y, 0.0f);
    }
    Scene::Destroy(&ps->gameObject());
  }
}

TEST_F(ParticleSystemTest, ReadsRangesGradientsAndShapesFromData) {
  // The asset list is empty because the call is needed for its other effect: it points the asset
  // store at the temporary folder, where the prefab is then looked up.
  LoadData(R"({"assets": []})");
  assets.Write("prefabs/fx.json", R"({"objects": [{"name": "Fx", "components": [{"type": "ParticleSystem",
      "playOnAwake": false, "startLifetime": [0.5, 1.5], "startColor": ["#ff0000", "#0000ff"],
      "bursts": [{"time": 0, "count": 12}], "shape": {"type": "Sphere", "radius": 0.5},
      "colorOverLifetime": [[0, "#ffffff"], [1, "#ffffff00"]], "blend": "Additive", "renderShape": "Round"}]}]})");
  const auto* ps = AssetDb::Prefab("prefabs/fx.json")->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_FLOAT_EQ(ps->startLifetime.min, 0.5f);
  EXPECT_FLOAT_EQ(ps->startLifetime.max, 1.5f);
  // A pair of colours is read as a range, the first as min and the second as max.
  EXPECT_EQ(ps->startColor.max, Color::Blue());
  EXPECT_EQ(ps->colorOverLifetime.keys.size(), 2u);
  EXPECT_EQ(ps->shape.type, EmitterShapeType::Sphere);
  EXPECT_EQ(ps->blend, BlendMode::Additive);
  EXPECT_EQ(ps->bursts.at(0).count, 12);

  assets.Write("prefabs/bad.json", R"({"objects": [{"name": "Fx", "components": [{"type": "ParticleSystem",
      "startColor": [1, 2]}]}]})");
  // Numbers in place of colour strings make the load fail with an error instead of quietly keeping
  // the default colour.
  EXPECT_THROW(AssetDb::Prefab("prefabs/bad.json"), LoadError);
}

}  // namespace
}  // namespace tt::testing
