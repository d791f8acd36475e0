#pragma once
// A screen-space canvas: the root of a UI tree, drawn over the 3D view.
// Its children are authored at the reference resolution (portrait
// 1080 x 1920) and scaled by min(screen width / 1080, screen height / 1920),
// so the whole reference frame always fits on screen; on a screen taller
// or wider than 9:16 the canvas gains room on that axis and stretched
// anchors fill it. A canvas may name a second reference frame for a
// landscape screen (wider than tall): a HUD laid out again for landscape
// keeps its pixel size there instead of shrinking to fit 1920 units into
// the screen's short side. Only screen-overlay canvases exist. Canvases draw in
// sortingOrder, equal orders in the order they were enabled (scene order
// for a loaded scene); a Canvas nested inside another canvas's tree is part
// of that tree.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Canvas final : public Component {
 public:
  static constexpr Vec2 kReferenceResolution{1080.0f, 1920.0f};

  Vec2 referenceResolution = kReferenceResolution;
  Vec2 landscapeReference{};  // zero: the portrait frame on every screen
  int sortingOrder = 0;

  // Screen pixels per canvas unit, for the current screen.
  float scaleFactor() const;
  static float ScaleFor(Vec2 referenceResolution, Vec2 screenPixels);
  // The frame this canvas is laid out in on a screen of that size.
  Vec2 ReferenceFor(Vec2 screenPixels) const;

  // The canvas this object's UI belongs to: the outermost one above it.
  static Canvas* RootOf(const GameObject& object);
  // Every active canvas that is the root of its UI, in drawing order.
  static void ActiveRoots(std::vector<Canvas*>& out);

  static void Reflect(TypeBuilder<Canvas>& b);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Enabled canvases in the order they were enabled; found without a scene walk.
  static std::vector<Handle<Canvas>>& Enabled();
};

}  // namespace tt
