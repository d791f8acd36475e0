#pragma once
// Renders a SoundDef to 16-bit mono samples. Load-time work: it allocates
// freely and is never called per frame.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/sound_def.h"

namespace tt {

// A rendered clip as an audio device takes it.
struct ClipData {
  std::string name;
  int sampleRate = 44100;
  std::vector<int16_t> samples;
  // For a device that plays nothing, the samples are left out and only
  // the length is given.
  float seconds = 0.0f;

  float Length() const {
    if (samples.empty()) return seconds;
    return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f;
  }
};

// Seconds from the first layer's start to the last layer's end, every note
// of the arpeggio included.
float SoundLength(const SoundDef& def);

// Deterministic: the same definition gives the same samples on every run and
// machine family (noise comes from a fixed-seed generator of our own). The
// mix is scaled down if it would overflow, never clipped, and the ends get a
// few milliseconds of fade so a hard attack does not click. A loop instead
// has its seam folded over (see SoundDef::loop).
std::vector<int16_t> Synthesize(const SoundDef& def, int sampleRate = 44100);

}  // namespace tt
