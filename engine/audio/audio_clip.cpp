/*
 * Stores a clip pointer in JSON as the clip's id, found again through Audio, with null standing
 * for no clip.
 */
#include "engine/audio/audio_clip.h"

#include "engine/reflect/json.h"

namespace tt {

void Codec<AudioClip*>::Read(AudioClip*& out, const Json& j, LoadContext& ctx) {
  out = nullptr;
  if (j.is_null()) return;
  if (!j.is_string()) ctx.Fail(Name(), j);
  out = Audio::Clip(j.get<std::string>());
  // Sounds must be loaded first.
  if (out == nullptr) ctx.Fail(Name(), "no sound with the id \"" + j.get<std::string>() + "\"");
}

void Codec<AudioClip*>::Write(AudioClip* const& clip, Json& out) {
  if (clip == nullptr) {
    out = nullptr;
  } else {
    out = clip->id;
  }
}

}  // namespace tt
