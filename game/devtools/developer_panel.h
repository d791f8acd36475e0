#pragma once
// Opens and closes the developer panel. It sits on an object that is always
// active; the panel itself is an inactive child, so in a player's run its
// controls are never created and never send their saved overrides. In a
// developer run the panel is created at scene start (its controls send
// their saved values once) and then shown or hidden through its canvas
// group: by `toggleKey` on desktop, or by its button.
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class CanvasGroup;

class DeveloperPanel : public Component {
 public:
  // configured
  Handle<CanvasGroup> panel;
  Handle<GameObject> openButton;  // the corner button that toggles the panel
  std::string toggleKey = "F1";
  bool shownAtStart = false;

  bool IsShown() const { return shown_; }
  void Show(bool shown);
  void Toggle() { Show(!shown_); }

  static void Reflect(TypeBuilder<DeveloperPanel>& b);

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool shown_ = false;
};

}  // namespace tt
