// A level reload reaches the disk once, and that one write holds what the
// new scene starts with.
#include <fstream>
#include <sstream>

#include "game/level/level.h"
#include "game/level/level_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/scenarios/scenario.h"
#include "tests/temp_folder.h"

namespace tt::testing {
namespace {

class ReloadSave : public Scenario {
 protected:
  void TearDown() override {
    Prefs::Close();
    Scenario::TearDown();
  }
  std::string ReadSave() const {
    std::ifstream in(dir / "prefs.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  TempFolder dir{"reload-save"};
};

TEST_F(ReloadSave, PlayingTheNextLevelWritesTheSaveOnce) {
  ASSERT_TRUE(Prefs::Open(dir));
  LoadScene();
  Frames(2);
  Get<UIManager>("UIManager")->PlayButtonPressed();
  Seconds(3);  // the start's own changes reach the disk first
  LevelManager* manager = Get<LevelManager>("LevelManager");
  ASSERT_NE(manager, nullptr);
  const int level = Level::LevelNumber();
  const int before = Prefs::WriteCount();

  manager->PlayNext();
  Handle<LevelManager> old(manager);
  for (int i = 0; i < 300 && old; ++i) Frames(1);
  ASSERT_FALSE(old) << "the scene was never reloaded";
  Seconds(3);
  EXPECT_EQ(Prefs::WriteCount() - before, 1);
  EXPECT_FALSE(Prefs::IsDirty());
  EXPECT_EQ(Level::LevelNumber(), level + 1);
  const std::string saved = ReadSave();
  EXPECT_NE(saved.find("\"LevelNumber\": " + std::to_string(level + 1)), std::string::npos) << saved;
}

}  // namespace
}  // namespace tt::testing
