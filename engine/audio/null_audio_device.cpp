/*
 * Imitates playback by keeping time only. Play rewinds a voice and records the call, and Update
 * moves the sounding voices forward until they reach the length of their clip. The sounding_ list
 * and each voice's listed flag must agree: Play adds an id, and only Update takes it out, so Stop
 * and DestroyVoice leave the list alone.
 */
#include "engine/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>

namespace tt {

NullAudioDevice::NullAudioDevice() {
  plays.reserve(kMaxPlays);
  sounding_.reserve(64);
}

ClipId NullAudioDevice::CreateClip(const ClipData& clip) { return clips_.Add(Clip{clip.name, clip.Length()}); }

VoiceId NullAudioDevice::CreateVoice() { return voices_.Add(VoiceState{}); }

void NullAudioDevice::DestroyVoice(VoiceId voice) { voices_.Remove(voice); }

void NullAudioDevice::Play(VoiceId voice, ClipId clip, float volume, float pitch, bool loop) {
  VoiceState* v = voices_.Find(voice);
  const Clip* c = clips_.Find(clip);
  if (!v || !c) return;
  v->clip = clip;
  v->volume = volume;
  v->pitch = pitch;
  v->loop = loop;
  v->position = 0.0;
  // A clip of length 0 counts as playing only when looped, but its play is recorded either way.
  v->playing = loop || c->length > 0.0;
  // A voice stopped and played again before the next Update is still in the list; a second entry
  // would advance it twice a frame.
  if (v->playing && !v->listed) {
    v->listed = true;
    sounding_.push_back(voice);
  }
  // At 4096 records the oldest 2048 go together, so the rest is moved once in 2048 plays and not
  // on each one.
  if (plays.size() >= kMaxPlays) plays.erase(plays.begin(), plays.begin() + kMaxPlays / 2);
  plays.push_back(PlayRecord{c->name, volume, pitch, loop});
}

void NullAudioDevice::Stop(VoiceId voice) {
  if (VoiceState* v = voices_.Find(voice)) v->playing = false;
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (VoiceState* v = voices_.Find(voice)) v->volume = volume;
}

void NullAudioDevice::SetPitch(VoiceId voice, float pitch) {
  if (VoiceState* v = voices_.Find(voice)) v->pitch = pitch;
}

void NullAudioDevice::SetLoop(VoiceId voice, bool loop) {
  if (VoiceState* v = voices_.Find(voice)) v->loop = loop;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
  const VoiceState* v = voices_.Find(voice);
  return v && v->playing;
}

// Position advances by clip seconds (real time times pitch), so a pitch or
// loop change in mid-play shortens or ends the sound as it would on a card.
void NullAudioDevice::Update(float unscaledDeltaSeconds) {
  // Voices that stopped, ended or were destroyed leave the list here.
  for (size_t i = 0; i < sounding_.size();) {
    VoiceState* v = voices_.Find(sounding_[i]);
    if (v && v->playing) Advance(*v, unscaledDeltaSeconds);
    // Asked again because Advance may just have ended the voice.
    if (v && v->playing) {
      ++i;
      continue;
    }
    if (v) v->listed = false;
    // The last id fills the gap, and i stays put so that this id gets its turn too.
    sounding_[i] = sounding_.back();
    sounding_.pop_back();
  }
}

// Needs a voice that Play has started: its clip id was found then, and clips are not removed. With
// length 2, a position of 2.5 wraps to 0.5 in a loop and otherwise ends the voice. A looped clip
// of length 0 does neither, as fmod by 0 gives no number.
void NullAudioDevice::Advance(VoiceState& v, float unscaledDeltaSeconds) const {
  const double length = clips_.Find(v.clip)->length;
  v.position += unscaledDeltaSeconds * std::max(v.pitch, kMinVoicePitch);
  if (v.position < length) return;
  if (v.loop && length > 0.0)
    v.position = std::fmod(v.position, length);
  else if (!v.loop)
    v.playing = false;
}

const NullAudioDevice::VoiceState* NullAudioDevice::Voice(VoiceId voice) const { return voices_.Find(voice); }

const std::string& NullAudioDevice::ClipName(ClipId clip) const {
  // Static, because the method returns a reference that must outlive the call.
  static const std::string kNone;
  const Clip* c = clips_.Find(clip);
  return c ? c->name : kNone;
}

}  // namespace tt
