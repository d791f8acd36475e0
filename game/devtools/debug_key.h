#pragma once
// The tuning values a tester may override from the developer panel, and the
// tag that marks the member each one sets. A member declares its key where
// its type declares the member:
//   b.Field("incrementStep", &FeverController::incrementStep,
//           {DebugToolFieldAttribute{DebugKey::FeverIncrement}.Tag()});
// The panel saves a value under the key's name ("FeverIncrement").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/enum_names.h"

namespace tt {

enum class DebugKey : int32_t { NoObstacles = 0, FeverIncrement = 1, FeverDecrement = 2 };

}  // namespace tt

TT_ENUM_NAMES(tt::DebugKey, "NoObstacles", "FeverIncrement", "FeverDecrement")

namespace tt {

struct DebugToolFieldAttribute {
  static constexpr std::string_view kPrefix = "debug:";

  DebugKey key;

  // The registry tag: "debug:FeverIncrement".
  std::string Tag() const { return std::string(kPrefix) + std::string(EnumName(key)); }
  // The key a registry tag names; nothing for any other tag.
  static std::optional<DebugKey> Parse(std::string_view tag) {
    if (!tag.starts_with(kPrefix)) return std::nullopt;
    const int k = EnumNames<DebugKey>::Find(tag.substr(kPrefix.size()));
    if (k < 0) return std::nullopt;
    return static_cast<DebugKey>(k);
  }
};

}  // namespace tt
