#pragma once
// The silent device: used headless, in tests, and whenever no sound card
// opens. It keeps time like a real one so the game's pool logic (is this
// source free yet?) behaves the same, and it records every play for tests.

#include "engine/audio/audio_device.h"

#include <string>
#include <vector>

namespace tt {

class NullAudioDevice final : public AudioDevice {
public:
    struct PlayRecord {
        std::string clip;  // ClipData::name
        float volume;
        float pitch;
        bool loop;
    };

    struct VoiceState {
        bool alive = false;
        bool playing = false;
        ClipId clip = kNoAudioId;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        double position = 0.0;  // seconds into the clip
    };

    NullAudioDevice();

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

    // Every Play on a live voice with a known clip, in call order.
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

    VoiceState* Find(VoiceId voice);

    std::vector<Clip> clips_;
    std::vector<VoiceState> voices_;  // by id; ids are never reused
};

}  // namespace tt
