#include "game/shop/price_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tt {

std::string ShortestDecimal(float value) {
  if (!std::isfinite(value)) return "0";
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

int CoinsCharged(float price) {
  if (!(price > 0.0f)) return 0;
  if (price >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(price));
}

}  // namespace tt
