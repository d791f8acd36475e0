// Skin presets' saved flags and the model that shows the selected skin.
#include "engine/asset/asset_db.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "game/framework/saved_keys.h"
#include "game/shop/skin.h"
#include "game/shop/skin_preset.h"
#include "game/shop/skins_controller.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

TEST(SkinPreset, SavedFlagsReadAsTrueOnlyForOneAndDefaultSkinsStayUnlocked) {
  struct Case {
    bool defaultSkin;
    int stored;  // -1: nothing saved
    bool unlocked, selected;
  };
  // A saved value wins over the default for selection: a default skin with 0 or 2 stored is
  // unlocked but not selected. With nothing stored it counts as both. For other skins only 1 means
  // true, so 2 reads as false.
  const Case cases[] = {
      {false, -1, false, false}, {true, -1, true, true}, {false, 1, true, true},
      {false, 2, false, false},  {true, 0, true, false}, {true, 2, true, false},
  };
  for (const Case& c : cases) {
    Prefs::DeleteAll();
    SkinPreset p;
    p.ID = 42;
    p.defaultSkin = c.defaultSkin;
    // For -1 the keys stay absent, which is a different case from a stored 0.
    if (c.stored >= 0) {
      Prefs::SetInt(SavedKeys::SkinUnlocked("42"), c.stored);
      Prefs::SetInt(SavedKeys::SkinSelected("42"), c.stored);
    }
    EXPECT_EQ(p.Unlocked(), c.unlocked) << c.defaultSkin << " " << c.stored;
    EXPECT_EQ(p.Selected(), c.selected) << c.defaultSkin << " " << c.stored;
  }
  Prefs::DeleteAll();
}

class SkinsScene : public Scenario {};

TEST_F(SkinsScene, AFirstStartShowsAndSavesTheFirstDefaultSkinThenFollowsSelections) {
  LoadScene();
  auto* golden = AssetDb::Get<SkinPreset>("bladeGolden");
  auto* classic = AssetDb::Get<SkinPreset>("bladeClassic");
  GameObject* model = SceneManager::Active().CreateObject("Model");
  auto* renderer = model->AddComponent<MeshRenderer>();
  auto* skin = model->AddComponent<Skin>();
  GameObject* holder = SceneManager::Active().CreateObject("Holder");
  // The holder stays inactive while the controller is added and filled in, so activating it below
  // starts the controller with its model and skins in place.
  holder->SetActive(false);
  auto* controller = holder->AddComponent<SkinsController>();
  controller->model = Handle<Skin>(skin);
  // Golden comes first on purpose for the check: picking by list position instead of by the
  // default flag would show the wrong mesh.
  controller->skins = {golden, classic};
  Prefs::DeleteKey(SavedKeys::SkinSelected("0"));
  holder->SetActive(true);
  // The fallback of -1 tells a flag that was never written from one saved as 0.
  EXPECT_EQ(Prefs::GetInt(SavedKeys::SkinSelected("0"), -1), 1);
  EXPECT_EQ(renderer->mesh, classic->mesh);
  EXPECT_EQ(renderer->materials, classic->materials);

  controller->OnNewSkinSelected(Payload{Box(static_cast<DataAsset*>(golden))});
  EXPECT_EQ(renderer->mesh, golden->mesh);
  // A null preset leaves the shown skin as it is.
  skin->UpdateVisuals(nullptr);
  EXPECT_EQ(renderer->mesh, golden->mesh);
}

}  // namespace
}  // namespace tt::testing
