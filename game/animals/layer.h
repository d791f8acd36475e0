#pragma once
// The kind of an animal template, as the difficulty presets draw it: the
// layer number a preset yields is read as a kind.
#include "engine/reflect/enum_names.h"

namespace tt {

enum class Layer : int { None = 0, Single = 1, Double = 2, Triple = 3 };

}  // namespace tt

TT_ENUM_NAMES(tt::Layer, "None", "Single", "Double", "Triple");
