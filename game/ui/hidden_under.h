#pragma once
// Hides a screen while another one stands over it: the main menu's big
// title and PLAY would otherwise show through the dim of the shops and the
// wheel. The dims stay see-through, so the field still shows behind them.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/reflect/reflect.h"

namespace tt {

class CanvasGroup;

class HiddenUnder : public Component {
 public:
  // configured
  std::vector<Handle<GameObject>> screens;  // any of these active hides this one
  Handle<CanvasGroup> group;                // fades this screen
  // run-time
  bool hidden = false;

  static void Reflect(TypeBuilder<HiddenUnder>& b);

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Hide(bool hide);
};

}  // namespace tt
