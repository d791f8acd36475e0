#pragma once
#include <functional>
#include <initializer_list>
#include <string_view>

#include "engine/reflect/json_fwd.h"
#include "engine/reflect/type_info.h"

namespace tt {

// Fills the fields of `self` from a JSON object. Keys that are not fields of
// the type (nor in `reserved`) are errors; absent fields keep their defaults.
void ReadFields(const TypeInfo& info, void* self, const Json& j, LoadContext& ctx,
                std::initializer_list<std::string_view> reserved = {});
// The same, with the keys to leave alone told by `reserved`.
void ReadFieldsExcept(const TypeInfo& info, void* self, const Json& j, LoadContext& ctx,
                      const std::function<bool(std::string_view)>& reserved);
Json WriteFields(const TypeInfo& info, const void* self);
void WriteFieldsInto(const TypeInfo& info, const void* self, Json& out);
void RemapFields(const TypeInfo& info, void* self, const RemapFn& remap);

}  // namespace tt
