// Where a grid puts its cells, centre positions from the group's centre
// (y up), for full and short last rows.
#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tt::testing {
namespace {

class GridLayoutTest : public UiTest {
 protected:
  // A 4-column grid of 100 x 50 cells, 10 apart, top-centred in a 600 x 400 rect.
  GridLayoutGroup* MakeGrid(int children, bool centerLastRow) {
    RectTransform* area = Rect("Grid", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
    auto* grid = area->gameObject().AddComponent<GridLayoutGroup>();
    grid->columns = 4;
    grid->cellSize = {100, 50};
    grid->spacing = 10;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->centerLastRow = centerLastRow;
    for (int i = 0; i < children; ++i)
      cells.push_back(Rect("Cell" + std::to_string(i), {0, 0}, {1, 1}, {7, 7}, {100, 50}, &area->gameObject()));
    return grid;
  }
  std::vector<float> Xs() const {
    std::vector<float> xs;
    for (const RectTransform* c : cells) xs.push_back(c->anchoredPosition.x);
    return xs;
  }
  std::vector<RectTransform*> cells;
};

// A full row spans -165..165 (4 x 100 + 3 x 10): cell centres at -165, -55, 55, 165.
TEST_F(GridLayoutTest, ShortLastRowStartsLeftOrSitsCentred) {
  struct Case {
    int children;
    bool centre;
    std::vector<float> xs;
  };
  const Case cases[] = {
      {10, false, {-165, -55, 55, 165, -165, -55, 55, 165, -165, -55}},
      {10, true, {-165, -55, 55, 165, -165, -55, 55, 165, -55, 55}},
      {9, true, {-165, -55, 55, 165, -165, -55, 55, 165, 0}},
      {7, true, {-165, -55, 55, 165, -110, 0, 110}},
      // Full last rows and a single short row are the same either way.
      {8, true, {-165, -55, 55, 165, -165, -55, 55, 165}},
      {2, true, {-55, 55}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.children << " children, centre " << c.centre);
    GridLayoutGroup* grid = MakeGrid(c.children, c.centre);
    grid->Arrange();
    const std::vector<float> xs = Xs();
    ASSERT_EQ(xs.size(), c.xs.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i], c.xs[i]) << "cell " << i;
    // Rows stay put: the block's top at the rect's top, 60 a row.
    EXPECT_FLOAT_EQ(cells.back()->anchoredPosition.y, 175.0f - 60.0f * ((c.children - 1) / 4));
    Active().Destroy(&grid->gameObject());
    cells.clear();
    Frames();
  }
}

// An inactive child leaves no hole, and the row it shortens is the one centred.
TEST_F(GridLayoutTest, InactiveChildrenDoNotCountTowardsTheLastRow) {
  GridLayoutGroup* grid = MakeGrid(6, true);
  cells[1]->gameObject().SetActive(false);
  grid->Arrange();
  EXPECT_FLOAT_EQ(cells[5]->anchoredPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(cells[5]->anchoredPosition.y, 115.0f);
  EXPECT_FLOAT_EQ(cells[2]->anchoredPosition.x, -55.0f);
}

}  // namespace
}  // namespace tt::testing
