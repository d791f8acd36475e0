#pragma once
// One pass over the live UI: every enabled graphic under an active root
// canvas, laid out, in drawing order (back to front), with what the canvas
// groups above it allow. Its buffer keeps its capacity.
//
// The frame's tree (Frame()) is built once a frame, by the draw: pointer
// input at the start of the next frame reads that same tree (the player taps
// what the frame showed) unless a hierarchy changed since, which also keeps
// it from holding a pointer to anything destroyed.
#include <cstdint>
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
  // Collects unless this tree was collected since the last Refresh and no
  // hierarchy changed since.
  void Refresh();
  static UiTree& Frame();
  const std::vector<UiNode>& nodes() const { return nodes_; }
  // The topmost graphic at a screen point that takes pointer hits, or null.
  Graphic* Raycast(Vec2 screenPoint) const;

 private:
  void Walk(const GameObject& object, const UiLayout& parent, float alpha, bool blocks, bool isRoot);

  std::vector<Canvas*> canvases_;
  std::vector<UiNode> nodes_;
  uint64_t version_ = 0;
  bool fresh_ = false;
};

}  // namespace tt
