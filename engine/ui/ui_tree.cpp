#include "engine/ui/ui_tree.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace tt {

UiTree& UiTree::Frame() {
  static UiTree tree;
  return tree;
}

void UiTree::Refresh() {
  if (!fresh_ || version_ != Scene::HierarchyVersion()) Collect();
  fresh_ = false;
}

void UiTree::Collect() {
  fresh_ = true;
  version_ = Scene::HierarchyVersion();
  nodes_.clear();
  Canvas::ActiveRoots(canvases_);
  const Vec2 screen{float(Screen::width()), float(Screen::height())};
  for (Canvas* c : canvases_)
    Walk(c->gameObject(), RectTransform::CanvasRoot(c->scaleFactor(), screen), 1.0f, true, true);
}

void UiTree::Walk(const GameObject& o, const UiLayout& parent, float alpha, bool blocks, bool isRoot) {
  if (o.IsDestroyed() || !o.activeInHierarchy()) return;
  UiLayout layout = parent;
  if (!isRoot)
    if (const auto* rt = o.GetComponent<RectTransform>()) layout = RectTransform::LayoutIn(parent, *rt);
  if (const auto* g = o.GetComponent<CanvasGroup>(); g != nullptr && g->enabled()) {
    alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
  }
  for (const auto& c : o.components())
    if (auto* graphic = ComponentCast<Graphic>(c.get());
        graphic != nullptr && !graphic->IsDestroyed() && graphic->isActiveAndEnabled())
      nodes_.push_back(UiNode{graphic, layout, alpha, blocks});
  for (const GameObject* child : o.children()) Walk(*child, layout, alpha, blocks, false);
}

Graphic* UiTree::Raycast(Vec2 p) const {
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
    if (it->blocksRaycasts && it->graphic->raycastTarget && it->layout.Contains(p)) return it->graphic;
  return nullptr;
}

}  // namespace tt
