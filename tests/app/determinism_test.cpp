// Two identical seeded games played back to back in one process must come
// out the same: state that one run leaves behind in the process (a static
// the engine's reset does not know of) makes the second one differ.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/json.h"
#include "engine/reflect/type_info.h"
#include "tests/app/program_run.h"
#include "tests/temp_folder.h"

namespace tt::testing {
namespace {

void Describe(const GameObject& o, std::string& out) {
  out += o.name + (o.activeSelf() ? "+" : "-");
  for (const auto& c : o.components()) {
    if (c->IsDestroyed() || c->Type() == nullptr) continue;
    out += c->Type()->name;
    out += WriteFields(*c->Type(), c.get()).dump();
  }
  const Vec3 p = o.transform().localPosition;
  out += std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + "{";
  for (const GameObject* child : o.children())
    if (!child->IsDestroyed()) Describe(*child, out);
  out += "}";
}

// Every object, its place and every registered field of its components.
size_t SceneHash() {
  std::string all;
  for (const GameObject* root : SceneManager::Active().roots())
    if (!root->IsDestroyed()) Describe(*root, all);
  return std::hash<std::string>()(all);
}

struct Played {
  std::vector<size_t> scenes;  // a hash every few seconds
  std::string analytics, prefs;
};

Played Play(const std::filesystem::path& dir) {
  Options options;
  options.headless = true;
  options.seed = 7;
  options.dataDir = dir;
  options.assetsDir = TT_TEST_ASSETS;
  options.autoplay = true;
  options.autoplaySkill = 0.8f;
  options.frames = 3600;
  Played played;
  GameApp app;
  app.beforeFrame = [&] {
    if (app.Frames() % 240 == 239) played.scenes.push_back(SceneHash());
  };
  EXPECT_EQ(app.Start(options, MakeHeadlessLoop()), 0);
  while (app.Tick()) {
  }
  EXPECT_EQ(app.Finish(), 0);
  played.analytics = ReadAll(dir / "analytics.jsonl");
  played.prefs = ReadAll(dir / "prefs.json");
  return played;
}

TEST(Determinism, TwoIdenticalSeededGamesInOneProcessGiveTheSameAnalyticsSavesAndScenes) {
  Log::SetEcho(false);
  TempFolder first{"determinism-1", TempFolder::Start::Absent};
  TempFolder second{"determinism-2", TempFolder::Start::Absent};
  const Played a = Play(first);
  const Played b = Play(second);
  // The run has to have played for the comparison to mean anything.
  ASSERT_EQ(a.scenes.size(), 15u);
  EXPECT_NE(a.analytics.find("level_start"), std::string::npos);
  EXPECT_EQ(a.analytics, b.analytics);
  EXPECT_EQ(a.prefs, b.prefs);
  for (size_t i = 0; i < a.scenes.size() && i < b.scenes.size(); ++i)
    EXPECT_EQ(a.scenes[i], b.scenes[i]) << "the scenes part after " << (i + 1) * 4 << " s";
}

}  // namespace
}  // namespace tt::testing
