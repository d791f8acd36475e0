#pragma once
// The screens that fill themselves from an event payload: the main menu,
// the game-over screen, the two level-complete screens and the gameplay
// header, and the controller that picks which level-complete screen shows.
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tt {

class DotsManager;
class UIFadeAnimation;
class UIScaleAnimation;

class UIScreenData : public Component {
 public:
  // The base shows nothing.
  virtual void OnDataRecieved(const Payload& data) { (void)data; }

  static void Reflect(TypeBuilder<UIScreenData>& b);
};

// Game-loaded event: [1] level number.
class MainMenuScreenData : public UIScreenData {
 public:
  Handle<Text> levelNumberText;

  void OnDataRecieved(const Payload& data) override;
  static void Reflect(TypeBuilder<MainMenuScreenData>& b);
};

// Game-over event: [0] score, [1] best, [2] new best.
class GameOverScreenData : public UIScreenData {
 public:
  Handle<Text> scoreText;
  Handle<Text> bestText;
  Handle<Text> bestTextHeading;
  Handle<UIFadeAnimation> animation;
  // run-time: the heading's pulse, taken from its object on first use
  Handle<UIScaleAnimation> newBestAnimation;

  void OnDataRecieved(const Payload& data) override;
  static void Reflect(TypeBuilder<GameOverScreenData>& b);
};

// Pre-level-complete event: [1] cleared, [2] required, [3] met, [5] coins.
class LevelCompleteScreenData : public UIScreenData {
 public:
  static constexpr const char* kFreeSpinText = "Free Spin Available, CLAIM!";

  Handle<Text> infoText;
  Handle<Image> fillImage;
  Handle<Text> coinsAddedText;

  void OnDataRecieved(const Payload& data) override;
  static void Reflect(TypeBuilder<LevelCompleteScreenData>& b);
};

// Pre-level-complete event: [5] coins.
class BonusLevelCompleteScreenData : public UIScreenData {
 public:
  Handle<Text> coinsAddedText;

  void OnDataRecieved(const Payload& data) override;
  static void Reflect(TypeBuilder<BonusLevelCompleteScreenData>& b);
};

// Shows the ordinary level's screen (element 0) or the bonus level's (1).
class LevelCompleteScreenController : public Component {
 public:
  std::vector<Handle<UIScreenData>> levelCompleteScreens;

  // [4] bonus level.
  void OnPreLevelComplete(const Payload& data);
  static void Reflect(TypeBuilder<LevelCompleteScreenController>& b);
};

// The gameplay header: the level title and one dot per tree.
class GameplayUIData : public Component {
 public:
  static constexpr const char* kBonusTitle = "BONUS LEVEL";

  Handle<Text> levelNumberText;
  Handle<DotsManager> dotsManager;

  // Level-loaded event: [0] level, [1] trees, [2] bonus level.
  void OnLevelLoaded(const Payload& data);
  // Level-data event: [0] trees still to destroy, [2] bonus level.
  void OnLevelDataUpdated(const Payload& data);
  static void Reflect(TypeBuilder<GameplayUIData>& b);
};

// "+35<sprite=0>": the coins a level paid, with the inline coin.
std::string CoinsAddedText(int coins);

}  // namespace tt
