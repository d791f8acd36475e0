#pragma once
// Linear RGBA colour, each channel nominally 0..1 (values outside are kept,
// e.g. for emission). Equality is approximate, as for vectors.

#include <optional>
#include <string_view>

#include "engine/math/mathf.h"

namespace tt {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  // Warm yellow (255, 235, 4), as the game platform we stand in for defines
  // it; pure (1, 1, 0) is FromName("yellow").
  static constexpr Color Yellow() { return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}; }
  static constexpr Color Cyan() { return {0, 1, 1, 1}; }
  static constexpr Color Magenta() { return {1, 0, 1, 1}; }
  static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  static Color LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

  // "#rrggbb" (opaque) or "#rrggbbaa", hex digits in either case.
  static std::optional<Color> FromHex(std::string_view text);
  // The rich-text colour names (aqua ... yellow), any letter case.
  static std::optional<Color> FromName(std::string_view name);
  // Hue, saturation and value in 0..1; hue wraps.
  static Color HSVToRGB(float h, float s, float v);

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

inline Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
inline Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
inline Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
inline Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
inline Color operator*(float s, Color x) { return x * s; }
inline Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
inline bool operator==(Color x, Color y) {
  const Color d = x - y;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}
inline bool operator!=(Color x, Color y) { return !(x == y); }

}  // namespace tt
