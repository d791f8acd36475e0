#pragma once
// A sprite names one of the procedural shapes the UI draws (the render
// device's own shapes); there are no bitmap images. Authored either as a shape
// name ("Play") or as a record ({"shape": "RoundedRect", "cornerRadius": 24,
// "softness": 30}).
#include "engine/reflect/codec.h"
#include "engine/render/render_enums.h"

namespace tt {

struct Sprite {
  SpriteShape shape = SpriteShape::RoundedRect;
  // In canvas units; for a Ring, the width of its line.
  float cornerRadius = 0.0f;
  // Canvas units over which the edge fades out: soft shadows and glows.
  float softness = 0.0f;

  bool operator==(const Sprite&) const = default;
};

template <>
struct Codec<Sprite> {
  static std::string Name() { return "a sprite (a shape name or {\"shape\", \"cornerRadius\", \"softness\"})"; }
  static void Read(Sprite& out, const Json& j, LoadContext& ctx);
  static void Write(const Sprite& s, Json& out);
  static bool HasRefs() { return false; }
  static void Remap(Sprite&, const RemapFn&) {}
};

}  // namespace tt
