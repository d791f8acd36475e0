/*
 * Converts ranges to and from JSON, a constant as a single value and a range as an array of two,
 * so a range with equal ends is written in the short form and reads back with both ends equal.
 */
#include "engine/render/min_max.h"

#include "engine/reflect/json.h"

namespace tt {

void Codec<MinMaxFloat>::Read(MinMaxFloat& out, const Json& j, LoadContext& ctx) {
  if (j.is_number()) {
    float v = 0;
    Codec<float>::Read(v, j, ctx);
    out = MinMaxFloat(v);
    return;
  }
  float v[2] = {0, 0};
  ReadFloats(v, 2, 2, j, ctx, "a number or [min, max]");
  out = MinMaxFloat(v[0], v[1]);
}

void Codec<MinMaxFloat>::Write(const MinMaxFloat& v, Json& out) {
  out = v.min == v.max ? Json(v.min) : Json::array({v.min, v.max});
}

void Codec<MinMaxColor>::Read(MinMaxColor& out, const Json& j, LoadContext& ctx) {
  // Two entries that are themselves colours make a range; anything else
  // must be one colour.
  if (j.is_array() && j.size() == 2 && !j[0].is_number()) {
    Color a, b;
    {
      auto s = ctx.Enter(size_t{0});
      Codec<Color>::Read(a, j[0], ctx);
    }
    {
      auto s = ctx.Enter(size_t{1});
      Codec<Color>::Read(b, j[1], ctx);
    }
    out = MinMaxColor(a, b);
    return;
  }
  Color c;
  Codec<Color>::Read(c, j, ctx);
  out = MinMaxColor(c);
}

void Codec<MinMaxColor>::Write(const MinMaxColor& v, Json& out) {
  out = v.min == v.max ? ToJson(v.min) : Json::array({ToJson(v.min), ToJson(v.max)});
}

}  // namespace tt
