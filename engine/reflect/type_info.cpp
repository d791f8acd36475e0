/*
 * Holds the registry of reflected types and the lookups made on their fields and methods. Make
 * creates one TypeInfo per C++ type, the first time it is asked for, and keeps it in byType;
 * Declare then makes it findable by its data name through byName. Lookups by name go from the type
 * up through its bases, so a derived field hides a base one of the same name, while ForEachField
 * visits base fields first.
 */
#include "engine/reflect/type_info.h"

#include <cctype>

#include <map>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "engine/reflect/json.h"

namespace tt {

Json FieldInfo::Write(const void* self) const {
  Json out;
  ops->write(At(self), out);
  return out;
}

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

bool TypeInfo::IsA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base)
    if (t == other) return true;
  return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
  if (base != nullptr) base->ForEachField(fn);
  for (const FieldInfo& f : fields) fn(f);
}

// Overloads and base methods of the same name are all kept, nearest type first.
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
      if (f.HoldsRefs()) return true;
  return false;
}

namespace {
struct Tables {
  // Held by pointer so that each TypeInfo keeps its address as the map grows; the cached pointers,
  // base links and byName entries rely on it.
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
  // The transparent comparison lets Find look up a string_view without building a string.
  std::map<std::string, TypeInfo*, std::less<>> byName;
};
Tables& tables() {
  static Tables t;
  return t;
}
}  // namespace

// The class's own name out of its mangled one ("N2tt5RangeE" reads as
// "Range"), for types no data names: only error messages show it, and the
// demangler would cost the page more than all the names it could print.
std::string ReadableTypeName(const std::type_info& type) {
  std::string_view m = type.name();
  std::string_view last;
  size_t i = m.empty() || m[0] != 'N' ? 0 : 1;
  while (i < m.size() && std::isdigit(static_cast<unsigned char>(m[i]))) {
    size_t length = 0;
    while (i < m.size() && std::isdigit(static_cast<unsigned char>(m[i]))) length = length * 10 + size_t(m[i++] - '0');
    // A length longer than the text left can't be a name, so the last whole one found stands.
    if (length > m.size() - i) break;
    last = m.substr(i, length);
    i += length;
  }
  // A name with no leading length, such as "i" for int, is returned whole.
  return last.empty() ? std::string(m) : std::string(last);
}

TypeInfo& Registry::Make(const std::type_info& key, TypeInfo*& cached, const TypeSetup& setup) {
  auto& t = tables();
  auto it = t.byType.find(key);
  if (it != t.byType.end()) return *(cached = it->second.get());
  auto owned = std::make_unique<TypeInfo>();
  TypeInfo& info = *owned;
  // Taken before the insertion, so indices run 0, 1, 2 in order of creation.
  info.index = static_cast<uint32_t>(t.byType.size());
  info.cppType = &key;
  t.byType.emplace(key, std::move(owned));
  // Set before reflect runs: a type whose Reflect asks for itself, through a handle to its own
  // kind, gets this half-filled info instead of starting again.
  cached = &info;
  info.name = ReadableTypeName(key);
  info.kind = setup.kind;
  info.createComponent = setup.createComponent;
  info.cloneComponent = setup.cloneComponent;
  info.createAsset = setup.createAsset;
  if (setup.reflect != nullptr) setup.reflect(info);
  return info;
}

TypeInfo& Registry::Declare(TypeInfo& info) {
  if (!info.named)
    throw std::logic_error(info.name + "::Reflect gives no data name: start it with b.Name(\"" + info.name + "\")");
  info.registered = true;
  // Declaring the same type twice is accepted, since the entry already holds the same pointer; a
  // different type under that name throws.
  auto [it, added] = tables().byName.emplace(info.name, &info);
  if (!added && it->second != &info) throw std::logic_error("two types registered as " + info.name);
  return info;
}

const TypeInfo* Registry::Find(std::string_view name) {
  auto& t = tables();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() {
  std::vector<const TypeInfo*> out;
  // The map is sorted, so the types come out in name order.
  for (auto& [name, info] : tables().byName) out.push_back(info);
  return out;
}

}  // namespace tt
