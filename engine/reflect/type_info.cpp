/*
 * Answers lookups on type descriptions and holds the process-wide tables they live in. Member
 * lookups walk from a type up its base chain, so a derived member is met before a base member of
 * the same name; ForEachField goes the other way. One table owns the descriptions by C++ type, the
 * other points to them by data name. Slot fills the first and Index the second, so a type that was
 * merely seen is unknown to Find and All.
 */
#include "engine/reflect/type_info.h"

#include <map>
#include <stdexcept>
#include <unordered_map>

namespace tt {

bool FieldInfo::HasTag(std::string_view tag) const {
  for (const std::string& t : tags)
    if (t == tag) return true;
  return false;
}

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Payload: return "the payload";
    case ArgKind::Bool: return "a bool";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::Text: return "a text";
    case ArgKind::Reference: return "a reference";
    case ArgKind::Asset: return "an asset";
  }
  return "?";
}

// Compares addresses, which works because Slot keeps one TypeInfo per C++ type. A type counts as
// its own kin; a null `other` gives false.
bool TypeInfo::IsA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base)
    if (t == other) return true;
  return false;
}

// The result points into a `fields` vector, so adding fields to that type afterwards may leave it
// dangling.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

// Nothing is hidden here: a field name declared on both base and derived type is visited twice.
void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
  if (base != nullptr) base->ForEachField(fn);
  for (const FieldInfo& f : fields) fn(f);
}

std::vector<const MethodInfo*> TypeInfo::FindMethods(std::string_view methodName) const {
  std::vector<const MethodInfo*> out;
  for (const TypeInfo* t = this; t != nullptr; t = t->base)
    for (const MethodInfo& m : t->methods)
      if (m.name == methodName) out.push_back(&m);
  return out;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName, ArgKind arg) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base)
    for (const MethodInfo& m : t->methods)
      if (m.name == methodName && m.arg == arg) return &m;
  return nullptr;
}

bool TypeInfo::HasRefs() const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.remap) return true;
  return false;
}

namespace {
struct Tables {
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
  std::map<std::string, TypeInfo*, std::less<>> byName;
};
Tables& tables() {
  // Built on the first call, so registration may start from another file's static initialiser.
  static Tables t;
  return t;
}
}  // namespace

TypeInfo& Registry::Slot(const std::type_info& key, bool& created) {
  auto& t = tables();
  auto it = t.byType.find(key);
  created = it == t.byType.end();
  if (!created) return *it->second;
  auto info = std::make_unique<TypeInfo>();
  // Read before the emplace below, so the first type gets 0 and the next 1, without gaps.
  info->index = static_cast<uint32_t>(t.byType.size());
  info->cppType = &key;
  // Taken before `info` is moved away. The map holds pointers, so the TypeInfo itself stays put
  // when the map rehashes, and base pointers and returned references remain valid.
  TypeInfo& ref = *info;
  t.byType.emplace(key, std::move(info));
  return ref;
}

void Registry::Index(TypeInfo* info) {
  // emplace leaves an existing entry alone, so adding the same type again passes, while a second
  // type under a taken name throws.
  auto [it, added] = tables().byName.emplace(info->name, info);
  if (!added && it->second != info) throw std::logic_error("two types registered as " + info->name);
}

void Registry::Unnamed(const TypeInfo& info) {
  throw std::logic_error(info.name + "::Reflect gives no data name: start it with b.Name(\"" + info.name + "\")");
}

const TypeInfo* Registry::Find(std::string_view name) {
  auto& t = tables();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() {
  std::vector<const TypeInfo*> out;
  // byName is a sorted map, so the list comes out in name order, whatever the order of
  // registration.
  for (auto& [name, info] : tables().byName) out.push_back(info);
  return out;
}

}  // namespace tt
