#pragma once
// The parameters a sound is synthesised from. The game ships no recorded
// audio: every clip is rendered at start from these plain values, which come
// from assets/sounds/*.json.

#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/json_fwd.h"

namespace tt {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Times in seconds, sustain as a level in [0, 1]. The whole envelope fits
// inside the layer's duration: the release ends exactly when the layer does.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
};

// rate in Hz, depth in semitones either side of the swept pitch.
struct Vibrato {
  float rate = 0.0f;
  float depth = 0.0f;
};

struct SoundLayer {
  Waveform wave = Waveform::Sine;
  // Pitch sweeps exponentially from startFrequency to endFrequency over
  // the layer's duration (Hz). Unused by noise.
  float startFrequency = 440.0f;
  float endFrequency = 440.0f;
  float startTime = 0.0f;
  float duration = 0.1f;
  Envelope envelope;
  float volume = 1.0f;
  Vibrato vibrato;  // depth 0: none
  // Low-pass cutoff in Hz, swept exponentially like the pitch; 0: none.
  // Filtered noise keeps the loudness of unfiltered noise, so a sweep
  // changes colour, not level.
  float lowPassStart = 0.0f;
  float lowPassEnd = 0.0f;
  float duty = 0.5f;  // square only: share of the period spent high
};

// A jingle: the sound's layers are played once per note, transposed by the
// note's semitone offset, each note starting stepTime after the one before.
struct Arpeggio {
  std::vector<int> semitones;
  float stepTime = 0.1f;
};

struct SoundDef {
  std::vector<SoundLayer> layers;
  float volume = 1.0f;
  Arpeggio notes;  // no semitones: a single, untransposed pass
  // A loop is rendered a little past its end and the tail is folded over
  // its start, so it repeats without a seam. Its layers should hold their
  // level to the end (no release).
  bool loop = false;
};

// Reads {"sounds": {"<id>": {...}, ...}} and appends (id, definition) pairs
// to out. On the first problem returns false with one line naming the file,
// the JSON pointer, what was expected and what was found; out is untouched.
bool ParseSoundFile(const Json& file, const std::string& fileName,
                    std::vector<std::pair<std::string, SoundDef>>& out, std::string& error);

}  // namespace tt
