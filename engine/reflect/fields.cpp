/*
 * Moves a whole object between memory and JSON by walking the fields its TypeInfo lists, base
 * types included. Reading goes key by key through the document and looks each one up, while
 * writing and remapping go field by field through the type. A type with its own reader or writer
 * takes over that direction entirely.
 */
#include "engine/reflect/fields.h"

#include "engine/reflect/json.h"
#include "engine/reflect/load_context.h"

namespace tt {

void ReadFields(const TypeInfo& info, void* self, const Json& j, LoadContext& ctx,
                std::initializer_list<std::string_view> reserved) {
  ReadFieldsExcept(info, self, j, ctx, [reserved](std::string_view key) {
    for (std::string_view r : reserved)
      if (r == key) return true;
    return false;
  });
}

void ReadFieldsExcept(const TypeInfo& info, void* self, const Json& j, LoadContext& ctx,
                      const std::function<bool(std::string_view)>& reserved) {
  if (!j.is_object()) ctx.Fail("an object of type " + info.name, j);
  if (info.readFields) {
    info.readFields(info, self, j, ctx, reserved);
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (reserved(key)) continue;
    const FieldInfo* field = info.FindField(key);
    // Entered before the null check, so the error for an unknown field points at the key itself.
    auto scope = ctx.Enter(key);
    if (field == nullptr) ctx.Fail("a field of " + info.name, "the unknown field \"" + key + "\"");
    field->Read(self, it.value(), ctx);
  }
}

Json WriteFields(const TypeInfo& info, const void* self) {
  Json out;
  WriteFieldsInto(info, self, out);
  return out;
}

void WriteFieldsInto(const TypeInfo& info, const void* self, Json& out) {
  if (info.writeFields) {
    out = info.writeFields(info, self);
    return;
  }
  out = Json::object();
  // Base fields come first, and the ordered JSON keeps that order in the dump.
  info.ForEachField([&](const FieldInfo& f) { f.ops->write(f.At(self), out[f.name]); });
}

void RemapFields(const TypeInfo& info, void* self, const RemapFn& remap) {
  info.ForEachField([&](const FieldInfo& f) {
    if (f.HoldsRefs()) f.Remap(self, remap);
  });
}

}  // namespace tt
