// The developer aids in the real scene: the P and U keys, the lifecycle
// logger across a reload, and the triangle picker on a mesh of its own; none
// of them does anything in a player's run.
#include "game/devtools/developer_aids.h"

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_asset.h"
#include "game/devtools/developer_mode.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

class DeveloperAids : public Scenario {
 protected:
  void TearDown() override {
    DeveloperMode::Set(false);
    Scenario::TearDown();
  }
  void Key(const char* name) {
    Input::FeedKey(name, true);
    Frames(1);
    Input::FeedKey(name, false);
    Frames(1);
  }
  static std::vector<std::string> LifeLines() {
    std::vector<std::string> out;
    for (const std::string& line : Log::Recent())
      for (const char* point : {"Awake", "Start", "OnEnable", "OnDisable", "OnSceneLoaded"})
        if (line == point) out.push_back(point);
    return out;
  }
};

TEST_F(DeveloperAids, PAndUStopAndRestartTimeOnlyInADeveloperRun) {
  LoadScene();
  Frames(2);
  if (!DeveloperMode::kBuild) {  // a developer build has no player's run
    Key("P");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);  // a player's run
  }

  DeveloperMode::Set(true);
  Key("P");
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  Key("U");
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  // Both in one frame: P wins.
  Input::FeedKey("U", true);
  Input::FeedKey("P", true);
  Frames(1);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(DeveloperAids, TheLoggerNamesEachPointOfItsLifeAndEverySceneLoad) {
  DeveloperMode::Set(true);
  Log::ClearRecent();
  LoadScene();
  Frames(2);
  EXPECT_EQ(LifeLines(), (std::vector<std::string>{"Awake", "OnEnable", "OnSceneLoaded", "Start"}));

  Log::ClearRecent();
  LoadScene();  // the old one leaves, the new one arrives: one load line
  Frames(2);
  EXPECT_EQ(LifeLines(), (std::vector<std::string>{"OnDisable", "Awake", "OnEnable", "OnSceneLoaded", "Start"}));

  Log::ClearRecent();
  Object("DevTools")->SetActive(false);
  LoadScene();
  // The inactive one left quietly; only the new one hears its load.
  EXPECT_EQ(LifeLines(), (std::vector<std::string>{"OnDisable", "Awake", "OnEnable", "OnSceneLoaded"}));
}

TEST_F(DeveloperAids, ThePickerPaintsTheTriangleUnderThePointerBlue) {
  DeveloperMode::Set(true);
  LoadScene();
  Frames(2);
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  auto* picker = cam->GetComponent<ExampleClass>();
  ASSERT_NE(picker, nullptr);

  // Two triangles side by side, each with its own three corners, facing the
  // camera a few units in front of it.
  MeshData quad;
  for (Vec3 p : {Vec3{-2, -1, 0}, Vec3{0, -1, 0}, Vec3{0, 1, 0}, Vec3{0, -1, 0}, Vec3{2, -1, 0}, Vec3{0, 1, 0}})
    quad.vertices.push_back(Vertex{p, Vec3{0, 0, -1}, Color::White(), Vec2{}});
  quad.indices = {0, 1, 2, 3, 4, 5};
  quad.RecomputeBounds();
  Mesh mesh;
  mesh.SetData(quad);
  GameObject* target = SceneManager::Active().CreateObject("Target");
  target->transform().SetPosition(cam->transform().position() + cam->transform().forward() * 5.0f);
  target->transform().SetRotation(cam->transform().rotation());
  target->AddComponent<MeshCollider>()->sharedMesh = &mesh;

  // The pointer just right of the screen's centre: the second triangle.
  Input::FeedPointerMove(Vec2{Screen::width() * 0.5f + 20.0f, Screen::height() * 0.5f - 20.0f});
  Frames(1);
  ASSERT_TRUE(picker->picked);
  const MeshData& painted = mesh.Data();
  for (size_t v = 0; v < 6; ++v)
    EXPECT_EQ(painted.vertices[v].color, v >= 3 ? Color::Blue() : (Color{0, 0, 0, 0})) << v;
  const Vec3 expectedCorner = target->transform().TransformPoint(Vec3{2, -1, 0});
  EXPECT_LT((picker->corners[1] - expectedCorner).Magnitude(), 1e-3f);

  if (!DeveloperMode::kBuild) {  // a developer build has no player's run
    DeveloperMode::Set(false);
    picker->picked = false;
    Input::FeedPointerMove(Vec2{Screen::width() * 0.5f - 20.0f, Screen::height() * 0.5f - 20.0f});
    Frames(1);
    EXPECT_FALSE(picker->picked);
    EXPECT_EQ(mesh.Data().vertices[3].color, Color::Blue());
  }
  target->GetComponent<MeshCollider>()->sharedMesh = nullptr;
}

}  // namespace
}  // namespace tt::testing
