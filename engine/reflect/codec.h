#pragma once
// How each field type reads from JSON, writes to JSON (for dumps) and has the
// references it holds remapped when a template is copied. One specialisation
// per kind of value; records and enums get theirs from their declarations.
//
// Only the JSON type's name is known here: the templates below reach the
// document through the few plain functions declared with them (defined in
// codec.cpp), so the files that declare a type's fields never compile the
// JSON library.
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/reflect/data_asset.h"
#include "engine/reflect/enum_names.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/json_fwd.h"
#include "engine/reflect/load_context.h"
#include "engine/reflect/reflect.h"

namespace tt {

class GameObject;
class DataAsset;

// The general template has no body, so a field whose type matches no specialisation fails to
// compile.
template <class T, class = void>
struct Codec;

template <class T>
concept Reflected = requires {
  &T::Reflect;
};

// ---- the document, through plain functions --------------------------------

bool JsonIsNull(const Json& j);
// The length of an array, or a failure naming `expected`.
size_t ReadArrayLength(const Json& j, LoadContext& ctx, const std::string& expected);
const Json& JsonElement(const Json& array, size_t i);
// Makes `out` an array of `count` nulls and gives its elements.
void WriteArray(Json& out, size_t count);
Json& JsonElement(Json& array, size_t i);
// A whole number in [minimum, limit) (limit exclusive and exact).
double ReadWholeNumber(const Json& j, LoadContext& ctx, double minimum, double limit);
void WriteInteger(Json& out, long long v);
void WriteUnsigned(Json& out, unsigned long long v);
void WriteNumber(Json& out, double v);
void WriteText(Json& out, std::string_view v);
void WriteNull(Json& out);
// The index of the member named (or numbered) by `j` among `names`.
int ReadEnumIndex(const Json& j, LoadContext& ctx, const std::string_view* names, size_t count,
                  const std::string& expected);
// False for null; else the reference's text, or a failure naming `expected`.
bool ReadReferenceText(const Json& j, LoadContext& ctx, const std::string& expected, ReferenceText& out);
void WriteReference(Json& out, const Tracked* target);
// The asset `j` names by id (null for null), or a failure naming `expected`.
DataAsset* ReadAssetId(const Json& j, LoadContext& ctx, const std::string& expected);
void WriteAssetId(Json& out, const DataAsset* asset);

// ---- plain values -------------------------------------------------------

template <>
struct Codec<bool> {
  static std::string Name() { return "bool"; }
  static void Read(bool& out, const Json& j, LoadContext& ctx);
  static void Write(const bool& v, Json& out);
  static bool HasRefs() { return false; }
  static void Remap(bool&, const RemapFn&) {}
};

template <class I>
struct Codec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static std::string Name() { return "an integer"; }
  static void Read(I& out, const Json& j, LoadContext& ctx) {
    // The upper bound is exclusive and exact: 2^digits. (double(INT64_MAX)
    // rounds up to 2^63, which no int64 holds.)
    out = static_cast<I>(ReadWholeNumber(j, ctx, double(std::numeric_limits<I>::min()),
                                         std::ldexp(1.0, std::numeric_limits<I>::digits)));
  }
  static void Write(const I& v, Json& out) {
    if constexpr (std::is_signed_v<I>) {
      WriteInteger(out, v);
    } else {
      WriteUnsigned(out, v);
    }
  }
  static bool HasRefs() { return false; }
  static void Remap(I&, const RemapFn&) {}
};

template <>
struct Codec<float> {
  static std::string Name() { return "a number"; }
  // 1e39 would silently become infinity in a float.
  static void Read(float& out, const Json& j, LoadContext& ctx);
  static void Write(const float& v, Json& out) { WriteNumber(out, v); }
  static bool HasRefs() { return false; }
  static void Remap(float&, const RemapFn&) {}
};

template <>
struct Codec<double> {
  static std::string Name() { return "a number"; }
  static void Read(double& out, const Json& j, LoadContext& ctx);
  static void Write(const double& v, Json& out) { WriteNumber(out, v); }
  static bool HasRefs() { return false; }
  static void Remap(double&, const RemapFn&) {}
};

template <>
struct Codec<std::string> {
  static std::string Name() { return "a text"; }
  static void Read(std::string& out, const Json& j, LoadContext& ctx);
  static void Write(const std::string& v, Json& out) { WriteText(out, v); }
  static bool HasRefs() { return false; }
  static void Remap(std::string&, const RemapFn&) {}
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string Name() { return "one of " + EnumNames<E>::List(); }
  static void Read(E& out, const Json& j, LoadContext& ctx) {
    out = static_cast<E>(ReadEnumIndex(j, ctx, EnumNames<E>::names, EnumNames<E>::Count(), Name()));
  }
  static void Write(const E& v, Json& out) { WriteText(out, EnumName(v)); }
  static bool HasRefs() { return false; }
  static void Remap(E&, const RemapFn&) {}
};

// Fixed-length number arrays: vectors, Euler rotations, colours.
void ReadFloats(float* out, size_t minCount, size_t maxCount, const Json& j, LoadContext& ctx, const char* what);
void WriteFloats(const float* v, size_t count, Json& out);

template <>
struct Codec<Vec2> {
  static std::string Name() { return "[x, y]"; }
  static void Read(Vec2& out, const Json& j, LoadContext& ctx) { ReadFloats(&out.x, 2, 2, j, ctx, "[x, y]"); }
  static void Write(const Vec2& v, Json& out) { WriteFloats(&v.x, 2, out); }
  static bool HasRefs() { return false; }
  static void Remap(Vec2&, const RemapFn&) {}
};

template <>
struct Codec<Vec3> {
  static std::string Name() { return "[x, y, z]"; }
  static void Read(Vec3& out, const Json& j, LoadContext& ctx) { ReadFloats(&out.x, 3, 3, j, ctx, "[x, y, z]"); }
  static void Write(const Vec3& v, Json& out) { WriteFloats(&v.x, 3, out); }
  static bool HasRefs() { return false; }
  static void Remap(Vec3&, const RemapFn&) {}
};

// Rotations are authored as Euler angles in degrees.
template <>
struct Codec<Quat> {
  static std::string Name() { return "Euler angles [x, y, z]"; }
  static void Read(Quat& out, const Json& j, LoadContext& ctx);
  static void Write(const Quat& q, Json& out);
  static bool HasRefs() { return false; }
  static void Remap(Quat&, const RemapFn&) {}
};

template <>
struct Codec<Color> {
  static std::string Name() { return "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])"; }
  static void Read(Color& out, const Json& j, LoadContext& ctx);
  static void Write(const Color& c, Json& out);
  static bool HasRefs() { return false; }
  static void Remap(Color&, const RemapFn&) {}
};

template <>
struct Codec<AnimationCurve> {
  static std::string Name() { return "a curve"; }
  static void Read(AnimationCurve& out, const Json& j, LoadContext& ctx);
  static void Write(const AnimationCurve& c, Json& out);
  static bool HasRefs() { return false; }
  static void Remap(AnimationCurve&, const RemapFn&) {}
};

// ---- lists -------------------------------------------------------------

template <class T>
struct Codec<std::vector<T>> {
  static std::string Name() { return "a list of " + Codec<T>::Name(); }
  static void Read(std::vector<T>& out, const Json& j, LoadContext& ctx) {
    const size_t count = ReadArrayLength(j, ctx, Name());
    // Sized before any element is read: deferred references keep the
    // addresses of the elements.
    out.clear();
    out.resize(count);
    for (size_t i = 0; i < count; ++i) {
      auto scope = ctx.Enter(i);
      Codec<T>::Read(out[i], JsonElement(j, i), ctx);
    }
  }
  static void Write(const std::vector<T>& v, Json& out) {
    WriteArray(out, v.size());
    for (size_t i = 0; i < v.size(); ++i) Codec<T>::Write(v[i], JsonElement(out, i));
  }
  static bool HasRefs() { return Codec<T>::HasRefs(); }
  static void Remap(std::vector<T>& v, const RemapFn& fn) {
    for (T& e : v) Codec<T>::Remap(e, fn);
  }
};

// ---- references ----------------------------------------------------------

// The path of an object in its tree ("Root/Child"), for dumps.
std::string ObjectPathOf(const Tracked* target);

template <class T>
struct Codec<Handle<T>> {
  static std::string TypeName() {
    if constexpr (std::is_same_v<T, GameObject>) {
      return "";
    } else {
      return Registry::Of<T>().name;
    }
  }
  static std::string Name() {
    return std::is_same_v<T, GameObject> ? std::string("a reference to an object") : "a reference to a " + TypeName();
  }
  static void Read(Handle<T>& out, const Json& j, LoadContext& ctx) {
    out.Reset();
    ReferenceText ref;
    if (!ReadReferenceText(j, ctx, Name() + " (\"Path/To/Object\" or \"Path:Type\")", ref)) return;
    if (ref.type.empty()) ref.type = TypeName();
    Handle<T>* target = &out;
    ctx.Defer([target, ref, &ctx]() {
      std::string why;
      Tracked* found = ctx.ResolveObject(ref.path, ref.type, why);
      if (found == nullptr) ctx.Fail(Name(), why);
      T* typed = dynamic_cast<T*>(found);
      if (typed == nullptr) ctx.Fail(Name(), "\"" + ref.path + "\" holding no " + TypeName());
      *target = Handle<T>(typed);
    });
  }
  static void Write(const Handle<T>& h, Json& out) { WriteReference(out, h.get()); }
  static bool HasRefs() { return true; }
  static void Remap(Handle<T>& h, const RemapFn& fn) {
    T* current = h.get();
    if (current == nullptr) return;
    Tracked* mapped = fn(current);
    if (mapped != current) h = Handle<T>(dynamic_cast<T*>(mapped));
  }
};

// Data assets live for the process, so a plain pointer is safe.
template <class T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
  static std::string Name() { return "the id of a " + Registry::Of<T>().name + " asset"; }
  static void Read(T*& out, const Json& j, LoadContext& ctx) {
    out = nullptr;
    DataAsset* found = ReadAssetId(j, ctx, Name());
    if (found == nullptr) return;
    out = dynamic_cast<T*>(found);
    if (out == nullptr) ctx.Fail(Name(), "the asset \"" + found->Id() + "\" of another type");
  }
  static void Write(T* const& v, Json& out) { WriteAssetId(out, v); }
  static bool HasRefs() { return false; }
  static void Remap(T*&, const RemapFn&) {}
};

// The value as a document, for files that hold the whole JSON library
// (J is a parameter so that only those instantiate it).
template <class M, class J = Json>
J ToJson(const M& v) {
  J out;
  Codec<M>::Write(v, out);
  return out;
}

// ---- records -------------------------------------------------------------

template <class T>
struct Codec<T, std::enable_if_t<std::is_class_v<T> && Reflected<T>>> {
  static std::string Name() { return "a " + Registry::Of<T>().name; }
  static void Read(T& out, const Json& j, LoadContext& ctx) { ReadFields(Registry::Of<T>(), &out, j, ctx); }
  static void Write(const T& v, Json& out) { WriteFieldsInto(Registry::Of<T>(), &v, out); }
  static bool HasRefs() { return Registry::Of<T>().HasRefs(); }
  static void Remap(T& v, const RemapFn& fn) { RemapFields(Registry::Of<T>(), &v, fn); }
};

}  // namespace tt

// Curve wrap modes as data names them.
TT_ENUM_NAMES(tt::WrapMode, "Clamp", "Loop", "PingPong")
