#include "app/game_setup.h"

#include "app/register_types.h"
#include "engine/asset/asset_db.h"
#include "engine/asset/instantiate.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/frame_loop.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "game/framework/player_settings.h"

namespace tt {

const std::vector<std::string>& SceneFiles() {
  static const std::vector<std::string> files = {"scenes/game.json"};
  return files;
}

void SetUpGame(const std::filesystem::path& assetsDir) {
  RegisterTypes();
  FrameLoop::triggerContacts = &Physics::Step;
  AssetDb::SetRoot(assetsDir);
  // Data names clips by id, so the sounds come first.
  Audio::LoadSounds(assetsDir / "sounds");
  AssetDb::LoadDataAssets();
  for (const std::string& file : SceneFiles()) AssetDb::SceneTemplate(file);
  SceneManager::SetFiller(
      [](int index, Scene& into) {
        CopyMap map;
        CopyTrees(AssetDb::SceneTemplate(SceneFiles()[index]), into, nullptr, map);
      },
      static_cast<int>(SceneFiles().size()));
  // Saved progress reaches the disk at every scene load, in one write: the
  // old scene's last changes (a level finished) and the new scene's first
  // (its level data, made as it starts) go together, at the end of the new
  // scene's first frame. The load's own frame ticks first.
  SceneManager::AddBeforeLoadHook([] { Prefs::SaveAfterTicks(2); });
  // The saved settings reach the sound and the haptic motor before the
  // scene makes a sound or a pulse (a reset or another save may change them).
  SceneManager::AddBeforeLoadHook(PlayerSettings::Apply);
}

void TearDownGame() { ResetEngine(); }

}  // namespace tt
