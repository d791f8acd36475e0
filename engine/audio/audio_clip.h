#pragma once
// A sound as the game refers to it: the id it has in assets/sounds/, its
// length, and the clip the device holds its samples in. Audio owns every
// clip for the process, so data and components keep plain pointers.

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_device.h"
#include "engine/reflect/codec.h"

namespace tt {

struct AudioClip {
  std::string id;
  float length = 0.0f;  // seconds
  ClipId deviceClip = kNoAudioId;
};

// Data names a clip by its id ("hit_tree"); null for none.
template <>
struct Codec<AudioClip*> {
  static std::string Name() { return "the id of a sound clip"; }
  static void Read(AudioClip*& out, const Json& j, LoadContext& ctx);
  static void Write(AudioClip* const& clip, Json& out);
  static bool HasRefs() { return false; }
  static void Remap(AudioClip*&, const RemapFn&) {}
};

}  // namespace tt
