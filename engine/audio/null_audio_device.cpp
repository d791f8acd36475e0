#include "engine/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tt {
namespace {

// A real source cannot stand still; keep a zero or negative pitch from
// freezing a voice into "playing" forever.
constexpr float kMinPitch = 0.01f;

}  // namespace

NullAudioDevice::NullAudioDevice() {
  plays.reserve(kMaxPlays);
  sounding_.reserve(64);
}

ClipId NullAudioDevice::CreateClip(const ClipData& clip) {
  clips_.push_back(Clip{clip.name, clip.Length()});
  return static_cast<ClipId>(clips_.size() - 1);
}

VoiceId NullAudioDevice::CreateVoice() {
  VoiceState voice;
  voice.alive = true;
  voices_.push_back(voice);
  return static_cast<VoiceId>(voices_.size() - 1);
}

void NullAudioDevice::DestroyVoice(VoiceId voice) {
  if (VoiceState* v = Find(voice)) *v = VoiceState{};
}

void NullAudioDevice::Play(VoiceId voice, ClipId clip, float volume, float pitch, bool loop) {
  VoiceState* v = Find(voice);
  if (!v || clip < 0 || clip >= static_cast<ClipId>(clips_.size())) return;
  v->clip = clip;
  v->volume = volume;
  v->pitch = pitch;
  v->loop = loop;
  v->position = 0.0;
  v->playing = loop || clips_[clip].length > 0.0;
  if (v->playing && !v->listed) {
    v->listed = true;
    sounding_.push_back(voice);
  }
  if (plays.size() >= kMaxPlays) plays.erase(plays.begin(), plays.begin() + kMaxPlays / 2);
  plays.push_back(PlayRecord{clips_[clip].name, volume, pitch, loop});
}

void NullAudioDevice::Stop(VoiceId voice) {
  if (VoiceState* v = Find(voice)) v->playing = false;
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (VoiceState* v = Find(voice)) v->volume = volume;
}

void NullAudioDevice::SetPitch(VoiceId voice, float pitch) {
  if (VoiceState* v = Find(voice)) v->pitch = pitch;
}

void NullAudioDevice::SetLoop(VoiceId voice, bool loop) {
  if (VoiceState* v = Find(voice)) v->loop = loop;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
  const VoiceState* v = Voice(voice);
  return v && v->playing;
}

// Position advances by clip seconds (real time times pitch), so a pitch or
// loop change in mid-play shortens or ends the sound as it would on a card.
void NullAudioDevice::Update(float unscaledDeltaSeconds) {
  // Voices that stopped, ended or were destroyed leave the list here.
  for (size_t i = 0; i < sounding_.size();) {
    VoiceState& v = voices_[sounding_[i]];
    if (v.playing) Advance(v, unscaledDeltaSeconds);
    if (v.playing) {
      ++i;
      continue;
    }
    v.listed = false;
    sounding_[i] = sounding_.back();
    sounding_.pop_back();
  }
}

void NullAudioDevice::Advance(VoiceState& v, float unscaledDeltaSeconds) const {
  const double length = clips_[v.clip].length;
  v.position += unscaledDeltaSeconds * std::max(v.pitch, kMinPitch);
  if (v.position < length) return;
  if (v.loop && length > 0.0)
    v.position = std::fmod(v.position, length);
  else if (!v.loop)
    v.playing = false;
}

const NullAudioDevice::VoiceState* NullAudioDevice::Voice(VoiceId voice) const {
  if (voice < 0 || voice >= static_cast<VoiceId>(voices_.size())) return nullptr;
  const VoiceState& v = voices_[voice];
  return v.alive ? &v : nullptr;
}

NullAudioDevice::VoiceState* NullAudioDevice::Find(VoiceId voice) {
  return const_cast<VoiceState*>(std::as_const(*this).Voice(voice));
}

const std::string& NullAudioDevice::ClipName(ClipId clip) const {
  static const std::string kNone;
  if (clip < 0 || clip >= static_cast<ClipId>(clips_.size())) return kNone;
  return clips_[clip].name;
}

}  // namespace tt
