/*
 * Fills the menu, game-over, level-complete and gameplay header labels from event payloads. The
 * screens derived from UIScreenData each override OnDataRecieved and read their own fields of the
 * payload. For a finished level, LevelCompleteScreenController picks the regular or the bonus
 * screen, fills it and then activates it, while GameOverScreenData activates its own object.
 * GameplayUIData stands apart: it sets the title and dots at level load and updates the dots as
 * trees fall.
 */
#include "game/ui/screen_data.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/reflect/builder.h"
#include "game/framework/event_payloads.h"
#include "game/ui/dots_manager.h"
#include "game/ui/ui_animation.h"

namespace tt {

namespace {
constexpr const char* kLevelPrefix = "LEVEL ";
// Positions in levelCompleteScreens, so the configured list must keep this order: regular first,
// bonus second.
constexpr size_t kRegularScreen = 0;
constexpr size_t kBonusScreen = 1;

// A handle that gives no Text is skipped, so callers can pass labels a screen does not have.
void Show(const Handle<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->SetText(text);
}
}  // namespace

std::string CoinsAddedText(int coins) { return "+" + std::to_string(coins) + "<sprite=0>"; }

void UIScreenData::Reflect(TypeBuilder<UIScreenData>& b) {
  b.Name("UIScreenData");
  // Registered on the base alone. The pointer is to a virtual method, so a call through it runs
  // the derived screen's override.
  b.Method("OnDataRecieved", &UIScreenData::OnDataRecieved);
}

void MainMenuScreenData::OnDataRecieved(const Payload& data) {
  Show(levelNumberText, kLevelPrefix + std::to_string(data[events::GameLoaded::level]));
}

void MainMenuScreenData::Reflect(TypeBuilder<MainMenuScreenData>& b) {
  b.Name("MainMenuScreenData");
  b.Base<UIScreenData>().Field("levelNumberText", &MainMenuScreenData::levelNumberText);
}

void GameOverScreenData::OnDataRecieved(const Payload& data) {
  // Looked up only while the handle is empty; a heading without a UIScaleAnimation is searched
  // again at each game over.
  if (!newBestAnimation)
    if (Text* heading = bestTextHeading.get()) newBestAnimation = heading->GetComponent<UIScaleAnimation>();
  Show(scoreText, "Score\n" + std::to_string(data[events::GameOver::score]));
  Show(bestText, std::to_string(data[events::GameOver::best]));
  // Written every time, because the heading may still read New Best from an earlier game over;
  // only a new best replaces it below.
  Show(bestTextHeading, "Best");
  // This screen shows itself, and does so before either animation is started.
  gameObject().SetActive(true);
  if (UIFadeAnimation* fade = animation.get()) fade->Animate(false);
  // An ordinary score stops here, with the plain heading and no pulse.
  if (!data[events::GameOver::newBest]) return;
  Show(bestTextHeading, "<color=orange>New Best</color>");
  if (UIScaleAnimation* pulse = newBestAnimation.get()) pulse->Animate(false);
}

void GameOverScreenData::Reflect(TypeBuilder<GameOverScreenData>& b) {
  b.Name("GameOverScreenData");
  b.Base<UIScreenData>()
      .Field("scoreText", &GameOverScreenData::scoreText)
      .Field("bestText", &GameOverScreenData::bestText)
      .Field("bestTextHeading", &GameOverScreenData::bestTextHeading)
      .Field("animation", &GameOverScreenData::animation)
      .Field("newBestAnimation", &GameOverScreenData::newBestAnimation);
}

void LevelCompleteScreenData::OnDataRecieved(const Payload& data) {
  // 3 levels cleared of 5 required fill 0.6. Without the casts the integer division would give 0
  // until the requirement was met. The requirement has to be above zero.
  if (Image* fill = fillImage.get())
    fill->SetFillAmount(static_cast<float>(data[events::PreLevelComplete::levelsCleared]) /
                        static_cast<float>(data[events::PreLevelComplete::wheelRequirement]));
  Show(coinsAddedText, CoinsAddedText(data[events::PreLevelComplete::coins]));
  // Written in both cases, so the free-spin line from an earlier level does not stay up.
  Show(infoText, data[events::PreLevelComplete::wheelReady] ? kFreeSpinText : "");
}

void LevelCompleteScreenData::Reflect(TypeBuilder<LevelCompleteScreenData>& b) {
  b.Name("LevelCompleteScreenData");
  b.Base<UIScreenData>()
      .Field("infoText", &LevelCompleteScreenData::infoText)
      .Field("fillImage", &LevelCompleteScreenData::fillImage)
      .Field("coinsAddedText", &LevelCompleteScreenData::coinsAddedText);
}

// Gets the same payload as LevelCompleteScreenData but reads only the coins; wheel progress is not
// shown after a bonus level.
void BonusLevelCompleteScreenData::OnDataRecieved(const Payload& data) {
  Show(coinsAddedText, CoinsAddedText(data[events::PreLevelComplete::coins]));
}

void BonusLevelCompleteScreenData::Reflect(TypeBuilder<BonusLevelCompleteScreenData>& b) {
  b.Name("BonusLevelCompleteScreenData");
  b.Base<UIScreenData>().Field("coinsAddedText", &BonusLevelCompleteScreenData::coinsAddedText);
}

void LevelCompleteScreenController::OnPreLevelComplete(const Payload& data) {
  const size_t index = data[events::PreLevelComplete::bonus] ? kBonusScreen : kRegularScreen;
  // A list without a bonus entry is accepted: a bonus level then shows no screen from here.
  if (index >= levelCompleteScreens.size()) return;
  UIScreenData* screen = levelCompleteScreens[index].get();
  if (screen == nullptr) return;
  // Filled before it is activated, so it does not appear with the previous level's values.
  screen->OnDataRecieved(data);
  screen->gameObject().SetActive(true);
}

void LevelCompleteScreenController::Reflect(TypeBuilder<LevelCompleteScreenController>& b) {
  b.Name("LevelCompleteScreenController");
  b.Field("levelCompleteScreens", &LevelCompleteScreenController::levelCompleteScreens)
      .Method("OnPreLevelComplete", &LevelCompleteScreenController::OnPreLevelComplete);
}

void GameplayUIData::OnLevelLoaded(const Payload& data) {
  const int trees = data[events::LevelLoaded::trees];
  DotsManager* dots = dotsManager.get();
  if (dots != nullptr) dots->Init(trees);
  // Level 12 reads "LEVEL 12"; a bonus level shows its title without a number.
  Show(levelNumberText, data[events::LevelLoaded::bonus]
                            ? std::string(kBonusTitle)
                            : kLevelPrefix + std::to_string(data[events::LevelLoaded::level]));
  // UpdateDots takes the trees still standing, as in OnLevelDataUpdated, so the full count stands
  // for a level just begun. It comes after Init, which is given the same count.
  if (dots != nullptr) dots->UpdateDots(trees);
}

void GameplayUIData::OnLevelDataUpdated(const Payload& data) {
  // On a bonus level the dots stay as OnLevelLoaded left them.
  if (data[events::LevelDataUpdate::bonus]) return;
  if (DotsManager* dots = dotsManager.get()) dots->UpdateDots(data[events::LevelDataUpdate::treesLeft]);
}

void GameplayUIData::Reflect(TypeBuilder<GameplayUIData>& b) {
  b.Name("GameplayUIData");
  b.Field("levelNumberText", &GameplayUIData::levelNumberText)
      .Field("dotsManager", &GameplayUIData::dotsManager)
      .Method("OnLevelLoaded", &GameplayUIData::OnLevelLoaded)
      .Method("OnLevelDataUpdated", &GameplayUIData::OnLevelDataUpdated);
}

}  // namespace tt
