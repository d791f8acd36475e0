#pragma once
// What a class header needs to declare its type to data: TypeBuilder<T> by
// its members, and Registry::Of<T>. The builder's members that read and
// write values are defined in engine/reflect/builder.h, which only the file
// holding a type's Reflect body includes; headers stay free of JSON.
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/reflect/type_info.h"

namespace tt {

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // The name data files use for T; every registered type gives one, first.
  TypeBuilder& Name(std::string name) {
    info_.name = std::move(name);
    info_.named = true;
    return *this;
  }

  // The nearest declared base whose fields and methods T inherits.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = &Registry::Of<B>();
    return *this;
  }

  template <class C, class M>
  TypeBuilder& Field(std::string name, M C::*member, std::initializer_list<std::string> tags = {});

  template <class C, class R, class... A>
  TypeBuilder& Method(std::string name, R (C::*fn)(A...));
  template <class C, class R, class... A>
  TypeBuilder& Method(std::string name, R (C::*fn)(A...) const);

  // For a type whose fields depend on one of them: `read` fills the whole
  // object (leaving the keys `reserved` says are not its own), `write` dumps it.
  TypeBuilder& ReadsItself(void (*read)(T&, const Json&, LoadContext&, const ReservedFn&), Json (*write)(const T&));

  // Event wiring: created before every other component of a scene or copy.
  TypeBuilder& WiresEarly() {
    info_.wiresEarly = true;
    return *this;
  }

 private:
  template <class C, class F, class... A>
  TypeBuilder& AddMethod(std::string name, F fn);

  TypeInfo& info_;
};

template <class T>
concept ReflectsItself = requires(TypeBuilder<T>& b) {
  T::Reflect(b);
};

namespace detail {

template <class T>
constexpr TypeKind KindOf() {
  if constexpr (std::is_base_of_v<Component, T>) return TypeKind::Component;
  if constexpr (std::is_base_of_v<DataAsset, T>) return TypeKind::Asset;
  return TypeKind::Record;
}

template <class T>
void ReflectInto(TypeInfo& info) {
  TypeBuilder<T> builder(info);
  T::Reflect(builder);
}

template <class T>
TypeSetup SetupOf() {
  TypeSetup s;
  s.kind = KindOf<T>();
  if constexpr (std::is_base_of_v<Component, T>) {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      s.createComponent = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
      s.cloneComponent = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      };
    }
  } else if constexpr (std::is_base_of_v<DataAsset, T>) {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      s.createAsset = []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
    }
  }
  if constexpr (ReflectsItself<T>) s.reflect = &ReflectInto<T>;
  return s;
}

}  // namespace detail

template <class T>
TypeInfo& Registry::Of() {
  // Not a guarded static: declaring a type may ask for the type itself (a
  // field holding a handle to its own kind), which must see the info made so far.
  static TypeInfo* cached = nullptr;
  if (cached != nullptr) return *cached;
  return Make(typeid(T), cached, detail::SetupOf<T>());
}

template <class T>
TypeInfo& Registry::Add() {
  static_assert(ReflectsItself<T>,
                "a registered type declares static void Reflect(TypeBuilder<T>& b) { b.Name(...); }");
  return Declare(Of<T>());
}

}  // namespace tt
