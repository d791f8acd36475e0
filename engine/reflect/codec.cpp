#include "engine/reflect/codec.h"

#include "engine/reflect/builder.h"

namespace tt {

void ReadFloats(float* out, size_t minCount, size_t maxCount, const Json& j, LoadContext& ctx, const char* what) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) ctx.Fail(what, j);
  for (size_t i = 0; i < j.size(); ++i) {
    auto s = ctx.Enter(i);
    Codec<float>::Read(out[i], j[i], ctx);
  }
}

void Codec<Color>::Read(Color& out, const Json& j, LoadContext& ctx) {
  if (j.is_string()) {
    auto c = Color::FromHex(j.get<std::string>());
    if (!c) ctx.Fail(Name(), j);
    out = *c;
    return;
  }
  float v[4] = {0, 0, 0, 1};
  ReadFloats(v, 3, 4, j, ctx, "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
  out = Color{v[0], v[1], v[2], v[3]};
}

Json Codec<Color>::Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

namespace {
WrapMode ReadWrap(const Json& j, LoadContext& ctx) {
  if (j == "Clamp") return WrapMode::Clamp;
  if (j == "Loop") return WrapMode::Loop;
  if (j == "PingPong") return WrapMode::PingPong;
  ctx.Fail("one of Clamp, Loop, PingPong", j);
}
const char* WrapName(WrapMode m) {
  switch (m) {
    case WrapMode::Loop: return "Loop";
    case WrapMode::PingPong: return "PingPong";
    default: return "Clamp";
  }
}
}  // namespace

// A curve: {"keys": [[time, value], [time, value, inTangent, outTangent] ...],
// "preWrapMode": "Clamp", "postWrapMode": "Loop"}.
void Codec<AnimationCurve>::Read(AnimationCurve& out, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("a curve {\"keys\": [[time, value, inTangent, outTangent] ...]}", j);
  out = AnimationCurve();
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto s = ctx.Enter(it.key());
    if (it.key() == "keys") {
      if (!it.value().is_array()) ctx.Fail("a list of keys", it.value());
      for (size_t i = 0; i < it.value().size(); ++i) {
        auto si = ctx.Enter(i);
        float v[4] = {0, 0, 0, 0};
        ReadFloats(v, 2, 4, it.value()[i], ctx, "a key [time, value] or [time, value, inTangent, outTangent]");
        if (it.value()[i].size() == 3) ctx.Fail("a key of 2 or 4 numbers", it.value()[i]);
        out.keys.push_back(Keyframe{v[0], v[1], v[2], v[3]});
      }
    } else if (it.key() == "preWrapMode") {
      out.preWrapMode = ReadWrap(it.value(), ctx);
    } else if (it.key() == "postWrapMode") {
      out.postWrapMode = ReadWrap(it.value(), ctx);
    } else {
      ctx.Fail("one of keys, preWrapMode, postWrapMode", "the unknown field \"" + it.key() + "\"");
    }
  }
  out.SortKeys();
}

Json Codec<AnimationCurve>::Write(const AnimationCurve& c) {
  Json keys = Json::array();
  for (const Keyframe& k : c.keys) keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
  return Json{{"keys", keys}, {"preWrapMode", WrapName(c.preWrapMode)}, {"postWrapMode", WrapName(c.postWrapMode)}};
}

std::string ObjectPathOf(const Tracked* target) { return target != nullptr ? target->DataPath() : "?"; }


}  // namespace tt
