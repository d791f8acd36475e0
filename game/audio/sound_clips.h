#pragma once
// The sound manager's configured entries: a clip bound to a kind, a loop
// with a source of its own, and a rhythm that climbs with quick repeats.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/reflect.h"
#include "game/audio/sfx.h"

namespace tt {

struct Clip {
  SFX type = SFX::Click;
  AudioClip* clip = nullptr;

  static void Reflect(TypeBuilder<Clip>& b);
};

// Plays looped on a source made for it on first use.
struct LoopableClip : Clip {
  // Made on the first read, as an object "source-loopable-<kind>".
  AudioSource* Source();
  // Pitch back to 1, the given volume, and play from the start.
  void Play(float volume = 1.0f);
  void Stop();

  static void Reflect(TypeBuilder<LoopableClip>& b);

 private:
  Handle<AudioSource> source;
};

// A run of hits steps through `rhythm`; a pause of coolDownTime sends it back
// to the start. `clip` is not used: `type` is the key.
struct RhythmicClip : Clip {
  float coolDownTime = 0.5f;
  std::vector<AudioClip*> rhythm;

  bool RhythmActive() const { return timeElapsed <= coolDownTime; }
  void Reset() { index = 0; }
  // One frame of the timer, on scaled time.
  void UpdateCurrentRhythmTimer();
  // Steps first and plays after, so a fresh run starts on position 1; the
  // run then holds on the last clip.
  AudioClip* GetNextClip();

  static void Reflect(TypeBuilder<RhythmicClip>& b);

 private:
  int index = 0;
  float timeElapsed = 0.0f;
};

}  // namespace tt
