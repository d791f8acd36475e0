#include "game/ui/ui_manager.h"

#include "engine/log/log.h"
#include "game/framework/game_event.h"

namespace tt {

void UIManager::PlayButtonPressed() {
  Log::Info("PlayButtonPressed");
  Raise(playButtonPressedEvent);
}

void UIManager::Reflect(TypeBuilder<UIManager>& b) {
  b.Name("UIManager");
  b.Field("playButtonPressedEvent", &UIManager::playButtonPressedEvent)
      .Field("pauseButtonPressedEvent", &UIManager::pauseButtonPressedEvent)
      .Field("resumeButtonPressedEvent", &UIManager::resumeButtonPressedEvent)
      .Method("PlayButtonPressed", &UIManager::PlayButtonPressed);
}

}  // namespace tt
