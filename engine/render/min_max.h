/*
 * Holds two ends for a float or a colour, draws a value between them on request and declares the
 * codecs that fill them from data. A constant is stored as two equal ends, with no flag, and Pick
 * tests for that. The ends stay in the order given, unsorted.
 */
#pragma once
// A value drawn afresh for each particle between two ends. Data writes one
// number (a constant) or [min, max]; a colour or [colour, colour].
#include <string>

#include "engine/math/color.h"
#include "engine/math/random.h"
#include "engine/reflect/codec.h"

namespace tt {

struct MinMaxFloat {
  float min = 0.0f, max = 0.0f;

  MinMaxFloat() = default;
  MinMaxFloat(float constant) : min(constant), max(constant) {}
  MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}

  // A constant takes nothing from the generator, so turning one into a range shifts the random
  // draws that follow.
  float Pick() const { return min == max ? min : Random::Range(min, max); }
};

struct MinMaxColor {
  Color min = Color::White(), max = Color::White();

  MinMaxColor() = default;
  MinMaxColor(Color constant) : min(constant), max(constant) {}
  MinMaxColor(Color a, Color b) : min(a), max(b) {}

  // One random number serves the whole colour, so the result lies on the straight line between the
  // two ends.
  Color Pick() const { return min == max ? min : Color::Lerp(min, max, Random::value()); }
};

template <>
struct Codec<MinMaxFloat> {
  static std::string Name() { return "a number or [min, max]"; }
  static void Read(MinMaxFloat& out, const Json& j, LoadContext& ctx);
  static void Write(const MinMaxFloat& v, Json& out);
  static bool HasRefs() { return false; }
  static void Remap(MinMaxFloat&, const RemapFn&) {}
};

template <>
struct Codec<MinMaxColor> {
  static std::string Name() { return "a colour or [colour, colour]"; }
  static void Read(MinMaxColor& out, const Json& j, LoadContext& ctx);
  static void Write(const MinMaxColor& v, Json& out);
  static bool HasRefs() { return false; }
  static void Remap(MinMaxColor&, const RemapFn&) {}
};

}  // namespace tt
