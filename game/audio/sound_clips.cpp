/*
 * Gives looping clips a source made on demand, and steps rhythmic clips forward on each hit, with
 * a per-frame timer that sends them back after a pause.
 */
#include "game/audio/sound_clips.h"

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"

namespace tt {

void Clip::Reflect(TypeBuilder<Clip>& b) {
  b.Name("Clip");
  b.Field("type", &Clip::type).Field("clip", &Clip::clip);
}

void LoopableClip::Reflect(TypeBuilder<LoopableClip>& b) {
  b.Name("LoopableClip");
  b.Base<Clip>();
}

void RhythmicClip::Reflect(TypeBuilder<RhythmicClip>& b) {
  b.Name("RhythmicClip");
  b.Base<Clip>().Field("coolDownTime", &RhythmicClip::coolDownTime).Field("rhythm", &RhythmicClip::rhythm);
}

AudioSource* LoopableClip::Source() {
  // A handle that no longer resolves leads to a new source, so callers get a usable pointer either
  // way.
  if (AudioSource* s = source.get()) return s;
  GameObject* o = SceneManager::Active().CreateObject("source-loopable-" + std::string(EnumName(type)));
  AudioSource* s = o->AddComponent<AudioSource>();
  s->clip = clip;
  s->loop = true;
  s->playOnAwake = false;
  source = Handle<AudioSource>(s);
  return s;
}

void LoopableClip::Play(float volume) {
  AudioSource* s = Source();
  s->pitch = 1.0f;
  s->volume = volume;
  s->Play();
}

void LoopableClip::Stop() {
  AudioSource* s = Source();
  if (s->isPlaying()) s->Stop();
}

void RhythmicClip::UpdateCurrentRhythmTimer() {
  timeElapsed += Time::DeltaTime();
  // The time is not cleared here, so the index is held at 0 until the next hit.
  if (timeElapsed >= coolDownTime) index = 0;
}

AudioClip* RhythmicClip::GetNextClip() {
  if (rhythm.empty()) return nullptr;
  ++index;
  timeElapsed = 0.0f;
  // After a reset, a rhythm of 4 clips plays positions 1, 2, 3, 3; a single clip stays on 0.
  if (index >= static_cast<int>(rhythm.size())) index = static_cast<int>(rhythm.size()) - 1;
  return rhythm[index];
}

}  // namespace tt
