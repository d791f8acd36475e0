#include "engine/audio/audio_source.h"
#include "engine/reflect/builder.h"
#include "game/audio/audio_source_pool.h"
#include "game/audio/button_data.h"
#include "game/audio/sound_clips.h"
#include "game/audio/sound_manager.h"
#include "game/register_types.h"

namespace tt {

void RegisterAudioTypes() {
  // Engine
  Registry::Add<AudioSource>("AudioSource");
  // Sound manager and its records
  Registry::Add<Clip>("Clip");
  Registry::Add<LoopableClip>("LoopableClip");
  Registry::Add<RhythmicClip>("RhythmicClip");
  Registry::Add<ButtonData>("ButtonData");
  Registry::Add<AudioSourcePool>("AudioSourcePool");
  Registry::Add<SoundManager>("SoundManager");
}

}  // namespace tt
