/*
 * Adds AudioSource to the type Registry when RegisterAudioTypes is called.
 */
#include "engine/audio/audio_source.h"
#include "engine/reflect/builder.h"
#include "engine/register_engine_types.h"

namespace tt {

void RegisterAudioTypes() { Registry::Add<AudioSource>(); }

}  // namespace tt
