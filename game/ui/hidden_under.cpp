/*
 * Polls the listed screens every late update and, when the covered state changes, switches a
 * canvas group between opaque and fully transparent.
 */
#include "game/ui/hidden_under.h"

#include "engine/reflect/builder.h"
#include "engine/ui/canvas_group.h"

namespace tt {

void HiddenUnder::OnEnable() {
  hidden = false;
  LateUpdate();
}

void HiddenUnder::LateUpdate() {
  bool covered = false;
  for (const Handle<GameObject>& s : screens) {
    const GameObject* o = s.get();
    // activeInHierarchy also takes in the parents: a screen under a switched-off parent does not
    // cover this one.
    if (o != nullptr && o->activeInHierarchy()) covered = true;
  }
  if (covered != hidden) Hide(covered);
}

void HiddenUnder::Hide(bool hide) {
  hidden = hide;
  if (CanvasGroup* g = group.get()) {
    g->alpha = hide ? 0.0f : 1.0f;
    g->blocksRaycasts = !hide;
  }
}

void HiddenUnder::Reflect(TypeBuilder<HiddenUnder>& b) {
  b.Name("HiddenUnder");
  b.Field("screens", &HiddenUnder::screens).Field("group", &HiddenUnder::group).Field("hidden", &HiddenUnder::hidden);
}

}  // namespace tt
