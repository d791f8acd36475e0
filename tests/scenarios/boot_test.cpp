#include "engine/ui/image.h"
#include "game/audio/sound_manager.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {

TEST_F(Scenario, TheGameSceneLoadsAndRuns) {
  LoadScene();
  Frames(10);
  EXPECT_FALSE(SceneManager::Active().roots().empty());
  for (const std::string& line : Log::Recent()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
}

// The sound manager comes from its prefab; the scene's placement of it gives
// it the scene's sound button, which the switch then redraws.
TEST_F(Scenario, ThePlacedSoundManagerDrawsTheScenesSoundButton) {
  LoadScene();
  SoundManager* sound = Get<SoundManager>("SoundManager");
  Image* icon = Get<Image>("HUD/SoundButton/Icon");
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(sound->sfxButton.images.size(), 1u);
  EXPECT_EQ(sound->sfxButton.images[0].get(), icon);
  EXPECT_EQ(sound->sfxButton.icons.size(), 2u) << "what the placement leaves out comes from the prefab";
  const bool muted = sound->MuteSFX();
  sound->ToggleSFX();
  EXPECT_EQ(icon->sprite.shape, muted ? SpriteKind::SoundOn : SpriteKind::SoundOff);
  sound->ToggleSFX();
  EXPECT_EQ(icon->sprite.shape, muted ? SpriteKind::SoundOff : SpriteKind::SoundOn);
}

}  // namespace tt::testing
