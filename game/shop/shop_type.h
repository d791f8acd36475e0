#pragma once
// The shop's tabs. Skins are items too, but they live in the skin shop.
#include <cstdint>

#include "engine/reflect/enum_names.h"

namespace tt {

enum class ShopType : int32_t { Coins = 0, Powers = 1, Skins = 2 };

}  // namespace tt

TT_ENUM_NAMES(tt::ShopType, "Coins", "Powers", "Skins")
