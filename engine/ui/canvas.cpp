#include "engine/ui/canvas.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/math/mathf.h"
#include "engine/reflect/builder.h"

namespace tt {

float Canvas::ScaleFor(Vec2 reference, Vec2 screen) {
  if (reference.x <= 0 || reference.y <= 0) return 1.0f;
  // The smaller ratio keeps the whole reference area on screen: 1000 x 2000 on a 1000 x 3000
  // screen gives min(1, 1.5) = 1.
  return Mathf::Min(screen.x / reference.x, screen.y / reference.y);
}

Vec2 Canvas::ReferenceFor(Vec2 screen) const {
  const bool landscape = screen.x > screen.y;
  return landscape && landscapeReference.x > 0 && landscapeReference.y > 0 ? landscapeReference : referenceResolution;
}

float Canvas::scaleFactor() const {
  const Vec2 screen{float(Screen::width()), float(Screen::height())};
  return ScaleFor(ReferenceFor(screen), screen);
}

Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* found = nullptr;
  // The walk goes on to the top, so the outermost canvas wins.
  for (const GameObject* o = &object; o != nullptr; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

std::vector<Handle<Canvas>>& Canvas::Enabled() {
  static std::vector<Handle<Canvas>> list;
  return list;
}

// The UI tree gathers what is below an enabled canvas and keeps it until a
// change there: the rest of the scene may change without a new gathering.
void Canvas::OnEnable() {
  Enabled().emplace_back(this);
  gameObject().Watch(+1);
}

void Canvas::OnDisable() {
  std::erase_if(Enabled(), [this](const Handle<Canvas>& h) { return h.get() == this || !h; });
  gameObject().Watch(-1);
}

void Canvas::ActiveRoots(std::vector<Canvas*>& out) {
  out.clear();
  // Dead handles go first, because the loop below uses each pointer unchecked.
  std::erase_if(Enabled(), [](const Handle<Canvas>& h) { return !h; });
  for (const Handle<Canvas>& h : Enabled()) {
    Canvas* c = h.get();
    if (c->isActiveAndEnabled() && RootOf(c->gameObject()) == c) out.push_back(c);
  }
  // Insertion sort: stable, and unlike std::stable_sort it needs no buffer,
  // so drawing a frame allocates nothing. There are only a few canvases.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j) std::swap(out[j - 1], out[j]);
}

void Canvas::Reflect(TypeBuilder<Canvas>& b) {
  b.Name("Canvas");
  b.Field("referenceResolution", &Canvas::referenceResolution)
      .Field("landscapeReference", &Canvas::landscapeReference)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace tt
