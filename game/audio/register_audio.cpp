/*
 * Adds the audio types to the type registry; Clip comes ahead of the two entries that name it as
 * their base.
 */
#include "engine/reflect/builder.h"
#include "game/audio/audio_source_pool.h"
#include "game/audio/button_data.h"
#include "game/audio/sound_clips.h"
#include "game/audio/sound_manager.h"
#include "game/register_types.h"

namespace tt {

void RegisterGameAudioTypes() {
  Registry::Add<Clip>();
  Registry::Add<LoopableClip>();
  Registry::Add<RhythmicClip>();
  Registry::Add<ButtonData>();
  Registry::Add<AudioSourcePool>();
  Registry::Add<SoundManager>();
}

}  // namespace tt
