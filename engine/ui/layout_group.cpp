/*
 * Places children in two passes that call the same Place in the same order: the first measures the
 * block, the second gets each child's centre inside it. Arrange owns the cursor and block that
 * Place advances, and turns block positions (y down from the top left) into anchored positions (y
 * up from the centre). Each subclass supplies its Place rule; the grid also reads placedCount_,
 * which must be set between the passes.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/reflect/builder.h"
#include "engine/ui/rect_transform.h"

namespace tt {

namespace {
constexpr int kMaxChildren = 256;  // a row longer than this is a runaway spawn
}

void LayoutGroup::Arrange() {
  const RectTransform* own = GetComponent<RectTransform>();
  if (own == nullptr) return;
  // Two passes over the children: the block's size first, then the places,
  // with no buffer kept between them.
  Vec2 cursor{}, block{};
  int count = 0;
  placedCount_ = 0;
  for (const GameObject* child : gameObject().children()) {
    if (!child->activeSelf() || count >= kMaxChildren) continue;
    const RectTransform* rt = child->GetComponent<RectTransform>();
    if (rt == nullptr) continue;
    Place(count++, rt->sizeDelta, cursor, block, Vec2{});
  }
  const Rect area = own->rect();
  const Vec2 slack{area.width - block.x, area.height - block.y};
  // Where the block's top-left corner sits, from the rect's centre.
  const float h = HorizontalOf(childAlignment) == TextAlign::Left     ? 0.0f
                  : HorizontalOf(childAlignment) == TextAlign::Center ? 0.5f
                                                                      : 1.0f;
  const float v = VerticalOf(childAlignment) == TextVAlign::Top      ? 0.0f
                  : VerticalOf(childAlignment) == TextVAlign::Middle ? 0.5f
                                                                     : 1.0f;
  // With an area of 300 by 100, a block of 200 by 40 and MiddleCenter, the slack is 100 by 60 and
  // the corner lands at (-100, 20).
  const Vec2 corner{-area.width * 0.5f + slack.x * h, area.height * 0.5f - slack.y * v};
  const Vec2 finalBlock = block;
  placedCount_ = count;
  cursor = block = Vec2{};
  count = 0;
  for (GameObject* child : gameObject().children()) {
    // Both passes must skip and cap alike, or the indexes and the measured block would not match
    // the placing.
    if (!child->activeSelf() || count >= kMaxChildren) continue;
    auto* rt = child->GetComponent<RectTransform>();
    if (rt == nullptr) continue;
    const Vec2 centre = Place(count++, rt->sizeDelta, cursor, block, finalBlock);
    // With both anchors at one point the child's size is its sizeDelta, and its position counts
    // from the centre of the group's rect, as corner does.
    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2{0.5f, 0.5f};
    rt->anchoredPosition = Vec2{corner.x + centre.x, corner.y - centre.y};
  }
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& b) {
  b.Name("LayoutGroup");
  b.Field("spacing", &LayoutGroup::spacing)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Method("Arrange", &LayoutGroup::Arrange);
}

// cursor.x: where the next child starts, left to right.
Vec2 HorizontalLayoutGroup::Place(int index, Vec2 size, Vec2& cursor, Vec2& block, Vec2 finalBlock) {
  // Sizes 100 and 50 with spacing 10 give centres at 50 and 135 and a block 160 wide.
  if (index > 0) cursor.x += spacing;
  const Vec2 centre{cursor.x + size.x * 0.5f, 0.0f};
  cursor.x += size.x;
  block.x = cursor.x;
  block.y = std::max(block.y, size.y);
  return Vec2{centre.x, finalBlock.y * 0.5f};
}

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& b) {
  b.Name("HorizontalLayoutGroup");
  b.Base<LayoutGroup>();
}

// cursor.y: where the next child starts, top to bottom.
Vec2 VerticalLayoutGroup::Place(int index, Vec2 size, Vec2& cursor, Vec2& block, Vec2 finalBlock) {
  if (index > 0) cursor.y += spacing;
  const Vec2 centre{0.0f, cursor.y + size.y * 0.5f};
  cursor.y += size.y;
  block.y = cursor.y;
  block.x = std::max(block.x, size.x);
  // Half the full block width, so narrower children line up on the column's middle.
  return Vec2{finalBlock.x * 0.5f, centre.y};
}

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& b) {
  b.Name("VerticalLayoutGroup");
  b.Base<LayoutGroup>();
}

Vec2 GridLayoutGroup::Place(int index, Vec2, Vec2&, Vec2& block, Vec2) {
  const int perRow = std::max(columns, 1);
  const int row = index / perRow, column = index % perRow;
  // A first row that is not full makes a narrower block: 2 children with 4 columns take 2 cells.
  const int usedColumns = std::min(index + 1, perRow);
  block.x = std::max(block.x, usedColumns * cellSize.x + (usedColumns - 1) * spacing);
  block.y = (row + 1) * cellSize.y + row * spacing;
  float shift = 0.0f;
  // Off while measuring, when placedCount_ is 0, and for a single row, whose block is only as wide
  // as its cells. Ten cells in rows of 4, each 100 wide with spacing 10, leave 2 in the last row,
  // shifted by 2 * 110 * 0.5 = 110.
  if (centerLastRow && placedCount_ > perRow && row == (placedCount_ - 1) / perRow) {
    const int inRow = placedCount_ - row * perRow;
    shift = (perRow - std::min(inRow, perRow)) * (cellSize.x + spacing) * 0.5f;
  }
  return Vec2{shift + column * (cellSize.x + spacing) + cellSize.x * 0.5f,
              row * (cellSize.y + spacing) + cellSize.y * 0.5f};
}

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& b) {
  b.Name("GridLayoutGroup");
  b.Base<LayoutGroup>()
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("columns", &GridLayoutGroup::columns)
      .Field("centerLastRow", &GridLayoutGroup::centerLastRow);
}

}  // namespace tt
