/*
 * Turns C++ types into TypeInfo records that can be used without knowing the type. Registry::Of<T>
 * makes the record on first use, fills in a fallback name, the kind and the factories, then hands
 * a TypeBuilder to T::Reflect. Field wraps a member pointer in closures that go through Codec;
 * Method wraps a member function so that it can be called with the event's Payload or with a
 * constant kept in a Value. ReadConstant, Unbox and WriteConstant must agree on which Value
 * alternative holds each argument type. Registry::Add also demands a Reflect function and indexes
 * the type.
 */
#pragma once
// TypeBuilder<T>: what a type's static Reflect function uses to declare its
// configured fields and the methods data may call.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/reflect/codec.h"
#include "engine/reflect/data_asset.h"
#include "engine/reflect/type_info.h"

namespace tt {

class Component;

namespace detail {

std::string ReadableTypeName(const std::type_info& t);

// `self` in a FieldInfo is the Component* of a component, the DataAsset* of an
// asset and the object itself for a record.
template <class T>
T* SelfCast(void* self) {
  // A void* has to go back to the pointer type it was made from before it moves on to T. With
  // multiple inheritance a T and its Component part can have different addresses, so a direct cast
  // to T could land on the wrong one.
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

// The order of the tests matters: bool is an integral type too, so it must be caught before the
// Int branch. Bare strips const and reference first, so `const std::string&` gives Text. Handles
// and pointers to anything but assets fall through to Reference.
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

// Only Handle<U> has a `type`, so an argument type that no branch knows fails to compile in the
// final branches of Unbox and ReadConstant.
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
  // Each branch must ask for the alternative that ReadConstant stored for the same type; std::get
  // throws on any other.
  if constexpr (std::is_same_v<B, bool>) {
    return std::get<bool>(v);
  } else if constexpr (std::is_enum_v<B>) {
    return static_cast<B>(std::get<int32_t>(v));
  } else if constexpr (std::is_integral_v<B>) {
    return static_cast<B>(std::get<int32_t>(v));
  } else if constexpr (std::is_floating_point_v<B>) {
    return static_cast<B>(std::get<float>(v));
  } else if constexpr (std::is_same_v<B, std::string> || std::is_same_v<B, std::string_view>) {
    // A string_view made here points into the text held by v, so it is good only while v keeps
    // that text.
    return B(std::get<std::string>(v));
  } else if constexpr (std::is_pointer_v<B> && std::is_base_of_v<DataAsset, std::remove_pointer_t<B>>) {
    // Gives null both for a null asset and for one that is not of the wanted type, so the called
    // method has to expect null.
    return dynamic_cast<B>(std::get<DataAsset*>(v));
  } else if constexpr (std::is_pointer_v<B>) {
    return dynamic_cast<B>(std::get<Handle<Tracked>>(v).get());
  } else {
    using U = typename HandleTarget<B>::type;
    return Handle<U>(dynamic_cast<U*>(std::get<Handle<Tracked>>(v).get()));
  }
}

// Reads through the argument's codec into a typed local, then stores it as one of the few
// alternatives Value has.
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
    // Enums are kept as their number. With WrapMode, "Loop" is stored as 1, Unbox casts the 1 back
    // to the enum and WriteConstant turns it into "Loop" again.
    out = static_cast<int32_t>(v);
  } else if constexpr (std::is_integral_v<B>) {
    // Integers of every width are read as int32_t, the one integer form stored here: 2147483647 is
    // accepted and 2147483648 fails.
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
    // The alternative is set before its address is taken. Giving `out` another alternative
    // afterwards would leave `slot` dangling.
    out = Handle<Tracked>();
    auto* slot = &std::get<Handle<Tracked>>(out);
    // The codec queues a write into *typed that runs after this function has returned, so the
    // handle lives on the heap, kept alive by the second closure.
    auto typed = std::make_shared<Handle<U>>();
    Codec<Handle<U>>::Read(*typed, j, ctx);
    // Must run after the step the codec queued just above, which fills *typed; run earlier, it
    // would copy an empty handle. For a JSON null the codec queues nothing and the slot stays
    // empty.
    ctx.Defer([slot, typed]() { *slot = Handle<Tracked>(typed->get()); });
  }
}

template <class A>
Json WriteConstant(const Value& v) {
  using B = Bare<A>;
  if constexpr (std::is_same_v<B, bool>) {
    return std::get<bool>(v);
  } else if constexpr (std::is_enum_v<B>) {
    return std::string(EnumName(static_cast<B>(std::get<int32_t>(v))));
  } else if constexpr (std::is_integral_v<B>) {
    return std::get<int32_t>(v);
  } else if constexpr (std::is_floating_point_v<B>) {
    return std::get<float>(v);
  } else if constexpr (std::is_same_v<B, std::string> || std::is_same_v<B, std::string_view>) {
    return std::get<std::string>(v);
  } else if constexpr (std::is_pointer_v<B> && std::is_base_of_v<DataAsset, std::remove_pointer_t<B>>) {
    DataAsset* a = std::get<DataAsset*>(v);
    return a ? Json(a->Id()) : Json(nullptr);
  } else {
    Tracked* t = std::get<Handle<Tracked>>(v).get();
    return t ? Json(ObjectPathOf(t)) : Json(nullptr);
  }
}

// is_base_of_v also holds for a class and itself, so Component and DataAsset get their own kinds
// and not Record.
template <class T>
constexpr TypeKind KindOf() {
  if constexpr (std::is_base_of_v<Component, T>) return TypeKind::Component;
  if constexpr (std::is_base_of_v<DataAsset, T>) return TypeKind::Asset;
  return TypeKind::Record;
}

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // The name data files use for T; every registered type gives one, first.
  TypeBuilder& Name(std::string name) {
    // Replaces the fallback name set by Registry::Of. Add checks `named` to tell the two apart.
    info_.name = std::move(name);
    info_.named = true;
    return *this;
  }

  // The nearest declared base whose fields and methods T inherits.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    // Makes the base's TypeInfo, running its Reflect, if nothing has asked for it yet. Its address
    // is kept, so that record must not move.
    info_.base = &Registry::Of<B>();
    return *this;
  }

  // C is deduced apart from T because `&T::x` has the type of a base's member pointer when x is
  // inherited.
  template <class C, class M>
  TypeBuilder& Field(std::string name, M C::*member, std::initializer_list<std::string> tags = {}) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or one of its bases");
    FieldInfo f;
    f.name = std::move(name);
    f.describe = &Codec<M>::Name;
    f.read = [member](void* self, const Json& j, LoadContext& ctx) {
      Codec<M>::Read(detail::SelfCast<T>(self)->*member, j, ctx);
    };
    f.write = [member](const void* self) { return Codec<M>::Write(detail::SelfCast<T>(self)->*member); };
    // Left empty for types that hold no references; RemapFields tests for that and skips the
    // field.
    if (Codec<M>::HasRefs()) {
      f.remap = [member](void* self, const RemapFn& fn) { Codec<M>::Remap(detail::SelfCast<T>(self)->*member, fn); };
    }
    // Gives numeric fields a common float view, bool included. Setting 2.9 on an int field stores
    // 2, while 0.5 on a bool stores true. Enums are not arithmetic and get no such access.
    if constexpr (std::is_arithmetic_v<M>) {
      f.getNumber = [member](const void* self) { return static_cast<float>(detail::SelfCast<T>(self)->*member); };
      f.setNumber = [member](void* self, float v) {
        if constexpr (std::is_same_v<M, bool>) {
          detail::SelfCast<T>(self)->*member = v != 0.0f;
        } else {
          detail::SelfCast<T>(self)->*member = static_cast<M>(v);
        }
      };
    }
    f.tags.assign(tags.begin(), tags.end());
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // The wrapper drops the method's return value, so R can be anything.
  template <class C, class R, class... A>
  TypeBuilder& Method(std::string name, R (C::*fn)(A...)) {
    return AddMethod<C, A...>(std::move(name), [fn](T& self, auto&&... args) { (self.*fn)(args...); });
  }
  // A pointer to a const method is a type of its own, which the overload above does not match.
  template <class C, class R, class... A>
  TypeBuilder& Method(std::string name, R (C::*fn)(A...) const) {
    return AddMethod<C, A...>(std::move(name), [fn](T& self, auto&&... args) { (self.*fn)(args...); });
  }

  // For a type whose fields depend on one of them: `read` fills the whole
  // object (leaving the keys `reserved` says are not its own), `write` dumps it.
  TypeBuilder& ReadsItself(void (*read)(T&, const Json&, LoadContext&, const std::function<bool(std::string_view)>&),
                           Json (*write)(const T&)) {
    // ReadFields and WriteFields try these hooks first and then ignore the declared fields.
    // RemapFields still walks the fields, so references need a Field entry even here.
    info_.readFields = [read](void* self, const Json& j, LoadContext& ctx,
                              const std::function<bool(std::string_view)>& reserved) {
      read(*detail::SelfCast<T>(self), j, ctx, reserved);
    };
    info_.writeFields = [write](const void* self) { return write(*detail::SelfCast<T>(self)); };
    return *this;
  }
  // Event wiring: created before every other component of a scene or copy.
  TypeBuilder& WiresEarly() {
    info_.wiresEarly = true;
    return *this;
  }

 private:
  // C and A are given explicitly and Call is deduced from the lambda. The static_cast to T in each
  // closure is unchecked: the caller must pass a component that really is a T.
  template <class C, class... A, class Call>
  TypeBuilder& AddMethod(std::string name, Call call) {
    static_assert(std::is_base_of_v<C, T>);
    static_assert(sizeof...(A) <= 1, "data can call methods with at most one argument");
    MethodInfo m;
    m.name = std::move(name);
    if constexpr (sizeof...(A) == 0) {
      m.arg = ArgKind::None;
      m.call = [call](Component& c, const Payload&, const Value&) { call(static_cast<T&>(c)); };
    } else {
      using Arg = std::tuple_element_t<0, std::tuple<A...>>;
      m.arg = detail::ArgKindOf<Arg>();
      // A Payload method gets what the event carries at call time. It has no constant, so
      // describeArg, readConstant and writeConstant stay unset.
      if constexpr (std::is_same_v<detail::Bare<Arg>, Payload>) {
        m.call = [call](Component& c, const Payload& p, const Value&) { call(static_cast<T&>(c), p); };
      } else {
        m.describeArg = &Codec<detail::Bare<Arg>>::Name;
        m.call = [call](Component& c, const Payload&, const Value& k) {
          call(static_cast<T&>(c), detail::Unbox<Arg>(k));
        };
        m.readConstant = &detail::ReadConstant<Arg>;
        m.writeConstant = &detail::WriteConstant<Arg>;
      }
    }
    info_.methods.push_back(std::move(m));
    return *this;
  }

  TypeInfo& info_;
};

// Asks for a Reflect that takes this very TypeBuilder<T>. One inherited from a base and written
// for TypeBuilder<Base> does not match, so it is not run again for the derived type.
template <class T>
concept ReflectsItself = requires(TypeBuilder<T>& b) {
  T::Reflect(b);
};

template <class T>
TypeInfo& Registry::Of() {
  // Not a guarded static: declaring a type may ask for the type itself (a
  // field holding a handle to its own kind), which must see the info made so far.
  static TypeInfo* cached = nullptr;
  if (cached != nullptr) return *cached;
  bool created = false;
  TypeInfo& info = Slot(typeid(T), created);
  cached = &info;
  // An entry that already exists is returned as it is; a second run of Reflect would append its
  // fields and methods again.
  if (!created) return info;
  info.name = detail::ReadableTypeName(typeid(T));
  info.kind = detail::KindOf<T>();
  if constexpr (std::is_base_of_v<Component, T>) {
    // Types that are abstract or lack a default constructor keep an empty factory, so test it
    // before calling.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info.createComponent = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
      info.cloneComponent = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      };
    }
  } else if constexpr (std::is_base_of_v<DataAsset, T>) {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info.createAsset = []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
    }
  }
  // A type without Reflect still gets a record with a readable name and a kind, which is enough
  // for codecs to name it in error messages.
  if constexpr (ReflectsItself<T>) {
    TypeBuilder<T> builder(info);
    T::Reflect(builder);
  }
  return info;
}

template <class T>
TypeInfo& Registry::Add() {
  static_assert(ReflectsItself<T>,
                "a registered type declares static void Reflect(TypeBuilder<T>& b) { b.Name(...); }");
  TypeInfo& info = Of<T>();
  // Of has run Reflect by now, so `named` is still false only if Reflect did not call Name.
  // Indexing comes last, when the name is settled.
  if (!info.named) Unnamed(info);
  info.registered = true;
  Index(&info);
  return info;
}

}  // namespace tt
