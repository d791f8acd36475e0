#pragma once
// The game's one audio service. Everything that makes a sound asks it by
// kind: one-shots go through a pool of sources, loops fade in and out on
// sources of their own, trunk hits climb the hit rhythm, and one saved
// switch mutes every effect.
#include <map>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/routine/routine.h"
#include "game/audio/audio_source_pool.h"
#include "game/audio/button_data.h"
#include "game/audio/sfx.h"
#include "game/audio/sound_clips.h"
#include "game/framework/singleton.h"

namespace tt {

class SoundManager : public Singleton<SoundManager> {
 public:
  // Configured.
  Handle<AudioSource> uiSource;
  std::vector<Clip> clips;  // entries sharing a kind form its list, in order
  std::vector<LoopableClip> loopableClips;
  std::vector<RhythmicClip> rhythmicClips;
  ButtonData sfxButton;
  AudioSourcePool sourcePool;

  // Run-time.
  int alternateIndex = 0;
  RhythmicClip* currentRhythm = nullptr;
  std::map<SFX, std::vector<AudioClip*>> clipsDict;
  std::map<SFX, LoopableClip*> loopableDict;
  std::map<SFX, RhythmicClip*> rhythmicDict;

  // The saved switch, read from and written to the store on every access.
  bool MuteSFX() const;
  void MuteSFX(bool muted);

  // The UI click source.
  void PlayOneShot();
  void PlayOneShot(SFX type);
  void PlayOneShot(SFX type, float volume);
  // Positions 0 and 1 in turn; one alternation shared by every kind.
  void PlayOneShotAlternate(SFX type);
  void PlayRandomOneShot(SFX type);
  void PlayRandomOneShot(SFX type, float volume);
  void PlayLooped(SFX type);
  void PlayLooped(SFX type, float volume);
  // Never looks at the switch: a loop can always be silenced.
  void StopLooped(SFX type);
  void PlayRhythm(SFX type);
  // Pitch 1 - percentage, the percentage clamped to [0, 1].
  void UpdatePitch(SFX type, float percentage);
  void ToggleSFX();
  void ToggleMusic();

  static void Reflect(TypeBuilder<SoundManager>& b);

 protected:
  void Awake() override;

 private:
  // The last step of every one-shot: a free pooled source, or nothing.
  void Play(AudioClip* clip, float volume);
  void RefreshSources();
  // The kind's clip list, or null after logging that it has none.
  const std::vector<AudioClip*>* ClipsOf(SFX type);
  LoopableClip* LoopOf(SFX type);
  static void LogMissing(SFX type);

  Routine Fade(Handle<AudioSource> source, float from, float to, LoopableClip* stopAtEnd);
  Routine RhythmTimer();

  // Each kind of routine stops only its own kind: a loop starting or
  // stopping (fever) must not end the rhythm's timer, or the hit rhythm would
  // stay on its top note for the rest of the scene.
  RoutineHandle fade_;
  RoutineHandle rhythmTimer_;
};

}  // namespace tt
