#pragma once
// How a group of animals circles the tree. The shape of a pattern (speeds,
// offsets, curves) arrives with the animals; presets already hand patterns
// out, so the asset exists first.
#include "engine/reflect/builder.h"
#include "engine/reflect/data_asset.h"

namespace tt {

class MovementPattern : public DataAsset {
 public:
  static void Reflect(TypeBuilder<MovementPattern>&) {}
};

}  // namespace tt
