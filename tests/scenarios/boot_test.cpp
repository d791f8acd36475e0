#include "engine/ui/image.h"
#include "engine/ui/ui_input.h"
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
// it the scene's sound buttons (main menu and pause), which the switch then
// redraws together.
TEST_F(Scenario, ThePlacedSoundManagerDrawsTheScenesSoundButtons) {
  LoadScene();
  SoundManager* sound = Get<SoundManager>("SoundManager");
  ASSERT_NE(sound, nullptr);
  const std::vector<Image*> icons = {Get<Image>("MainMenu/Safe/SoundButton/Icon"),
                                     Get<Image>("Pause/Safe/SoundButton/Icon")};
  ASSERT_EQ(sound->sfxButton.images.size(), icons.size());
  for (size_t i = 0; i < icons.size(); ++i) {
    ASSERT_NE(icons[i], nullptr);
    EXPECT_EQ(sound->sfxButton.images[i].get(), icons[i]);
  }
  EXPECT_EQ(sound->sfxButton.icons.size(), 2u) << "what the placement leaves out comes from the prefab";
  const bool muted = sound->MuteSFX();
  for (int press = 1; press <= 2; ++press) {
    std::string why;
    ASSERT_TRUE(TryPress("SoundButton", why)) << why;
    const bool nowMuted = press % 2 == 1 ? !muted : muted;
    EXPECT_EQ(sound->MuteSFX(), nowMuted);
    for (Image* icon : icons) EXPECT_EQ(icon->sprite.shape, nowMuted ? SpriteShape::SoundOff : SpriteShape::SoundOn);
  }
}

}  // namespace tt::testing
