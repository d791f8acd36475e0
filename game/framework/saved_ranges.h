#pragma once
// What each saved number may be, as the game can use it. A save that asks
// for more (ten million trees in a level, a level number at the top of the
// int range, a negative count) is brought into these bounds when read, so
// nothing the save says builds an unbounded number of objects or overflows
// the step after it. Declared once, before the save is opened.
namespace tt {

// Trees in one level: the data's tree counts stay in single figures, and the
// level's progress shows one dot per tree.
inline constexpr int kMaxSavedTrees = 100;
// Levels, zones passed and claims: far beyond any player's, and far enough
// below the top of the int range that every +1 after them stays exact.
inline constexpr int kMaxSavedCount = 1000000;

void DeclareSavedRanges();

}  // namespace tt
