/*
 * Turns C++ member pointers into type-erased entries that data can be read into, written from and
 * called through. Field stores a byte offset with a table of operations chosen by the field's
 * type; Method stores the raw bytes of a member function pointer with a caller instantiated for
 * its signature. A call's constant goes from JSON through ReadConstant into a Value, and
 * InvokeMethod takes it out again with Unbox. ReadConstant, WriteConstant and Unbox must agree on
 * which alternative of Value an argument type uses.
 */
#pragma once
// The bodies of TypeBuilder<T>'s members: what the file holding a type's
// static Reflect function includes to declare its configured fields and the
// methods data may call.
#include <cstring>
#include <memory>
#include <tuple>

#include "engine/reflect/codec.h"
#include "engine/reflect/data_asset.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Component;

namespace detail {

// `self` in a FieldInfo is the Component* of a component, the DataAsset* of an
// asset and the object itself for a record.
template <class T>
T* SelfCast(void* self) {
  // A void* must go back to the pointer type it was made from before it moves down to T. With
  // several bases the Component part may not start where T starts, so casting straight to T* could
  // give the wrong address.
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(static_cast<Component*>(self));
  } else if constexpr (std::is_base_of_v<DataAsset, T>) {
    return static_cast<T*>(static_cast<DataAsset*>(self));
  } else {
    return static_cast<T*>(self);
  }
}
template <class T>
const T* SelfCast(const void* self) {
  return SelfCast<T>(const_cast<void*>(self));
}

template <class A>
using Bare = std::remove_cvref_t<A>;

// The order of the tests matters: bool is also an integral type, so it has to be caught before the
// Int branch. Whatever matches nothing else, such as a Handle or a pointer to a type not derived
// from DataAsset, is taken as a Reference.
template <class A>
constexpr ArgKind ArgKindOf() {
  using B = Bare<A>;
  if constexpr (std::is_same_v<B, Payload>) {
    return ArgKind::Payload;
  } else if constexpr (std::is_same_v<B, bool>) {
    return ArgKind::Bool;
  } else if constexpr (std::is_integral_v<B> || std::is_enum_v<B>) {
    return ArgKind::Int;
  } else if constexpr (std::is_floating_point_v<B>) {
    return ArgKind::Float;
  } else if constexpr (std::is_same_v<B, std::string> || std::is_same_v<B, std::string_view>) {
    return ArgKind::Text;
  } else if constexpr (std::is_pointer_v<B> && std::is_base_of_v<DataAsset, std::remove_pointer_t<B>>) {
    return ArgKind::Asset;
  } else {
    return ArgKind::Reference;
  }
}

// Has no general definition, so an argument type that no earlier branch handles and that is not a
// Handle stops the build instead of passing as a reference.
template <class H>
struct HandleTarget;
template <class U>
struct HandleTarget<Handle<U>> {
  using type = U;
};

// Turns a binding's stored constant back into the argument type.
template <class A>
decltype(auto) Unbox(const Value& v) {
  using B = Bare<A>;
  if constexpr (std::is_same_v<B, bool>) {
    return std::get<bool>(v);
  } else if constexpr (std::is_enum_v<B>) {
    return static_cast<B>(std::get<int32_t>(v));
  } else if constexpr (std::is_integral_v<B>) {
    // Integers of every width, like enums, travel in the int32_t alternative; std::get throws
    // std::bad_variant_access when the Value holds another one.
    return static_cast<B>(std::get<int32_t>(v));
  } else if constexpr (std::is_floating_point_v<B>) {
    return static_cast<B>(std::get<float>(v));
  } else if constexpr (std::is_same_v<B, std::string> || std::is_same_v<B, std::string_view>) {
    // A string_view argument points into the text held by v, so the constant must outlive the call
    // it is passed to.
    return B(std::get<std::string>(v));
  } else if constexpr (std::is_pointer_v<B> && std::is_base_of_v<DataAsset, std::remove_pointer_t<B>>) {
    return dynamic_cast<B>(std::get<DataAsset*>(v));
  } else if constexpr (std::is_pointer_v<B>) {
    return dynamic_cast<B>(std::get<Handle<Tracked>>(v).get());
  } else {
    using U = typename HandleTarget<B>::type;
    return Handle<U>(dynamic_cast<U*>(std::get<Handle<Tracked>>(v).get()));
  }
}

template <class A>
void ReadConstant(Value& out, const Json& j, LoadContext& ctx) {
  using B = Bare<A>;
  if constexpr (std::is_same_v<B, bool>) {
    bool v = false;
    Codec<bool>::Read(v, j, ctx);
    out = v;
  } else if constexpr (std::is_enum_v<B>) {
    B v{};
    Codec<B>::Read(v, j, ctx);
    out = static_cast<int32_t>(v);
  } else if constexpr (std::is_integral_v<B>) {
    int32_t v = 0;
    Codec<int32_t>::Read(v, j, ctx);
    out = v;
  } else if constexpr (std::is_floating_point_v<B>) {
    float v = 0;
    Codec<float>::Read(v, j, ctx);
    out = v;
  } else if constexpr (std::is_same_v<B, std::string> || std::is_same_v<B, std::string_view>) {
    std::string v;
    Codec<std::string>::Read(v, j, ctx);
    out = std::move(v);
  } else if constexpr (std::is_pointer_v<B> && std::is_base_of_v<DataAsset, std::remove_pointer_t<B>>) {
    B v = nullptr;
    Codec<B>::Read(v, j, ctx);
    out = static_cast<DataAsset*>(v);
  } else {
    // References resolve later; the binding's Value lives in a sized list,
    // so its address holds until then.
    using U = std::conditional_t<std::is_pointer_v<B>, std::remove_pointer_t<B>, typename HandleTarget<B>::type>;
    // The handle alternative is made active before its address is taken. Giving out another
    // alternative before the deferred step runs would leave slot pointing at a destroyed handle.
    out = Handle<Tracked>();
    auto* slot = &std::get<Handle<Tracked>>(out);
    // Shared with the deferred step, which runs after this function's locals are gone; a plain
    // local handle would be dangling by then.
    auto typed = std::make_shared<Handle<U>>();
    Codec<Handle<U>>::Read(*typed, j, ctx);
    ctx.Defer([slot, typed]() { *slot = Handle<Tracked>(typed->get()); });
  }
}

template <class A>
void WriteConstant(const Value& v, Json& out) {
  using B = Bare<A>;
  // A binding that hands the caller's value over (a toggle's state) keeps
  // no constant of its own.
  if (std::holds_alternative<std::monostate>(v)) {
    WriteNull(out);
    return;
  }
  if constexpr (std::is_same_v<B, bool>) {
    Codec<bool>::Write(std::get<bool>(v), out);
  } else if constexpr (std::is_enum_v<B>) {
    WriteText(out, EnumName(static_cast<B>(std::get<int32_t>(v))));
  } else if constexpr (std::is_integral_v<B>) {
    WriteInteger(out, std::get<int32_t>(v));
  } else if constexpr (std::is_floating_point_v<B>) {
    WriteNumber(out, std::get<float>(v));
  } else if constexpr (std::is_same_v<B, std::string> || std::is_same_v<B, std::string_view>) {
    WriteText(out, std::get<std::string>(v));
  } else if constexpr (std::is_pointer_v<B> && std::is_base_of_v<DataAsset, std::remove_pointer_t<B>>) {
    WriteAssetId(out, std::get<DataAsset*>(v));
  } else {
    WriteReference(out, std::get<Handle<Tracked>>(v).get());
  }
}

// The one table of every field of type M.
template <class M>
struct FieldOpsOf {
  static void Read(void* m, const Json& j, LoadContext& ctx) { Codec<M>::Read(*static_cast<M*>(m), j, ctx); }
  static void Write(const void* m, Json& out) { Codec<M>::Write(*static_cast<const M*>(m), out); }
  static void Remap(void* m, const RemapFn& fn) { Codec<M>::Remap(*static_cast<M*>(m), fn); }
  static float GetNumber(const void* m) {
    if constexpr (std::is_arithmetic_v<M>) return static_cast<float>(*static_cast<const M*>(m));
    // Lets the function compile for types that are not numbers; the table offers GetNumber for
    // arithmetic types only.
    return 0.0f;
  }
  // The cast drops the fraction for integer fields, so 2.9 is stored as 2 in an int, while a bool
  // becomes true for anything but zero, 0.5 included.
  static void SetNumber(void* m, float v) {
    if constexpr (std::is_same_v<M, bool>) {
      *static_cast<M*>(m) = v != 0.0f;
    } else if constexpr (std::is_arithmetic_v<M>) {
      *static_cast<M*>(m) = static_cast<M>(v);
    }
  }
  // The last two entries are null for a field that is not arithmetic, enums included, so callers
  // have to test them before use.
  static constexpr FieldOps table = {
      &Codec<M>::Name,
      &Read,
      &Write,
      &Codec<M>::HasRefs,
      &Remap,
      std::is_arithmetic_v<M> ? &GetNumber : nullptr,
      std::is_arithmetic_v<M> ? &SetNumber : nullptr,
  };
};

template <class T>
void* ObjectOf(void* self) {
  return SelfCast<T>(self);
}

// One caller per method signature: the member function comes back out of
// the bytes it was kept in.
template <class T, class F, class... A>
void InvokeMethod(const MethodInfo& m, Component& c, const Payload& data, const Value& constant) {
  F fn;
  std::memcpy(&fn, m.function, sizeof fn);
  // Not checked at run time: c must really be a T, so the MethodInfo has to belong to the
  // component's own type or a base of it.
  T& self = static_cast<T&>(c);
  // A Payload argument takes the caller's data and ignores constant; other arguments take constant
  // and ignore data. A result is discarded.
  if constexpr (sizeof...(A) == 0) {
    (self.*fn)();
  } else {
    using Arg = std::tuple_element_t<0, std::tuple<A...>>;
    if constexpr (std::is_same_v<Bare<Arg>, Payload>) {
      (self.*fn)(data);
    } else {
      (self.*fn)(Unbox<Arg>(constant));
    }
  }
}

template <class T>
void ReadItself(const TypeInfo& info, void* self, const Json& j, LoadContext& ctx, const ReservedFn& reserved) {
  // The function was stored as void (*)(), and calling it is defined only after casting back to
  // its exact type, so this must match the signature ReadsItself accepts.
  auto read = reinterpret_cast<void (*)(T&, const Json&, LoadContext&, const ReservedFn&)>(info.readItself);
  read(*SelfCast<T>(self), j, ctx, reserved);
}
// J is a parameter so that only the file declaring such a type, which reads
// JSON itself, instantiates the document.
template <class T, class J = Json>
J WriteItself(const TypeInfo& info, const void* self) {
  auto write = reinterpret_cast<J (*)(const T&)>(info.writeItself);
  return write(*SelfCast<T>(self));
}

}  // namespace detail

template <class T>
template <class C, class M>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string name, M C::*member, std::initializer_list<std::string> tags) {
  static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or one of its bases");
  // A data member pointer is the member's offset in its class (the Itanium
  // C++ ABI, which g++ and clang follow on every target we build for); as
  // one of T it counts from the start of T.
  M T::*own = member;
  static_assert(sizeof(own) == sizeof(std::ptrdiff_t));
  FieldInfo f;
  f.name = std::move(name);
  f.ops = &detail::FieldOpsOf<M>::table;
  f.object = &detail::ObjectOf<T>;
  // Where C sits 16 bytes into T and the member 8 bytes into C, the conversion to own gives 24,
  // and that is what offset holds.
  std::memcpy(&f.offset, &own, sizeof own);
  f.tags.assign(tags.begin(), tags.end());
  info_.fields.push_back(std::move(f));
  return *this;
}

template <class T>
template <class C, class R, class... A>
TypeBuilder<T>& TypeBuilder<T>::Method(std::string name, R (C::*fn)(A...)) {
  return AddMethod<C, R (C::*)(A...), A...>(std::move(name), fn);
}
template <class T>
template <class C, class R, class... A>
TypeBuilder<T>& TypeBuilder<T>::Method(std::string name, R (C::*fn)(A...) const) {
  return AddMethod<C, R (C::*)(A...) const, A...>(std::move(name), fn);
}

template <class T>
template <class C, class F, class... A>
TypeBuilder<T>& TypeBuilder<T>::AddMethod(std::string name, F fn) {
  static_assert(std::is_base_of_v<C, T>);
  static_assert(sizeof...(A) <= 1, "data can call methods with at most one argument");
  static_assert(sizeof(F) <= sizeof(MethodInfo::function));
  MethodInfo m;
  m.name = std::move(name);
  std::memcpy(m.function, &fn, sizeof fn);
  m.invoke = &detail::InvokeMethod<T, F, A...>;
  if constexpr (sizeof...(A) == 0) {
    m.arg = ArgKind::None;
  } else {
    using Arg = std::tuple_element_t<0, std::tuple<A...>>;
    m.arg = detail::ArgKindOf<Arg>();
    // A Payload comes with the call, so there is no constant to describe, read or write, and those
    // three entries stay as MethodInfo sets them.
    if constexpr (!std::is_same_v<detail::Bare<Arg>, Payload>) {
      m.describeArg = &Codec<detail::Bare<Arg>>::Name;
      m.readConstant = &detail::ReadConstant<Arg>;
      m.writeConstant = &detail::WriteConstant<Arg>;
    }
  }
  info_.methods.push_back(std::move(m));
  return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::ReadsItself(void (*read)(T&, const Json&, LoadContext&, const ReservedFn&),
                                            Json (*write)(const T&)) {
  // void (*)() is the common storage type for both functions; ReadItself and WriteItself,
  // instantiated for the same T, cast them back.
  info_.readItself = reinterpret_cast<void (*)()>(read);
  info_.writeItself = reinterpret_cast<void (*)()>(write);
  info_.readFields = &detail::ReadItself<T>;
  info_.writeFields = &detail::WriteItself<T>;
  return *this;
}

}  // namespace tt
