#pragma once
// The one description of a type that the scene loader, prefab copies, event
// wiring, button bindings, delayed calls by name, automation dumps and the
// debug panel all read. A type is declared once, next to its class, in a
// static Reflect(TypeBuilder<T>&) function.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/reflect/json.h"
#include "engine/reflect/value.h"

namespace tt {

class Component;
class DataAsset;
class LoadContext;
class Tracked;

using RemapFn = std::function<Tracked*(Tracked*)>;

enum class TypeKind { Component, Asset, Record };

struct FieldInfo {
  std::string name;
  // Asked when needed rather than stored, so a field may name a type that is
  // registered after the one declaring it.
  std::string (*describe)() = nullptr;
  // `self` is the Component* for components, the DataAsset* for assets and
  // the record itself for records.
  std::function<void(void* self, const Json&, LoadContext&)> read;
  std::function<Json(const void* self)> write;
  std::function<void(void* self, const RemapFn&)> remap;  // empty when no reference is held
  // Plain numbers and flags, for the debug panel; empty for other types.
  std::function<float(const void* self)> getNumber;
  std::function<void(void* self, float)> setNumber;
  std::vector<std::string> tags;

  bool HasTag(std::string_view tag) const;
  std::string TypeName() const { return describe ? describe() : std::string(); }
};

// How a data-bound method takes its argument.
enum class ArgKind { None, Payload, Bool, Int, Float, Text, Reference, Asset };
const char* ArgKindName(ArgKind kind);

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::string (*describeArg)() = nullptr;  // the constant's type, for messages
  std::string ArgTypeName() const { return describeArg ? describeArg() : std::string(); }
  std::function<void(Component&, const Payload&, const Value& constant)> call;
  // Reads the stored constant of a binding into `out` (may defer references).
  std::function<void(Value& out, const Json&, LoadContext&)> readConstant;
  std::function<Json(const Value&)> writeConstant;
};

class TypeInfo {
 public:
  std::string name;
  TypeKind kind = TypeKind::Record;
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;    // this type's own, in declaration order
  std::vector<MethodInfo> methods;  // this type's own
  std::function<std::unique_ptr<Component>()> createComponent;
  std::function<std::unique_ptr<Component>(const Component&)> cloneComponent;
  std::function<std::unique_ptr<DataAsset>()> createAsset;
  // A type whose other fields depend on one of them (a mesh and its kind)
  // reads and writes its fields itself; empty for the rest.
  std::function<void(void* self, const Json&, LoadContext&, const std::function<bool(std::string_view)>& reserved)>
      readFields;
  std::function<Json(const void* self)> writeFields;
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

class Registry {
 public:
  // The info of T, created on first use (a type that was never declared still
  // gets a name and a factory, so tests may use small ad-hoc components).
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
  static void Index(TypeInfo* info);
  [[noreturn]] static void Unnamed(const TypeInfo& info);
  static TypeInfo& Slot(const std::type_info& key, bool& created);
};

}  // namespace tt
