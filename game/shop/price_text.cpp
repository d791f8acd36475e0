#include "game/shop/price_text.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/math/decimal.h"

namespace tt {

std::string ShortestDecimal(float value) {
  if (!std::isfinite(value)) return "0";
  // The shortest round-trip form of a whole price with trailing zeros is in
  // exponent notation (150 reads back from "1.5e+02"); a price tag wants the
  // digits. Floats this large are whole numbers anyway.
  if (value == std::trunc(value) && std::fabs(value) < 1e15f) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
    return buffer;
  }
  return ShortestDecimalText(value);
}

int CoinsCharged(float price) {
  if (!(price > 0.0f)) return 0;
  if (price >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(price));
}

}  // namespace tt
