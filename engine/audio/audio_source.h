#pragma once
// A component that plays one clip at a time through a voice of its own. It
// behaves as a platform audio source does: a source whose object goes
// inactive (or that is disabled) stops, and cannot play until it is active
// again; play-on-awake starts it at every activation.
//
// volume, pitch and loop are plain fields: what is set during a frame
// reaches the sound at the end of that frame (and at once on Play).

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class AudioSource : public Component {
 public:
  AudioClip* clip = nullptr;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  // Seconds into the clip while playing; 0 once stopped. Writing it does
  // not seek.
  float time = 0.0f;

  AudioSource() = default;
  // A copy takes the configuration, never the voice.
  AudioSource(const AudioSource& other);

  // Restarts the clip from its beginning; nothing without a clip or while
  // the source is not active and enabled.
  void Play();
  void Stop();
  bool isPlaying() const;
  // The device voice it plays through (tests and diagnostics).
  VoiceId voice() const { return voice_; }

  static void Reflect(TypeBuilder<AudioSource>& b);

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The voice, made again when the device was replaced since.
  VoiceId Voice();
  bool HasVoice() const;

  VoiceId voice_ = kNoAudioId;
  uint32_t generation_ = 0;
  // What the device was last told, so a frame changes only what changed.
  float sentVolume_ = 1.0f;
  float sentPitch_ = 1.0f;
  bool sentLoop_ = false;
};

}  // namespace tt
