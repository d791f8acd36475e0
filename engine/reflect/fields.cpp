#include "engine/reflect/fields.h"

#include "engine/reflect/load_context.h"

namespace tt {

void ReadFields(const TypeInfo& info, void* self, const Json& j, LoadContext& ctx,
                std::initializer_list<std::string_view> reserved) {
  if (!j.is_object()) ctx.Fail("an object of type " + info.name, j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    bool isReserved = false;
    for (std::string_view r : reserved) isReserved = isReserved || r == key;
    if (isReserved) continue;
    const FieldInfo* field = info.FindField(key);
    auto scope = ctx.Enter(key);
    if (field == nullptr) ctx.Fail("a field of " + info.name, "the unknown field \"" + key + "\"");
    field->read(self, it.value(), ctx);
  }
}

Json WriteFields(const TypeInfo& info, const void* self) {
  Json out = Json::object();
  info.ForEachField([&](const FieldInfo& f) { out[f.name] = f.write(self); });
  return out;
}

void RemapFields(const TypeInfo& info, void* self, const RemapFn& remap) {
  info.ForEachField([&](const FieldInfo& f) {
    if (f.remap) f.remap(self, remap);
  });
}

}  // namespace tt
