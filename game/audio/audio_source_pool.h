#pragma once
// The one-shot sources. A source is free while it is not playing; the pool
// grows, when allowed, only once every source is busy.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/reflect/reflect.h"

namespace tt {

struct AudioSourcePool {
  bool canGrow = false;
  int size = 0;
  std::vector<Handle<AudioSource>> pooledSources;

  // Starts over with `size` new sources.
  void Init();
  // The first source not playing; a new one when all are busy and canGrow
  // is set; otherwise null.
  AudioSource* GetSource();
  std::vector<Handle<AudioSource>>& GetList() { return pooledSources; }

  static void Reflect(TypeBuilder<AudioSourcePool>& b);

 private:
  // An object "source-oneShot-<sources held so far>" of the running scene.
  AudioSource* CreateSource();
};

}  // namespace tt
