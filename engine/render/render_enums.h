#pragma once
// Data names of the render device's enumerations, so materials and
// particle systems can write "Unlit", "Additive" or "Round".
#include "engine/reflect/enum_names.h"
#include "engine/render/render_device.h"

TT_ENUM_NAMES(tt::ShaderKind, "Lit", "Unlit")
TT_ENUM_NAMES(tt::BlendMode, "Alpha", "Additive")
TT_ENUM_NAMES(tt::ParticleShape, "SoftDot", "Round", "Square")
