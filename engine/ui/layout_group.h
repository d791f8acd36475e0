#pragma once
// Layout groups place the active children of their object for views whose
// contents are made at run time (the tree dots, shop grids): in a row, in a
// column, or in a grid of equal cells, centred on the group's rect as a
// block (or pushed to one side by childAlignment). Each child keeps its own
// size; its anchors and pivot are set to the group's centre. The placing
// runs once a frame after the updates, so children added this frame are in
// place before drawing.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/text.h"

namespace tt {

class RectTransform;

class LayoutGroup : public Component {
 public:
  float spacing = 0.0f;  // canvas units between children (both axes for a grid)
  TextAnchor childAlignment = TextAnchor::MiddleCenter;

  // Places the children now.
  void Arrange();

  static void Reflect(TypeBuilder<LayoutGroup>& b);

 protected:
  void LateUpdate() override { Arrange(); }
  // Where the centre of the child at `index` goes, from the block's top-left
  // corner (y down), growing `blockSize`; `finalBlock` is the whole block's
  // size on the placing pass (zero while measuring).
  virtual Vec2 Place(int index, Vec2 childSize, Vec2& cursor, Vec2& blockSize, Vec2 finalBlock) = 0;

  // How many children the measuring pass placed; zero while it runs.
  int placedCount_ = 0;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  static void Reflect(TypeBuilder<HorizontalLayoutGroup>& b);

 protected:
  Vec2 Place(int index, Vec2 childSize, Vec2& cursor, Vec2& blockSize, Vec2 finalBlock) override;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  static void Reflect(TypeBuilder<VerticalLayoutGroup>& b);

 protected:
  Vec2 Place(int index, Vec2 childSize, Vec2& cursor, Vec2& blockSize, Vec2 finalBlock) override;
};

// Cells of cellSize, `columns` to a row, filled row by row from the top left.
// With centerLastRow a short last row sits centred under the full rows
// instead of starting at the left edge (a 10-card grid of 4 ends with 2 in
// the middle).
class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100.0f, 100.0f};
  int columns = 3;
  bool centerLastRow = false;

  static void Reflect(TypeBuilder<GridLayoutGroup>& b);

 protected:
  Vec2 Place(int index, Vec2 childSize, Vec2& cursor, Vec2& blockSize, Vec2 finalBlock) override;
};

}  // namespace tt
