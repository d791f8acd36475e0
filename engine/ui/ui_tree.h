#pragma once
// One pass over the live UI: every enabled graphic under an active root
// canvas, laid out, in drawing order (back to front), with what the canvas
// groups above it allow. Rebuilt at each use, so it never holds a pointer
// past the pass it was built for; its buffer keeps its capacity.
#include <vector>

#include "engine/ui/ui_space.h"

namespace tt {

class Canvas;
class GameObject;
class Graphic;

struct UiNode {
  Graphic* graphic = nullptr;
  UiLayout layout;
  float alpha = 1.0f;  // product of the canvas groups above
  bool blocksRaycasts = true;
};

class UiTree {
 public:
  void Collect();
  const std::vector<UiNode>& nodes() const { return nodes_; }
  // The topmost graphic at a screen point that takes pointer hits, or null.
  Graphic* Raycast(Vec2 screenPoint) const;

 private:
  void Walk(const GameObject& object, const UiLayout& parent, float alpha, bool blocks, bool isRoot);

  std::vector<Canvas*> canvases_;
  std::vector<UiNode> nodes_;
};

}  // namespace tt
