#pragma once
// The screen-level interface service. So far it only sends the play, pause
// and resume events; the screens and panels join it later.
#include "engine/reflect/builder.h"
#include "game/framework/singleton.h"

namespace tt {

class GameEvent;

class UIManager : public Singleton<UIManager> {
 public:
  // configured
  GameEvent* playButtonPressedEvent = nullptr;
  GameEvent* pauseButtonPressedEvent = nullptr;
  GameEvent* resumeButtonPressedEvent = nullptr;

  // The play button, and the level manager after a reload.
  void PlayButtonPressed();

  static void Reflect(TypeBuilder<UIManager>& b);
};

}  // namespace tt
