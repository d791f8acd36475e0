/*
 * Samples a colour gradient and reads and writes its keys as JSON. Read sorts the keys by time,
 * the order Evaluate's search needs.
 */
#include "engine/render/color_gradient.h"

#include <algorithm>

#include "engine/reflect/json.h"

namespace tt {

Color ColorGradient::Evaluate(float t) const {
  if (keys.empty()) return Color::White();
  if (t <= keys.front().time) return keys.front().color;
  if (t >= keys.back().time) return keys.back().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    const GradientKey& b = keys[i];
    // The first key at or after t ends the span: with keys at 0, 0.7 and 1, t = 0.85 blends the
    // last two at 0.5.
    if (t > b.time) continue;
    const GradientKey& a = keys[i - 1];
    const float span = b.time - a.time;
    return span <= 0.0f ? b.color : Color::LerpUnclamped(a.color, b.color, (t - a.time) / span);
  }
  return keys.back().color;
}

void Codec<ColorGradient>::Read(ColorGradient& out, const Json& j, LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail(Name(), j);
  out.keys.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    auto s = ctx.Enter(i);
    const Json& key = j[i];
    if (!key.is_array() || key.size() != 2 || !key[0].is_number()) ctx.Fail("a key [time, colour]", key);
    GradientKey k;
    {
      auto st = ctx.Enter(size_t{0});
      Codec<float>::Read(k.time, key[0], ctx);
    }
    auto sc = ctx.Enter(size_t{1});
    Codec<Color>::Read(k.color, key[1], ctx);
    out.keys.push_back(k);
  }
  // A stable sort keeps keys of equal time as written, so two at 0.5 make a hard step from the
  // first colour to the second.
  std::stable_sort(out.keys.begin(), out.keys.end(),
                   [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

void Codec<ColorGradient>::Write(const ColorGradient& g, Json& out) {
  out = Json::array();
  for (const GradientKey& k : g.keys) out.push_back(Json::array({k.time, ToJson(k.color)}));
}

}  // namespace tt
