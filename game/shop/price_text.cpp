#include "game/shop/price_text.h"

#include <cmath>
#include <limits>

#include "engine/math/decimal.h"

namespace tt {

std::string ShortestDecimal(float value) {
  if (!std::isfinite(value)) return "0";
  return ShortestDecimalText(value);
}

int CoinsCharged(float price) {
  if (!(price > 0.0f)) return 0;
  if (price >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(price));
}

}  // namespace tt
