#pragma once
// The silent device: used headless, in tests, and whenever no sound card
// opens. It keeps time like a real one so the game's pool logic (is this
// source free yet?) behaves the same, and it records the plays for tests.
// A game left running headless plays for hours: the record keeps the latest
// plays only, and a frame walks only the voices that are sounding.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/device_ids.h"

namespace tt {

class NullAudioDevice final : public AudioDevice {
 public:
  struct PlayRecord {
    std::string_view clip;  // ClipData::name, kept by the device
    float volume;
    float pitch;
    bool loop;
  };

  struct VoiceState {
    bool playing = false;
    ClipId clip = kNoAudioId;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    double position = 0.0;  // seconds into the clip
    bool listed = false;    // in the list of voices a frame advances
  };

  // Plays kept; past this the oldest half goes.
  static constexpr size_t kMaxPlays = 4096;

  NullAudioDevice();

  ClipId CreateClip(const ClipData& clip) override;
  bool WantsSamples() const override { return false; }
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Play(VoiceId voice, ClipId clip, float volume, float pitch, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsPlaying(VoiceId voice) const override;
  void Update(float unscaledDeltaSeconds) override;

  // Every Play on a live voice with a known clip, in call order (the
  // latest kMaxPlays at most).
  std::vector<PlayRecord> plays;
  const std::vector<PlayRecord>& Plays() const { return plays; }
  void ClearPlays() { plays.clear(); }

  // What a voice was last told; nullptr for an id that is not alive.
  const VoiceState* Voice(VoiceId voice) const;
  const std::string& ClipName(ClipId clip) const;

 private:
  struct Clip {
    std::string name;
    double length;
  };

  void Advance(VoiceState& v, float unscaledDeltaSeconds) const;

  DeviceIds<Clip> clips_;  // play records point at the names, which stay put
  DeviceIds<VoiceState> voices_;
  std::vector<VoiceId> sounding_;  // voices that may be playing, for Update
};

}  // namespace tt
