/*
 * Plays a clip through a device voice that is remade whenever the device generation changes. Play
 * sends the settings at once, and LateUpdate later sends only those that differ from the last
 * sent, and moves time along.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"

namespace tt {

// The voice and sent values keep their defaults, so destroying one source leaves the other's voice
// alone.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

void AudioSource::Reflect(TypeBuilder<AudioSource>& b) {
  b.Name("AudioSource");
  b.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

void AudioSource::Awake() { Voice(); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (HasVoice()) Audio::Device().DestroyVoice(voice_);
  voice_ = kNoAudioId;
}

// After a device change the old id could match another source's voice, so the generation must
// match too.
bool AudioSource::HasVoice() const { return voice_ != kNoAudioId && generation_ == Audio::DeviceGeneration(); }

// A refused voice leaves HasVoice false, so the next call asks again.
VoiceId AudioSource::Voice() {
  if (!HasVoice()) {
    voice_ = Audio::Device().CreateVoice();
    generation_ = Audio::DeviceGeneration();
  }
  return voice_;
}

void AudioSource::Play() {
  if (clip == nullptr || !isActiveAndEnabled()) return;
  sentVolume_ = volume * Audio::Volume();
  Audio::Device().Play(Voice(), Audio::Ready(*clip), sentVolume_, pitch, loop);
  sentPitch_ = pitch;
  sentLoop_ = loop;
  time = 0.0f;
}

void AudioSource::Stop() {
  if (HasVoice()) Audio::Device().Stop(voice_);
  time = 0.0f;
}

bool AudioSource::isPlaying() const { return HasVoice() && Audio::Device().IsPlaying(voice_); }

void AudioSource::LateUpdate() {
  if (!isPlaying()) {
    time = 0.0f;
    return;
  }
  AudioDevice& device = Audio::Device();
  // With volume 0.5 and Audio::Volume 0.8 the gain is 0.4.
  if (const float gain = volume * Audio::Volume(); gain != sentVolume_) device.SetVolume(voice_, sentVolume_ = gain);
  if (pitch != sentPitch_) device.SetPitch(voice_, sentPitch_ = pitch);
  if (loop != sentLoop_) device.SetLoop(voice_, sentLoop_ = loop);
  // Real time, like the device: a paused game still hears its sounds end.
  time += Time::UnscaledDeltaTime() * pitch;
  const float length = clip ? clip->length : 0.0f;
  // In a 2 s clip, time 2.5 wraps to 0.5 when looping; otherwise it holds at 2 until the device
  // stops.
  if (length > 0.0f && time >= length) time = loop ? std::fmod(time, length) : length;
}

}  // namespace tt
