#pragma once
// Where sound goes out. The game talks to this interface only; the desktop
// build gives it OpenAL, headless runs and tests a silent twin that records.

#include "engine/audio/synth.h"

namespace tt {

using ClipId = int;
using VoiceId = int;
inline constexpr int kNoAudioId = -1;

// A voice is one source playing one clip at a time. Ids the device never
// handed out, or has destroyed, are ignored: a stale id must not crash a
// game whose sound is a nicety. Volume is a gain (1 = as rendered), pitch a
// playback-rate factor (2 = an octave up and half as long).
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Copies the samples; returns kNoAudioId when the device refuses.
  virtual ClipId CreateClip(const ClipData& clip) = 0;
  // False for a device that never makes a sound: its clips are given no
  // samples, so nothing is synthesised for it.
  virtual bool WantsSamples() const { return true; }
  // kNoAudioId when the device has no more sources.
  virtual VoiceId CreateVoice() = 0;
  virtual void DestroyVoice(VoiceId voice) = 0;

  // Restarts the voice from the clip's beginning.
  virtual void Play(VoiceId voice, ClipId clip, float volume, float pitch, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;

  // Once a frame, with real (unscaled) time: a paused game still finishes
  // its sounds.
  virtual void Update(float unscaledDeltaSeconds) = 0;
};

}  // namespace tt
