#pragma once
// The one description of a type that the scene loader, prefab copies, event
// wiring, button bindings, delayed calls by name, automation dumps and the
// debug panel all read. A type is declared once, next to its class, in a
// static Reflect(TypeBuilder<T>&) function.
//
// The description is data: a field is its name, where it sits in the object
// and a pointer to the one table of functions that every field of its C++
// type shares; a method is its member function pointer and the one caller of
// its signature. Nothing is made per field but the entry itself.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/reflect/json_fwd.h"
#include "engine/reflect/value.h"

namespace tt {

class Component;
class DataAsset;
class LoadContext;
class Tracked;

using RemapFn = std::function<Tracked*(Tracked*)>;
// Keys of an object that a type reading itself leaves to its caller.
using ReservedFn = std::function<bool(std::string_view)>;

enum class TypeKind { Component, Asset, Record };

// What all fields of one C++ type share; `member` points at the field itself.
struct FieldOps {
  std::string (*describe)();
  void (*read)(void* member, const Json&, LoadContext&);
  void (*write)(const void* member, Json& out);
  bool (*holdsRefs)();
  void (*remap)(void* member, const RemapFn&);
  // Plain numbers and flags, for the debug panel and animations; null else.
  float (*getNumber)(const void* member);
  void (*setNumber)(void* member, float);
};

struct FieldInfo {
  std::string name;
  const FieldOps* ops = nullptr;
  // `self` (the Component* of a component, the DataAsset* of an asset, the
  // record itself) to the object of the declaring type; one per type.
  void* (*object)(void* self) = nullptr;
  std::ptrdiff_t offset = 0;  // of the member in that object
  std::vector<std::string> tags;

  void* At(void* self) const { return static_cast<char*>(object(self)) + offset; }
  const void* At(const void* self) const { return At(const_cast<void*>(self)); }

  void Read(void* self, const Json& j, LoadContext& ctx) const { ops->read(At(self), j, ctx); }
  Json Write(const void* self) const;
  bool HoldsRefs() const { return ops->holdsRefs(); }
  void Remap(void* self, const RemapFn& fn) const { ops->remap(At(self), fn); }
  bool IsNumber() const { return ops->setNumber != nullptr; }
  float GetNumber(const void* self) const { return ops->getNumber(At(self)); }
  void SetNumber(void* self, float v) const { ops->setNumber(At(self), v); }

  bool HasTag(std::string_view tag) const;
  std::string TypeName() const { return ops ? ops->describe() : std::string(); }
};

// How a data-bound method takes its argument.
enum class ArgKind { None, Payload, Bool, Int, Float, Text, Reference, Asset };
const char* ArgKindName(ArgKind kind);

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::string (*describeArg)() = nullptr;  // the constant's type, for messages
  std::string ArgTypeName() const { return describeArg ? describeArg() : std::string(); }
  // The member function pointer, kept as bytes; `invoke`, one per signature,
  // knows its type.
  alignas(std::max_align_t) unsigned char function[2 * sizeof(void*)] = {};
  void (*invoke)(const MethodInfo&, Component&, const Payload&, const Value& constant) = nullptr;
  // Reads the stored constant of a binding into `out` (may defer references).
  void (*readConstant)(Value& out, const Json&, LoadContext&) = nullptr;
  void (*writeConstant)(const Value&, Json& out) = nullptr;

  void Call(Component& c, const Payload& data, const Value& constant) const { invoke(*this, c, data, constant); }
};

class TypeInfo {
 public:
  std::string name;
  TypeKind kind = TypeKind::Record;
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;    // this type's own, in declaration order
  std::vector<MethodInfo> methods;  // this type's own
  std::unique_ptr<Component> (*createComponent)() = nullptr;
  std::unique_ptr<Component> (*cloneComponent)(const Component&) = nullptr;
  std::unique_ptr<DataAsset> (*createAsset)() = nullptr;
  // A type whose other fields depend on one of them (a mesh and its kind)
  // reads and writes its fields itself; null for the rest. `readItself` and
  // `writeItself` are its own typed functions, which these two call.
  void (*readFields)(const TypeInfo&, void* self, const Json&, LoadContext&, const ReservedFn& reserved) = nullptr;
  Json (*writeFields)(const TypeInfo&, const void* self) = nullptr;
  void (*readItself)() = nullptr;
  void (*writeItself)() = nullptr;
  // Event wiring runs before any other component's creation step.
  bool wiresEarly = false;
  bool named = false;       // its Reflect gave the data name
  bool registered = false;  // declared through Registry::Add, not only seen
  // Dense, from 0 in the order types are first seen: tables by type index
  // (component casts) read an array rather than hash a name.
  uint32_t index = 0;
  const std::type_info* cppType = nullptr;

  bool IsA(const TypeInfo* other) const;
  // Searches this type, then its bases.
  const FieldInfo* FindField(std::string_view fieldName) const;
  // Base fields first, as a reader of the data expects.
  void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
  // Every method of that name on this type and its bases, most derived first.
  std::vector<const MethodInfo*> FindMethods(std::string_view methodName) const;
  // The most derived method of that name taking that argument, or null; it
  // allocates nothing, for lookups on the frame path (delayed calls).
  const MethodInfo* FindMethod(std::string_view methodName, ArgKind arg) const;
  bool HasRefs() const;
};

// What Registry::Of knows of a type before its Reflect runs.
struct TypeSetup {
  TypeKind kind = TypeKind::Record;
  std::unique_ptr<Component> (*createComponent)() = nullptr;
  std::unique_ptr<Component> (*cloneComponent)(const Component&) = nullptr;
  std::unique_ptr<DataAsset> (*createAsset)() = nullptr;
  void (*reflect)(TypeInfo&) = nullptr;
};

class Registry {
 public:
  // The info of T, created on first use (a type that was never declared still
  // gets a name and a factory, so tests may use small ad-hoc components).
  // Defined in engine/reflect/reflect.h.
  template <class T>
  static TypeInfo& Of();

  // Declares T to data files under the name its Reflect gives (b.Name).
  // Order does not matter: fields and bases name their types when asked.
  template <class T>
  static TypeInfo& Add();
  // The old form that named the type here: the name now lives in Reflect.
  template <class T, class S>
  static TypeInfo& Add(S&&) {
    static_assert(
        sizeof(S) == 0,
        "Registry::Add<T>(\"Name\") is gone: write b.Name(\"Name\") first in T::Reflect and call Registry::Add<T>()");
    return Of<T>();
  }

  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();

 private:
  // Out of line, so that a type's first use is a short call, not its whole
  // set-up inlined into each caller.
  static TypeInfo& Make(const std::type_info& key, TypeInfo*& cached, const TypeSetup& setup);
  static TypeInfo& Declare(TypeInfo& info);
};

}  // namespace tt
