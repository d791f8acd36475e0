#pragma once
// Prices and amounts as the shop writes them: the shortest decimal form that
// reads back as the same float (0.99 stays 0.99, 5 is 5, 2.5 is 2.5).
#include <string>

namespace tt {

std::string ShortestDecimal(float value);

// What a purchase takes: the price truncated towards zero, as a whole coin
// count. Never negative, so a slip in the data can never pay the player.
int CoinsCharged(float price);

}  // namespace tt
