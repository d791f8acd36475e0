/*
 * Builds small scenes, turns them into a FrameDesc with BuildFrame and checks the result, in
 * places passing it on to the headless device to count the draws. The fixture loads two meshes and
 * two materials before each of its tests, and AddBox attaches them to an object. Several tests
 * build into the same frame repeatedly, which also shows that old content goes and buffers stay.
 * The last case uses the game's own setup and demo prefab instead of the fixture, so it resets and
 * tears down by itself.
 */
#include "engine/render/scene_renderer.h"

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/asset/instantiate.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/trail_renderer.h"
#include "tests/engine/render/render_component_fixture.h"

namespace tt::testing {
namespace {

void ExpectMatrixNear(const Mat4& a, const Mat4& b) {
  // The two matrices may come from products taken in a different order, so the elements are
  // compared with a tolerance and not for equality.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-4f) << "element " << i;
}

Mat4 WorldOf(const Transform& t) {
  // What the transform itself says, for comparison with the walk's product.
  Mat4 m = Mat4::TRS(t.localPosition, t.localRotation, t.localScale);
  // Each ancestor is multiplied on the left, so its transform applies after those below it: for
  // Child the result is Root * Child. The other order would move the child before it is scaled and
  // turned by its parent.
  for (const Transform* p = t.parent(); p != nullptr; p = p->parent())
    m = Mat4::TRS(p->localPosition, p->localRotation, p->localScale) * m;
  return m;
}

class SceneRendererTest : public RenderComponentTest {
 protected:
  void SetUp() override {
    // The base has to run first: it registers the render types and resets the engine before the
    // assets are loaded.
    RenderComponentTest::SetUp();
    LoadData(R"({"assets": [
      {"id": "box", "type": "Mesh", "kind": "Box"},
      {"id": "twoParts", "type": "Mesh", "kind": "Merge", "parts": [{"mesh": "box"}, {"mesh": "box", "subMesh": 1}]},
      {"id": "red", "type": "Material", "color": "#ff0000"},
      {"id": "ghost", "type": "Material", "_Fade": 0.4}]})");
  }
  MeshRenderer* AddBox(GameObject* o, const char* mesh = "box") {
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = Asset<Mesh>(mesh);
    // Materials go by sub-mesh index. The plain box draws with red alone; twoParts draws sub-mesh
    // 0 in red and sub-mesh 1 in ghost, whose fade of 0.4 makes it transparent.
    r->materials = {Asset<Material>("red"), Asset<Material>("ghost")};
    return r;
  }
};

TEST_F(SceneRendererTest, DrawsWhatIsActiveAndEnabledWithWorldMatrices) {
  GameObject* root = Make("Root");
  root->transform().localPosition = {1, 2, 3};
  root->transform().localRotation = Quat::Euler(0, 90, 0);
  root->transform().localScale = {2, 2, 2};
  GameObject* child = Make("Child", root);
  child->transform().localPosition = {0, 1, 0};
  child->transform().localRotation = Quat::Euler(30, 0, 10);
  AddBox(root);
  AddBox(child, "twoParts");  // two sub-meshes, two draws
  // This and the next two renderers are each left out for a different reason: its own object is
  // inactive, the component is disabled, or a parent is inactive.
  AddBox(Make("Hidden", child))->gameObject().SetActive(false);
  AddBox(Make("Off"))->SetEnabled(false);
  GameObject* hiddenParent = Make("HiddenParent");
  AddBox(Make("UnderHidden", hiddenParent));
  hiddenParent->SetActive(false);

  FrameDesc frame;
  BuildFrame(Active(), frame, 540, 960);
  // One draw for the root and two for the child's sub-meshes, parent before child; the checks
  // below rely on that order.
  ASSERT_EQ(frame.meshes.size(), 3u);
  ExpectMatrixNear(frame.meshes[0].model, WorldOf(root->transform()));
  ExpectMatrixNear(frame.meshes[1].model, WorldOf(child->transform()));
  EXPECT_EQ(frame.meshes[1].material.baseColor, Color::Red());
  EXPECT_FLOAT_EQ(frame.meshes[2].material.fade, 0.4f);  // the second sub-mesh's material
  EXPECT_EQ(frame.meshes[1].mesh, Asset<Mesh>("twoParts")->GpuMesh(0));
  EXPECT_EQ(frame.viewportWidth, 540);

  device.Render(frame);
  EXPECT_EQ(device.LastFrame().meshDraws, 3);
  EXPECT_EQ(device.LastFrame().missingMeshes, 0);
  EXPECT_EQ(device.LastFrame().transparentDraws, 1);
}

// The frame reads registered lists: they follow every way a renderer comes
// and goes, within the frame it happens in.
TEST_F(SceneRendererTest, DrawsWhatIsShownAgainAndNothingDestroyed) {
  MeshRenderer* a = AddBox(Make("A"));
  MeshRenderer* b = AddBox(Make("B"));
  FrameDesc frame;
  auto drawn = [&] {
    // The same frame is filled each time, so BuildFrame has to empty it first; otherwise the third
    // count would be 4 instead of 2.
    BuildFrame(Active(), frame, 540, 960);
    return frame.meshes.size();
  };
  EXPECT_EQ(drawn(), 2u);
  a->gameObject().SetActive(false);
  b->SetEnabled(false);
  EXPECT_EQ(drawn(), 0u);
  a->gameObject().SetActive(true);
  b->SetEnabled(true);
  EXPECT_EQ(drawn(), 2u) << "shown again, drawn once each";
  // One call destroys a whole object, the other only a component. No frame is stepped before the
  // next count, so neither may still be listed while it waits for cleanup.
  Scene::Destroy(&a->gameObject());
  Scene::Destroy(b);
  EXPECT_EQ(drawn(), 0u) << "destroyed, before the end of the frame";
}

TEST_F(SceneRendererTest, TakesCameraSettingsLightAndEffects) {
  GameObject* cam = Make("Cam");
  cam->tag = Camera::kMainCameraTag;
  cam->transform().localPosition = {0, 5, -10};
  cam->AddComponent<Camera>()->fieldOfView = 50;
  auto* settings = Make("Look")->AddComponent<RenderSettings>();
  settings->fog = true;
  settings->fogColor = Color::Red();
  settings->skyTop = Color::Blue();
  settings->ambientLight = Color::Green();
  GameObject* sun = Make("Sun");
  // Turning the light by 90 degrees about X makes it shine straight down.
  sun->transform().localRotation = Quat::Euler(90, 0, 0);
  sun->AddComponent<Light>()->intensity = 0.7f;
  Make("Moon")->AddComponent<Light>()->intensity = 0.1f;  // only the first counts

  auto* fx = Make("Fx")->AddComponent<ParticleSystem>();
  // The system plays by default; stopping it leaves exactly the seven particles emitted by hand.
  fx->Stop();
  fx->Emit(7);
  GameObject* blade = Make("Blade");
  auto* trail = blade->AddComponent<TrailRenderer>();
  // No frames run in this test, so the trail is stepped by hand: one point at the origin, then a
  // second after the object has moved one unit.
  trail->Step(0);
  blade->transform().localPosition = {1, 0, 0};
  trail->Step(0.01f);

  FrameDesc frame;
  BuildFrame(Active(), frame, 540, 960);
  // The view is the inverse of the camera's placement, so an unrotated camera at (0, 5, -10) gives
  // a translation by (0, -5, 10).
  ExpectMatrixNear(frame.view, Mat4::Translate({0, -5, 10}));
  ExpectMatrixNear(frame.projection, Mat4::Perspective(50, 540.0f / 960.0f, 0.3f, 1000.0f));
  EXPECT_TRUE(frame.fog.enabled);
  EXPECT_EQ(frame.fog.color, Color::Red());
  EXPECT_EQ(frame.sky.top, Color::Blue());
  EXPECT_EQ(frame.ambient, Color::Green());
  EXPECT_FLOAT_EQ(frame.light.intensity, 0.7f);
  EXPECT_EQ(frame.light.direction, Vec3::Down());
  EXPECT_EQ(frame.particles.size(), 7u);
  ASSERT_EQ(frame.trails.size(), 1u);
  EXPECT_EQ(frame.trails[0].pointCount, 2u);

  // Gone from the scene: the frame falls back to the defaults.
  Scene::Destroy(&settings->gameObject());
  Scene::Destroy(cam);
  // The frame still holds the fog and view of the previous build, so both have to be overwritten
  // even with no settings or camera in the scene.
  BuildFrame(Active(), frame, 100, 100);
  EXPECT_FALSE(frame.fog.enabled);
  ExpectMatrixNear(frame.view, Mat4::Identity());
}

TEST_F(SceneRendererTest, SteadyFramesReuseTheirBuffers) {
  for (int i = 0; i < 20; ++i) AddBox(Make("Box" + std::to_string(i)));
  auto* fx = Make("Fx")->AddComponent<ParticleSystem>();
  fx->rateOverTime = 120;
  FrameDesc frame;
  Frames(30);
  BuildFrame(Active(), frame, 540, 960);
  // The number of live particles may still change from frame to frame, so room for the maximum is
  // made before the addresses are taken; reserve itself may move the list. The mesh list stays at
  // 20 draws and needs no such step.
  frame.particles.reserve(fx->maxParticles);
  const MeshDraw* meshes = frame.meshes.data();
  const ParticleQuad* quads = frame.particles.data();
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    BuildFrame(Active(), frame, 540, 960);
  }
  EXPECT_EQ(frame.meshes.data(), meshes);
  EXPECT_EQ(frame.particles.data(), quads);
  EXPECT_EQ(frame.meshes.size(), 20u);
}

// The demonstration content as the game ships it.
TEST(DemoSceneTest, ShowsALitSpinningTreeUnderSkyAndFog) {
  ResetEngine();
  Log::SetEcho(false);
  SetUpGame(TT_TEST_ASSETS);
  NullRenderDevice device;
  RenderContext::SetDevice(&device);
  GameObject* demo = Instantiate(AssetDb::Prefab("prefabs/demo.json"));
  ASSERT_NE(demo, nullptr);
  // The rotation is copied before the 30 frames (half a second) run, so that the comparison below
  // can show that the tree has turned.
  const Quat before = SceneManager::Active().Find("Demo/Tree")->transform().localRotation;
  for (int i = 0; i < 30; ++i) FrameLoop::Step(Time::kHeadlessFrame);

  FrameDesc frame;
  BuildFrame(SceneManager::Active(), frame, 540, 960);
  device.Render(frame);
  EXPECT_GE(device.LastFrame().meshDraws, 7);
  EXPECT_EQ(device.LastFrame().missingMeshes, 0);
  EXPECT_GT(device.LastFrame().particles, 0);
  EXPECT_TRUE(frame.fog.enabled);
  EXPECT_TRUE(frame.sky.enabled);
  EXPECT_NE(SceneManager::Active().Find("Demo/Tree")->transform().localRotation, before);
  EXPECT_EQ(Camera::main()->gameObject().name, "Camera");
  for (const std::string& line : Log::Recent()) EXPECT_EQ(line.find("demo"), std::string::npos) << line;

  // The device is local to this test, so the context must let go of it before it goes out of
  // scope.
  RenderContext::SetDevice(nullptr);
  TearDownGame();
}

}  // namespace
}  // namespace tt::testing
