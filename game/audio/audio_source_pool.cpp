/*
 * Makes a set of audio sources up front and lends out the first idle one on request.
 */
#include "game/audio/audio_source_pool.h"

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/reflect/builder.h"

namespace tt {

void AudioSourcePool::Reflect(TypeBuilder<AudioSourcePool>& b) {
  b.Name("AudioSourcePool");
  b.Field("canGrow", &AudioSourcePool::canGrow).Field("size", &AudioSourcePool::size);
}

void AudioSourcePool::Init() {
  pooledSources.clear();
  // A negative size would turn into a huge unsigned count here; the loop below simply makes
  // nothing for it.
  pooledSources.reserve(size > 0 ? size : 0);
  for (int i = 0; i < size; ++i) pooledSources.emplace_back(CreateSource());
}

AudioSource* AudioSourcePool::GetSource() {
  for (Handle<AudioSource>& h : pooledSources)
    if (AudioSource* s = h.get(); s != nullptr && !s->isPlaying()) return s;
  if (!canGrow) return nullptr;
  AudioSource* added = CreateSource();
  pooledSources.emplace_back(added);
  return added;
}

AudioSource* AudioSourcePool::CreateSource() {
  // Numbered by the count before the new source is added: a pool of 3 has 0 to 2, and the first
  // grown one is 3.
  GameObject* o = SceneManager::Active().CreateObject("source-oneShot-" + std::to_string(pooledSources.size()));
  AudioSource* s = o->AddComponent<AudioSource>();
  s->playOnAwake = false;
  return s;
}

}  // namespace tt
