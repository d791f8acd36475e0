// Trigger contacts along the motion, once per touching pair; ray picking;
// bodies under gravity and a blast.
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/math/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_asset.h"

namespace tt::testing {
namespace {

// Records each trigger touch in the order it arrives. It keeps plain pointers, which are good only
// while the scene's objects live.
class Hits : public Component, public TriggerReceiver {
 public:
  // Entry i here belongs to entry i of points.
  std::vector<Collider*> touched;
  std::vector<Vec3> points;
  void OnTriggerEnter(Collider& other, const TriggerContact& contact) override {
    touched.push_back(&other);
    points.push_back(contact.point);
  }
};

// Gives each test an empty scene. Physics and Time hold static state, so both are reset before and
// after, or one test's colliders and clock would leak into the next.
class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Physics::Reset();
    Time::Reset();
    scene = std::make_unique<Scene>("physics", true);
  }
  void TearDown() override {
    // The scene goes first, so its colliders are gone before the world they belong to is reset.
    scene.reset();
    Physics::Reset();
    Time::Reset();
  }

  // A thrown blade: a kinematic body with a small sphere, as in the game.
  GameObject* Blade(Vec3 at) {
    GameObject* o = scene->CreateObject("Blade");
    o->transform().localPosition = at;
    o->AddComponent<Rigidbody>()->isKinematic = true;
    o->AddComponent<SphereCollider>()->radius = 0.22f;
    // Points at the newest blade's recorder; a second call in the same test would replace it.
    hits = o->AddComponent<Hits>();
    return o;
  }
  GameObject* Box(const char* name, Vec3 at, Vec3 size, Vec3 euler = {}) {
    GameObject* o = scene->CreateObject(name);
    o->transform().localPosition = at;
    o->transform().localRotation = Quat::Euler(euler);
    // No Rigidbody is added, so a box moves only when a test moves it.
    o->AddComponent<BoxCollider>()->size = size;
    return o;
  }
  // One frame of `dt`: the blade flies, then the trigger phase.
  void Frame(GameObject* blade, Vec3 velocity, float dt, GameObject* mover = nullptr, Vec3 moverVelocity = {}) {
    // The order matters: the clock advances, both objects take their new places, and only then
    // does Step look for contacts along the way they came.
    Time::Advance(dt);
    blade->transform().localPosition = blade->transform().localPosition + velocity * dt;
    if (mover != nullptr) mover->transform().localPosition = mover->transform().localPosition + moverVelocity * dt;
    Physics::Step();
  }

  std::unique_ptr<Scene> scene;
  // Owned by the blade object, so it dangles once the scene is reset.
  Hits* hits = nullptr;
};

struct FlightCase {
  float speed;
  float frameTime;
};

// The game's blade speed, three times it, and frame rates from a fast
// desktop to a struggling phone.
std::vector<FlightCase> Flights() {
  // Two speeds by six frame rates make twelve cases. The hardest, 72 units a second at 10 frames a
  // second, moves 7.2 units a frame, enough to jump clean over a trunk 1.7 deep if only end
  // positions were compared.
  std::vector<FlightCase> out;
  for (float speed : {24.0f, 72.0f})
    for (float fps : {240.0f, 120.0f, 60.0f, 30.0f, 20.0f, 10.0f}) out.push_back({speed, 1.0f / fps});
  return out;
}

TEST_F(PhysicsTest, AFastBladeHitsATrunkOnceAtItsFrontAtAnyFrameTime) {
  for (const FlightCase& c : Flights()) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + ", frame " + std::to_string(c.frameTime));
    // Called by hand so that every case starts in a fresh scene. The framework also calls SetUp
    // before the body and TearDown after it, so both must stand being repeated.
    SetUp();
    // The trunk as the prefab has it: lying on its side in its own frame.
    GameObject* trunk = Box("Trunk", {0, 0.5f, 0}, {1.7f, 1.7f, 1.0f}, {-90, 0, 0});
    GameObject* blade = Blade({0, 0.5f, -6});
    // On through the trunk and out the far side: still one touch.
    for (float t = 0; t < 12.0f / c.speed; t += c.frameTime) Frame(blade, {0, 0, c.speed}, c.frameTime);
    // An ASSERT, because the lines below index the first entry.
    ASSERT_EQ(hits->touched.size(), 1u);
    EXPECT_EQ(&hits->touched[0]->gameObject(), trunk);
    // The expected point is the sphere's centre at the touch, not a spot on the surface. The -90
    // turn about x lays the 1.7 side along z, so the front face is at -0.85 and the centre 0.22
    // before it, at -1.07.
    EXPECT_NEAR(hits->points[0].z, -0.85f - 0.22f, 0.02f);  // the front face, whatever the frame time
    TearDown();
  }
}

TEST_F(PhysicsTest, AFastBladeHitsAnAnimalCrossingItsPathOnceAtAnyFrameTime) {
  for (const FlightCase& c : Flights()) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + ", frame " + std::to_string(c.frameTime));
    SetUp();
    // A fox running across the lane, timed to be in it when the blade comes.
    const float foxSpeed = 3.0f, laneZ = -3.0f;
    // At speed 24 the blade needs 3 / 24 = 0.125 s to reach the lane, so the fox starts 0.375 to
    // the left and is centred on the blade's path at that moment.
    const float arrival = (laneZ + 6.0f) / c.speed;
    GameObject* fox = Box("Fox", {-foxSpeed * arrival, 0.45f, laneZ}, {1.5f, 0.95f, 0.6f});
    GameObject* blade = Blade({0, 0.5f, -6});
    for (float t = 0; t < 12.0f / c.speed; t += c.frameTime)
      Frame(blade, {0, 0, c.speed}, c.frameTime, fox, {foxSpeed, 0, 0});
    ASSERT_EQ(hits->touched.size(), 1u);
    EXPECT_EQ(&hits->touched[0]->gameObject(), fox);
    TearDown();
  }
}

TEST_F(PhysicsTest, ABladeBesideTheTrunkTouchesNothing) {
  Box("Trunk", {0, 0.5f, 0}, {1.7f, 1.7f, 1.0f}, {-90, 0, 0});
  // The trunk reaches x = 0.85 and the blade's near side is at 1.2 - 0.22 = 0.98, a gap of 0.13.
  GameObject* blade = Blade({1.2f, 0.5f, -6});
  for (int i = 0; i < 10; ++i) Frame(blade, {0, 0, 72}, 0.1f);
  EXPECT_TRUE(hits->touched.empty());
}

TEST_F(PhysicsTest, ThePairIsHeardOnceWhileItTouchesAndAgainAfterItParted) {
  Box("Trunk", {0, 0, 0}, {2, 2, 2});
  GameObject* blade = Blade({0, 0, -3});
  // Eight steps of 0.25 end at z = -1, with the blade's centre on the front face. Contact begins
  // at -1.22, within the last step.
  for (int i = 0; i < 8; ++i) Frame(blade, {0, 0, 2.5f}, 0.1f);  // into the box and resting inside it
  for (int i = 0; i < 5; ++i) Frame(blade, {}, 0.1f);
  EXPECT_EQ(hits->touched.size(), 1u);
  blade->transform().localPosition = {0, 5, 0};
  // A jump is not a flight: the sweep is restarted so the blade does not count as having passed
  // through everything between the two places.
  blade->GetComponent<Collider>()->ResetSweep();
  // This frame apart is what ends the pair; without it the return would be the same touch going
  // on.
  Frame(blade, {}, 0.1f);
  blade->transform().localPosition = {0, 0, 0};
  blade->GetComponent<Collider>()->ResetSweep();
  Frame(blade, {}, 0.1f);
  EXPECT_EQ(hits->touched.size(), 2u);
}

TEST_F(PhysicsTest, AReceiverSwitchedOffByItsFirstTouchHearsNoLaterOne) {
  // Records the touch through the base class first, then switches its own object off from inside
  // the callback.
  struct Stopper : Hits {
    void OnTriggerEnter(Collider& other, const TriggerContact& c) override {
      Hits::OnTriggerEnter(other, c);
      gameObject().SetActive(false);
    }
  };
  Box("Near", {0, 0, 0}, {1, 1, 0.2f});
  Box("Far", {0, 0, 1}, {1, 1, 0.2f});
  GameObject* blade = scene->CreateObject("Blade");
  blade->transform().localPosition = {0, 0, -2};
  blade->AddComponent<Rigidbody>()->isKinematic = true;
  blade->AddComponent<SphereCollider>()->radius = 0.1f;
  auto* stopper = blade->AddComponent<Stopper>();
  // The sphere goes from z = -2 to 3, meeting Near at -0.2 and Far at 0.8, so the second contact
  // has to be dropped after the first was delivered.
  Frame(blade, {0, 0, 50}, 0.1f);  // both boxes lie on this one frame's way
  ASSERT_EQ(stopper->touched.size(), 1u);
  EXPECT_EQ(stopper->touched[0]->gameObject().name, "Near");
}

TEST_F(PhysicsTest, OnlyActiveCollidersAreInTheWorld) {
  GameObject* box = Box("Box", {}, {1, 1, 1});
  EXPECT_EQ(Physics::Colliders().size(), 1u);
  // No Step runs between these changes and the checks, so colliders must join and leave the world
  // at once.
  box->SetActive(false);
  EXPECT_TRUE(Physics::Colliders().empty());
  box->SetActive(true);
  EXPECT_EQ(Physics::Colliders().size(), 1u);
  Scene::Destroy(box);
  EXPECT_TRUE(Physics::Colliders().empty());
}

TEST_F(PhysicsTest, ARayFindsTheNearestColliderWithPointAndNormal) {
  // The farther box is made first, so returning the first collider found would fail.
  Box("Far", {0, 0, 10}, {2, 2, 2});
  Box("Near", {0, 0, 5}, {2, 2, 2});
  GameObject* capsule = scene->CreateObject("Capsule");
  capsule->transform().localPosition = {3, 0, 5};
  capsule->AddComponent<CapsuleCollider>()->radius = 0.5f;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Near");
  // The box is 2 deep and centred at 5, so its front face is at 4.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  // Only mesh colliders report a triangle; other shapes leave -1.
  EXPECT_EQ(hit.triangleIndex, -1);
  ASSERT_TRUE(Physics::Raycast(Ray{{3, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Capsule");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  // The limit of 3 ends the ray before the face at 4.
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 3.0f));
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 5, 0}, {0, 0, 1}}, hit));
}

TEST_F(PhysicsTest, ARayOnAMeshColliderNamesTheTriangleHit) {
  Mesh quad;
  MeshData data;
  for (Vec3 p : {Vec3{-1, -1, 0}, Vec3{1, -1, 0}, Vec3{1, 1, 0}, Vec3{-1, 1, 0}}) data.vertices.push_back(Vertex{p});
  // The two triangles share the diagonal from lower left to upper right, so the first covers the
  // lower right half.
  data.indices = {0, 1, 2, 0, 2, 3};
  data.RecomputeBounds();
  quad.SetData(data);
  GameObject* o = scene->CreateObject("Quad");
  o->transform().localPosition = {0, 0, 4};
  o->transform().localScale = {2, 2, 2};
  o->AddComponent<MeshCollider>()->sharedMesh = &quad;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{1.0f, -0.5f, 0}, {0, 0, 1}}, hit));  // lower right: the first triangle
  EXPECT_EQ(hit.triangleIndex, 0);
  EXPECT_NEAR(hit.point.z, 4.0f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast(Ray{{-1.0f, 0.5f, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.triangleIndex, 1);
  // 2.5 divided by the scale of 2 is 1.25, beyond the mesh's edge at 1.
  EXPECT_FALSE(Physics::Raycast(Ray{{2.5f, 0, 0}, {0, 0, 1}}, hit));  // outside the scaled quad
  // The collider points at quad, a local that dies before TearDown resets the scene, so the object
  // has to go first.
  Scene::Destroy(o);
}

TEST_F(PhysicsTest, ABodyFallsOnTheFixedStepAndABlastPushesItAway) {
  GameObject* piece = scene->CreateObject("Piece");
  piece->transform().localPosition = {1, 0, 0};
  auto* body = piece->AddComponent<Rigidbody>();
  body->mass = 0.5f;
  for (int i = 0; i < 60; ++i) {
    Time::Advance(1.0f / 60.0f);
    Physics::Step();
  }
  // Fifty steps of 0.02 s in one second: v = g t.
  EXPECT_NEAR(body->velocity.y, -9.81f, 0.01f);
  // Summing fixed steps of 0.02 s misses the exact 4.905 by about 0.1, which the tolerance allows
  // for.
  EXPECT_NEAR(piece->transform().localPosition.y, -0.5f * 9.81f, 0.15f);

  // Gravity, speed and place are put back so that only the blast shows in the results.
  body->useGravity = false;
  body->velocity = {};
  piece->transform().localPosition = {1, 0, 0};
  body->AddExplosionForce(100.0f, {0, 0, 0}, 4.0f);  // 3/4 of the force at 1 of 4
  Time::Advance(0.02f);
  Physics::Step();
  // 75 of force on a mass of 0.5 gives 150 of acceleration, and one step of 0.02 s makes that a
  // speed of 3.
  EXPECT_NEAR(body->velocity.x, 100.0f * 0.75f / 0.5f * 0.02f, 1e-3f);
  EXPECT_NEAR(body->velocity.y, 0.0f, 1e-5f);
  EXPECT_GT(body->angularVelocity.Magnitude(), 0.0f);

  body->velocity = {};
  body->AddExplosionForce(100.0f, {-10, 0, 0}, 4.0f);  // out of reach
  Time::Advance(0.02f);
  Physics::Step();
  // Exactly zero, which also shows that the first blast's force was used up in its own step.
  EXPECT_EQ(body->velocity.x, 0.0f);
}

TEST_F(PhysicsTest, SweepsFindTheFirstTouchBetweenEveryPairOfShapes) {
  // The last argument is half the size. Turned by 45 degrees, the box points an edge at the mover,
  // sqrt(2) from its centre.
  const WorldShape box = WorldShape::Box({0, 0, 0}, Quat::Euler(0, 45, 0), {1, 1, 1});
  const WorldShape capsule = WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f);
  const WorldShape sphere = WorldShape::Sphere({0, 0, 0}, 0.5f);
  struct Case {
    WorldShape mover;
    WorldShape other;
    float firstTouchZ;  // where the mover's centre is at the touch
  };
  const Case cases[] = {
      {WorldShape::Sphere({0, 0, -10}, 0.25f), sphere, -0.75f},
      {WorldShape::Sphere({0, 0, -10}, 0.25f), capsule, -0.75f},
      {WorldShape::Sphere({0, 0, -10}, 0.25f), box, -std::sqrt(2.0f) - 0.25f},  // a box edge first
      {WorldShape::Capsule({-1, 0, -10}, {1, 0, -10}, 0.25f), capsule, -0.75f},
      {WorldShape::Box({0, 0, -10}, Quat::Identity(), {0.5f, 0.5f, 0.5f}), box, -std::sqrt(2.0f) - 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(&c - cases));
    std::optional<float> at = Geometry::Sweep(c.mover, {0, 0, 20}, c.other);
    ASSERT_TRUE(at);
    // Sweep gives the touch as a fraction of the motion: for -0.75 it is 9.25 / 20 = 0.4625.
    EXPECT_NEAR(-10.0f + 20.0f * *at, c.firstTouchZ, 1e-3f);
  }
  // The sphere's near side passes at x = 2.75, well clear of the box's edge at about 1.41.
  EXPECT_FALSE(Geometry::Sweep(WorldShape::Sphere({3, 0, -10}, 0.25f), {0, 0, 20}, box));
}

}  // namespace
}  // namespace tt::testing
