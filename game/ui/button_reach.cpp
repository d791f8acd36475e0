#include "game/ui/button_reach.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"

namespace tt {

bool TapWouldReach(const Button& button) {
  const GameObject& object = button.gameObject();
  if (!object.activeInHierarchy() || !button.IsInteractable() || CanvasGroup::Barring(object) != nullptr) return false;
  const auto* rect = object.GetComponent<RectTransform>();
  if (rect == nullptr) return false;
  const Graphic* hit = UiInput::Raycast(rect->ScreenRect().center());
  for (const GameObject* o = hit ? &hit->gameObject() : nullptr; o != nullptr; o = o->parent())
    if (o == &object) return true;
  return false;
}

}  // namespace tt
