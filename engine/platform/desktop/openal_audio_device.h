#pragma once
// The desktop sound card through OpenAL: one buffer per clip, one source per
// voice. Sounds are flat (no 3D placement): every source sits on the
// listener and distance attenuation is off.

#include <AL/alc.h>

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/device_ids.h"

namespace tt {

class OpenAlAudioDevice final : public AudioDevice {
 public:
  // nullptr with the reason in whyNot when no output opens (no card, no
  // server, a broken driver); the caller falls back to NullAudioDevice.
  static std::unique_ptr<AudioDevice> Open(std::string& whyNot);

  ~OpenAlAudioDevice() override;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

  ClipId CreateClip(const ClipData& clip) override;
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Play(VoiceId voice, ClipId clip, float volume, float pitch, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsPlaying(VoiceId voice) const override;
  void Update(float unscaledDeltaSeconds) override;

  // The name OpenAL gives the opened output, for the log.
  const std::string& DeviceName() const { return deviceName_; }

 private:
  OpenAlAudioDevice(ALCdevice* device, ALCcontext* context);
  unsigned Source(VoiceId voice) const;  // 0: no such voice

  ALCdevice* device_;
  ALCcontext* context_;
  std::string deviceName_;
  DeviceIds<unsigned> buffers_;  // OpenAL buffer names by ClipId
  DeviceIds<unsigned> sources_;  // OpenAL source names by VoiceId
};

}  // namespace tt
