/*
 * Decides whether an element may be used by climbing from it through its parents and reading the
 * enabled group on each. Both walks stop early at a group with ignoreParentGroups, and find
 * nothing in the way when they reach the top without a refusal. Reflection registers the fields
 * and setters.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/reflect/builder.h"

namespace tt {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    const CanvasGroup* g = o->GetComponent<CanvasGroup>();
    if (g == nullptr || !g->enabled()) continue;
    if (!g->interactable) return false;
    // Comes after the refusal test, so a group that cuts off its parents can still refuse by
    // itself.
    if (g->ignoreParentGroups) return true;
  }
  return true;
}

const CanvasGroup* CanvasGroup::Barring(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    const CanvasGroup* g = o->GetComponent<CanvasGroup>();
    if (g == nullptr || !g->enabled()) continue;
    if (!g->interactable || !g->blocksRaycasts) return g;
    if (g->ignoreParentGroups) return nullptr;
  }
  return nullptr;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& b) {
  b.Name("CanvasGroup");
  b.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
      .Method("SetAlpha", &CanvasGroup::SetAlpha)
      .Method("SetInteractable", &CanvasGroup::SetInteractable)
      .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

}  // namespace tt
