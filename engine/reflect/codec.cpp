/*
 * Converts between JSON and the engine's basic values. Readers check the kind and range of the
 * JSON first and report a mismatch through ctx.Fail with the form they expected; the code after
 * such a call relies on it not returning, as ReadEnumIndex does by ending on one. Colours given as
 * numbers, rotations and curve keys go through ReadFloats, which reads its elements with
 * Codec<float>.
 */
#include "engine/reflect/codec.h"

#include "engine/reflect/json.h"

namespace tt {

bool JsonIsNull(const Json& j) { return j.is_null(); }

size_t ReadArrayLength(const Json& j, LoadContext& ctx, const std::string& expected) {
  if (!j.is_array()) ctx.Fail(expected, j);
  return j.size();
}

const Json& JsonElement(const Json& array, size_t i) { return array[i]; }
Json& JsonElement(Json& array, size_t i) { return array[i]; }

// Fills the array with nulls up front so that JsonElement can hand out a slot for writing by
// index; growing it later could move the elements and break references already taken.
void WriteArray(Json& out, size_t count) {
  out = Json::array();
  for (size_t i = 0; i < count; ++i) out.push_back(nullptr);
}

// minimum is allowed and limit is not. 3.0 passes as 3 and 3.5 fails; a NaN fails too, since it is
// unequal to its own floor.
double ReadWholeNumber(const Json& j, LoadContext& ctx, double minimum, double limit) {
  if (!j.is_number()) ctx.Fail("an integer", j);
  const double d = j.get<double>();
  if (std::floor(d) != d || d < minimum || d >= limit) ctx.Fail("an integer", j);
  return d;
}

void WriteInteger(Json& out, long long v) { out = v; }
void WriteUnsigned(Json& out, unsigned long long v) { out = v; }
void WriteNumber(Json& out, double v) { out = v; }
void WriteText(Json& out, std::string_view v) { out = std::string(v); }
void WriteNull(Json& out) { out = nullptr; }

int ReadEnumIndex(const Json& j, LoadContext& ctx, const std::string_view* names, size_t count,
                  const std::string& expected) {
  if (j.is_string()) {
    const std::string& text = j.get_ref<const std::string&>();
    for (size_t i = 0; i < count; ++i)
      if (names[i] == text) return static_cast<int>(i);
    ctx.Fail(expected, j);
  }
  // A plain index is accepted as well: with count 3, 0 to 2 pass and 3 fails. A number written as
  // 1.0 does not count as an integer here and is refused.
  if (j.is_number_integer()) {
    const long long v = j.get<long long>();
    if (v < 0 || v >= static_cast<long long>(count)) ctx.Fail(expected, j);
    return static_cast<int>(v);
  }
  ctx.Fail(expected, j);
}

bool ReadReferenceText(const Json& j, LoadContext& ctx, const std::string& expected, ReferenceText& out) {
  if (j.is_null()) return false;
  if (!j.is_string()) ctx.Fail(expected, j);
  out = SplitReference(j.get_ref<const std::string&>());
  return true;
}

void WriteReference(Json& out, const Tracked* target) {
  if (target == nullptr) {
    out = nullptr;
  } else {
    out = ObjectPathOf(target);
  }
}

DataAsset* ReadAssetId(const Json& j, LoadContext& ctx, const std::string& expected) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) ctx.Fail(expected, j);
  const std::string& id = j.get_ref<const std::string&>();
  DataAsset* found = ctx.FindAsset(id);
  // Null in the file means no asset, but an id that finds nothing is an error, so a typing mistake
  // does not turn into an empty field.
  if (found == nullptr) ctx.Fail(expected, "no asset with the id \"" + id + "\"");
  return found;
}

void WriteAssetId(Json& out, const DataAsset* asset) {
  if (asset == nullptr) {
    out = nullptr;
  } else {
    out = asset->Id();
  }
}

void Codec<bool>::Read(bool& out, const Json& j, LoadContext& ctx) {
  if (!j.is_boolean()) ctx.Fail("a bool", j);
  out = j.get<bool>();
}
void Codec<bool>::Write(const bool& v, Json& out) { out = v; }

namespace {
template <class F>
void ReadFinite(F& out, const Json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("a number", j);
  const double d = j.get<double>();
  // Compared as a double before the cast, because converting a value outside F's range is
  // undefined: 1e39 is refused for a float but read for a double.
  if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<F>::max()))
    ctx.Fail("a finite number within float range", j);
  out = static_cast<F>(d);
}
}  // namespace

void Codec<float>::Read(float& out, const Json& j, LoadContext& ctx) { ReadFinite(out, j, ctx); }
void Codec<double>::Read(double& out, const Json& j, LoadContext& ctx) { ReadFinite(out, j, ctx); }

void Codec<std::string>::Read(std::string& out, const Json& j, LoadContext& ctx) {
  if (!j.is_string()) ctx.Fail("a text", j);
  out = j.get<std::string>();
}

void Codec<Quat>::Read(Quat& out, const Json& j, LoadContext& ctx) {
  Vec3 e;
  // Fills three floats from e.x on, so x, y and z must stay adjacent and in this order in Vec3.
  ReadFloats(&e.x, 3, 3, j, ctx, "Euler angles [x, y, z]");
  out = Quat::Euler(e);
}
void Codec<Quat>::Write(const Quat& q, Json& out) { Codec<Vec3>::Write(q.EulerAngles(), out); }

void WriteFloats(const float* v, size_t count, Json& out) {
  out = Json::array();
  for (size_t i = 0; i < count; ++i) out.push_back(v[i]);
}

// Both counts are inclusive and out needs room for maxCount. Elements the JSON leaves out keep
// what the caller put there, which is how defaults are given.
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
  // Alpha starts at 1, so [0.2, 0.4, 0.6] reads as an opaque colour.
  float v[4] = {0, 0, 0, 1};
  ReadFloats(v, 3, 4, j, ctx, "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
  out = Color{v[0], v[1], v[2], v[3]};
}

void Codec<Color>::Write(const Color& c, Json& out) { out = Json::array({c.r, c.g, c.b, c.a}); }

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
  // Starts from a fresh curve so that keys and wrap modes absent from the JSON take their
  // defaults, not what out held before.
  out = AnimationCurve();
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto s = ctx.Enter(it.key());
    if (it.key() == "keys") {
      if (!it.value().is_array()) ctx.Fail("a list of keys", it.value());
      for (size_t i = 0; i < it.value().size(); ++i) {
        auto si = ctx.Enter(i);
        float v[4] = {0, 0, 0, 0};
        ReadFloats(v, 2, 4, it.value()[i], ctx, "a key [time, value] or [time, value, inTangent, outTangent]");
        // Three numbers pass the 2 to 4 check above, yet would give an in tangent without an out
        // tangent.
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

void Codec<AnimationCurve>::Write(const AnimationCurve& c, Json& out) {
  Json keys = Json::array();
  // Tangents are written even when zero, so a key read as [0, 1] comes back as [0, 1, 0, 0].
  for (const Keyframe& k : c.keys) keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
  out = Json{{"keys", keys}, {"preWrapMode", WrapName(c.preWrapMode)}, {"postWrapMode", WrapName(c.postWrapMode)}};
}

// WriteReference handles null before calling this, so a missing target is saved as a JSON null and
// not as "?".
std::string ObjectPathOf(const Tracked* target) { return target != nullptr ? target->DataPath() : "?"; }

}  // namespace tt
