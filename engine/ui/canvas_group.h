#pragma once
// Alpha and interaction for a whole subtree: alphas multiply down the tree,
// and interactable / blocksRaycasts hold only while every group above
// allows them (a group with ignoreParentGroups starts afresh).
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void SetAlpha(float a) { alpha = a; }
  void SetInteractable(bool on) { interactable = on; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }

  // What the groups on `object` and above allow it.
  static bool AllowsInteraction(const GameObject& object);
  // The nearest group on `object` or above that keeps a finger off it (it
  // lets pointers through, or takes no interaction), or null when none does.
  static const CanvasGroup* Barring(const GameObject& object);

  static void Reflect(TypeBuilder<CanvasGroup>& b);
};

}  // namespace tt
