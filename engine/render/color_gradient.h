#pragma once
// Colour by a time in 0..1, blended linearly between keys. Data writes the
// keys: [[0, "#ffffff"], [0.7, "#ffd23f"], [1, "#ffd23f00"]]. No keys reads
// as white everywhere (no change when multiplied), one key as a constant.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/reflect/codec.h"

namespace tt {

struct GradientKey {
  float time = 0.0f;
  Color color = Color::White();
};

struct ColorGradient {
  std::vector<GradientKey> keys;  // by time

  bool empty() const { return keys.empty(); }
  Color Evaluate(float t) const;
  static ColorGradient Between(Color from, Color to) { return ColorGradient{{{0.0f, from}, {1.0f, to}}}; }
};

template <>
struct Codec<ColorGradient> {
  static std::string Name() { return "a gradient [[time, colour], ...]"; }
  static void Read(ColorGradient& out, const Json& j, LoadContext& ctx);
  static void Write(const ColorGradient& g, Json& out);
  static bool HasRefs() { return false; }
  static void Remap(ColorGradient&, const RemapFn&) {}
};

}  // namespace tt
