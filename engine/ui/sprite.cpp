/*
 * Reads a sprite from either a bare shape name or a record, and writes it as a record. A sprite
 * read from "Play" is thus saved with all three fields, which Read takes back.
 */
#include "engine/ui/sprite.h"

#include "engine/reflect/json.h"

namespace tt {

void Codec<Sprite>::Read(Sprite& out, const Json& j, LoadContext& ctx) {
  // Fields absent from the JSON end at their defaults, not at what the caller had.
  out = Sprite{};
  if (j.is_string()) {
    Codec<SpriteShape>::Read(out.shape, j, ctx);
    return;
  }
  if (!j.is_object()) ctx.Fail(Name(), j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto scope = ctx.Enter(it.key());
    if (it.key() == "shape") {
      Codec<SpriteShape>::Read(out.shape, it.value(), ctx);
    } else if (it.key() == "cornerRadius") {
      Codec<float>::Read(out.cornerRadius, it.value(), ctx);
    } else if (it.key() == "softness") {
      Codec<float>::Read(out.softness, it.value(), ctx);
      // Written as a negation so that NaN fails too.
      if (!(out.softness >= 0.0f)) ctx.Fail("a softness of 0 or more", it.value());
    } else {
      ctx.Fail("a sprite field (shape, cornerRadius, softness)", "the unknown field \"" + it.key() + "\"");
    }
  }
}

void Codec<Sprite>::Write(const Sprite& s, Json& out) {
  out = Json{{"shape", std::string(EnumName(s.shape))}, {"cornerRadius", s.cornerRadius}, {"softness", s.softness}};
}

}  // namespace tt
