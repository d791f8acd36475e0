/*
 * Codec<T> is chosen at compile time and offers static functions only. Codecs nest: a list calls
 * its element's codec, and a record goes through ReadFields to the codec of each field. Plain
 * values and assets are settled during Read, while handles queue their lookup with ctx.Defer, so
 * whatever is being read into must keep its address until that queue has run. Name gives the
 * wording for error messages, and HasRefs tells TypeBuilder::Field whether a remap step is needed.
 * Code after ctx.Fail relies on it not returning.
 */
#pragma once
// How each field type reads from JSON, writes to JSON (for dumps) and has the
// references it holds remapped when a template is copied. One specialisation
// per kind of value; records and enums get theirs from their declarations.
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
#include "engine/reflect/json.h"
#include "engine/reflect/load_context.h"
#include "engine/reflect/type_info.h"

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

// ---- plain values -------------------------------------------------------

template <>
struct Codec<bool> {
  static std::string Name() { return "bool"; }
  static void Read(bool& out, const Json& j, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("a bool", j);
    out = j.get<bool>();
  }
  static Json Write(const bool& v) { return v; }
  static bool HasRefs() { return false; }
  static void Remap(bool&, const RemapFn&) {}
};

template <class I>
struct Codec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static std::string Name() { return "an integer"; }
  static void Read(I& out, const Json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("an integer", j);
    // The range is checked on the double because casting a value that does not fit is undefined.
    // 3.0 passes and 3.5 does not. For int8_t, digits is 7, so the bound is 128: 127 passes and
    // 128 fails.
    double d = j.get<double>();
    // The upper bound is exclusive and exact: 2^digits. (double(INT64_MAX)
    // rounds up to 2^63, which no int64 holds.)
    if (std::floor(d) != d || d < double(std::numeric_limits<I>::min()) ||
        d >= std::ldexp(1.0, std::numeric_limits<I>::digits))
      ctx.Fail("an integer", j);
    out = static_cast<I>(d);
  }
  static Json Write(const I& v) { return v; }
  static bool HasRefs() { return false; }
  static void Remap(I&, const RemapFn&) {}
};

template <class F>
struct Codec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static std::string Name() { return "a number"; }
  static void Read(F& out, const Json& j, LoadContext& ctx) {
    // 1e39 would silently become infinity in a float.
    if (!j.is_number()) ctx.Fail("a number", j);
    const double d = j.get<double>();
    // Tested before the narrowing cast; taking the absolute value lets one bound serve both ends.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<F>::max()))
      ctx.Fail("a finite number within float range", j);
    out = static_cast<F>(d);
  }
  static Json Write(const F& v) { return v; }
  static bool HasRefs() { return false; }
  static void Remap(F&, const RemapFn&) {}
};

template <>
struct Codec<std::string> {
  static std::string Name() { return "a text"; }
  static void Read(std::string& out, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("a text", j);
    out = j.get<std::string>();
  }
  static Json Write(const std::string& v) { return v; }
  static bool HasRefs() { return false; }
  static void Remap(std::string&, const RemapFn&) {}
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string Name() { return "one of " + EnumNames<E>::List(); }
  static void Read(E& out, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
      // The match is exact, case included, and Find answers -1 for a name it does not know.
      int v = EnumNames<E>::Find(j.get<std::string>());
      if (v < 0) ctx.Fail(Name(), j);
      out = static_cast<E>(v);
      return;
    }
    if (j.is_number_integer()) {
      long long v = j.get<long long>();
      // A number is taken as an index into the names: WrapMode has three, so 2 is accepted and 3
      // fails. 2.0 is not an integer to the JSON library and ends at the last Fail.
      if (v < 0 || v >= static_cast<long long>(EnumNames<E>::Count())) ctx.Fail(Name(), j);
      out = static_cast<E>(v);
      return;
    }
    ctx.Fail(Name(), j);
  }
  static Json Write(const E& v) { return std::string(EnumName(v)); }
  static bool HasRefs() { return false; }
  static void Remap(E&, const RemapFn&) {}
};

// Fixed-length number arrays: vectors, Euler rotations, colours.
void ReadFloats(float* out, size_t minCount, size_t maxCount, const Json& j, LoadContext& ctx, const char* what);

template <>
struct Codec<Vec2> {
  static std::string Name() { return "[x, y]"; }
  // ReadFloats writes through &out.x as an array, so x and y must stay neighbouring floats in this
  // order. Vec3 needs the same of x, y and z.
  static void Read(Vec2& out, const Json& j, LoadContext& ctx) { ReadFloats(&out.x, 2, 2, j, ctx, "[x, y]"); }
  static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
  static bool HasRefs() { return false; }
  static void Remap(Vec2&, const RemapFn&) {}
};

template <>
struct Codec<Vec3> {
  static std::string Name() { return "[x, y, z]"; }
  static void Read(Vec3& out, const Json& j, LoadContext& ctx) { ReadFloats(&out.x, 3, 3, j, ctx, "[x, y, z]"); }
  static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
  static bool HasRefs() { return false; }
  static void Remap(Vec3&, const RemapFn&) {}
};

// Rotations are authored as Euler angles in degrees.
template <>
struct Codec<Quat> {
  static std::string Name() { return "Euler angles [x, y, z]"; }
  static void Read(Quat& out, const Json& j, LoadContext& ctx) {
    Vec3 e;
    ReadFloats(&e.x, 3, 3, j, ctx, "Euler angles [x, y, z]");
    out = Quat::Euler(e);
  }
  // Converts back to Euler angles, so a dump has the form that Read takes.
  static Json Write(const Quat& q) { return Codec<Vec3>::Write(q.EulerAngles()); }
  static bool HasRefs() { return false; }
  static void Remap(Quat&, const RemapFn&) {}
};

template <>
struct Codec<Color> {
  static std::string Name() { return "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])"; }
  static void Read(Color& out, const Json& j, LoadContext& ctx);
  static Json Write(const Color& c);
  static bool HasRefs() { return false; }
  static void Remap(Color&, const RemapFn&) {}
};

template <>
struct Codec<AnimationCurve> {
  static std::string Name() { return "a curve"; }
  static void Read(AnimationCurve& out, const Json& j, LoadContext& ctx);
  static Json Write(const AnimationCurve& c);
  static bool HasRefs() { return false; }
  static void Remap(AnimationCurve&, const RemapFn&) {}
};

// ---- lists -------------------------------------------------------------

template <class T>
struct Codec<std::vector<T>> {
  static std::string Name() { return "a list of " + Codec<T>::Name(); }
  static void Read(std::vector<T>& out, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail(Name(), j);
    // Sized before any element is read: deferred references keep the
    // addresses of the elements.
    out.clear();
    // After clear, resize makes every element anew, so a record in the list starts from its
    // defaults and not from what the list held before.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      auto scope = ctx.Enter(i);
      Codec<T>::Read(out[i], j[i], ctx);
    }
  }
  static Json Write(const std::vector<T>& v) {
    Json out = Json::array();
    for (const T& e : v) out.push_back(Codec<T>::Write(e));
    return out;
  }
  // Asked of the element type and not of the contents, so an empty list of handles still answers
  // true.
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
  // GameObject gives an empty type, which Read passes on to ResolveObject as it is. Other types
  // use their registry name, and asking for it creates their TypeInfo if needed.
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
    // Reset comes before the null check, so a JSON null clears an earlier reference.
    out.Reset();
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail(Name() + " (\"Path/To/Object\" or \"Path:Type\")", j);
    ReferenceText ref = SplitReference(j.get<std::string>());
    // A text without a type means the handle's own type, so "Root/Child" looks for a T at that
    // path.
    if (ref.type.empty()) ref.type = TypeName();
    Handle<T>* target = &out;
    // Queued so that a text can name an object created later in the load. The closure copies `ref`
    // but holds the handle and ctx by address, so both must still be in place when it runs.
    ctx.Defer([target, ref, &ctx]() {
      std::string why;
      Tracked* found = ctx.ResolveObject(ref.path, ref.type, why);
      if (found == nullptr) ctx.Fail(Name(), why);
      T* typed = dynamic_cast<T*>(found);
      if (typed == nullptr) ctx.Fail(Name(), "\"" + ref.path + "\" holding no " + TypeName());
      *target = Handle<T>(typed);
    });
  }
  static Json Write(const Handle<T>& h) {
    if (!h) return nullptr;
    return ObjectPathOf(h.get());
  }
  static bool HasRefs() { return true; }
  static void Remap(Handle<T>& h, const RemapFn& fn) {
    // An empty handle is skipped, so fn is not called with null. If fn returns the same object the
    // handle is left alone; otherwise it is rebuilt from the mapped object, cast to T.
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
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail(Name(), j);
    // Looked up at once and not deferred, so the context must already know the asset when this
    // field is read.
    DataAsset* found = ctx.FindAsset(j.get<std::string>());
    if (found == nullptr) ctx.Fail(Name(), "no asset with the id \"" + j.get<std::string>() + "\"");
    out = dynamic_cast<T*>(found);
    if (out == nullptr) ctx.Fail(Name(), "the asset \"" + j.get<std::string>() + "\" of another type");
  }
  static Json Write(T* const& v) { return v ? Json(v->Id()) : Json(nullptr); }
  // A copy keeps pointing at the same asset, so there is nothing to remap.
  static bool HasRefs() { return false; }
  static void Remap(T*&, const RemapFn&) {}
};

// ---- records -------------------------------------------------------------

template <class T>
struct Codec<T, std::enable_if_t<std::is_class_v<T> && Reflected<T>>> {
  static std::string Name() { return "a " + Registry::Of<T>().name; }
  // Nested records recurse through here: ReadFields calls each field's read closure, which calls
  // that field's codec. Keys missing from the JSON leave the members of `out` as they were.
  static void Read(T& out, const Json& j, LoadContext& ctx) { ReadFields(Registry::Of<T>(), &out, j, ctx); }
  static Json Write(const T& v) { return WriteFields(Registry::Of<T>(), &v); }
  static bool HasRefs() { return Registry::Of<T>().HasRefs(); }
  static void Remap(T& v, const RemapFn& fn) { RemapFields(Registry::Of<T>(), &v, fn); }
};

}  // namespace tt

// Curve wrap modes as data names them.
TT_ENUM_NAMES(tt::WrapMode, "Clamp", "Loop", "PingPong")
