/*
 * Converts between floating-point numbers and decimal text through the C library. Reading screens
 * the text, converts a copy and stores the result only once the checks pass. Writing tries growing
 * precisions until the text reads back as the same float.
 */
#include "engine/math/decimal.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tt {
namespace {

// strtod is laxer than from_chars: it skips white space, takes '+' and hex.
bool LooksDecimal(std::string_view text) {
  if (text.empty()) return false;
  std::string_view rest = text.front() == '-' ? text.substr(1) : text;
  if (rest.empty()) return false;
  const char first = rest.front();
  if (first == '.') return rest.size() > 1;
  if (first >= '0' && first <= '9') return !(rest.size() > 1 && first == '0' && (rest[1] == 'x' || rest[1] == 'X'));
  return first == 'i' || first == 'I' || first == 'n' || first == 'N';
}

template <class T, class Convert>
bool Parse(std::string_view text, T& out, Convert convert) {
  if (!LooksDecimal(text)) return false;
  const std::string copy(text);  // strtod needs the terminator
  char* end = nullptr;
  // The conversion sets errno on a range error but does not clear it on success, so an old ERANGE
  // would be blamed on this text.
  errno = 0;
  const T value = convert(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  // ERANGE can also come with a subnormal result, which is kept: as a float, 1e-40 passes, while
  // 1e-50 becomes 0 and is refused.
  if (errno == ERANGE && (std::isinf(value) || value == 0)) return false;
  out = value;
  return true;
}

}  // namespace

bool ParseDecimal(std::string_view text, double& out) { return Parse(text, out, std::strtod); }
bool ParseDecimal(std::string_view text, float& out) { return Parse(text, out, std::strtof); }

std::string ShortestDecimalText(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[32];
  // Nine significant digits always round-trip a float; fewer often do.
  for (int digits = 1; digits < 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    // 0.1f stops at one digit; 16777216 needs eight, as seven give 1.677722e+07, another float.
    if (std::strtof(buffer, nullptr) == value) return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  return buffer;
}

double ShortestDouble(float value) {
  if (!std::isfinite(value)) return value;
  return std::strtod(ShortestDecimalText(value).c_str(), nullptr);
}

}  // namespace tt
