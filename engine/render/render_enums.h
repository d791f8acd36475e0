#pragma once
// Data names of the render device's enumerations, so materials and
// particle systems can write "Unlit", "Additive" or "Round", and UI sprites
// "Play" or "Ring".
#include "engine/reflect/enum_names.h"
#include "engine/render/render_device.h"

TT_ENUM_NAMES(tt::ShaderKind, "Lit", "Unlit")
TT_ENUM_NAMES(tt::BlendMode, "Alpha", "Additive")
TT_ENUM_NAMES(tt::ParticleShape, "SoftDot", "Round", "Square")
TT_ENUM_NAMES(tt::SpriteShape, "RoundedRect", "Circle", "Coin", "Play", "Pause", "Star", "Heart", "Lock", "Gear",
              "SoundOn", "SoundOff", "Blade", "Ring", "Chest", "Restart", "Gift", "Wheel", "ShopBag",
              "Snowflake", "DoubleBlade")
