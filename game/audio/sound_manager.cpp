/*
 * Turns requests for a kind of sound into playback on audio sources. Awake builds lookup tables
 * from the configured lists, and the play methods search them after checking the saved mute
 * switch. One-shots and rhythm hits end in Play, which borrows a pooled source, while loops run on
 * their own source with a Fade routine moving the volume. RhythmTimer runs beside them and drops
 * the hit rhythm back to its start after a pause.
 */
#include "game/audio/sound_manager.h"

#include <string>

#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/routine/timed_run.h"
#include "game/framework/saved_keys.h"

namespace tt {

namespace {
constexpr float kFadeSeconds = 0.35f;
}  // namespace

void SoundManager::Reflect(TypeBuilder<SoundManager>& b) {
  b.Name("SoundManager");
  using Sm = SoundManager;
  // Overloaded methods need the cast to pick the one being bound; the versions that take a volume
  // are not bound.
  b.Field("uiSource", &Sm::uiSource)
      .Field("clips", &Sm::clips)
      .Field("loopableClips", &Sm::loopableClips)
      .Field("rhythmicClips", &Sm::rhythmicClips)
      .Field("sfxButton", &Sm::sfxButton)
      .Field("sourcePool", &Sm::sourcePool)
      .Method("ToggleSFX", &Sm::ToggleSFX)
      .Method("ToggleMusic", &Sm::ToggleMusic)
      .Method("MuteSFX", static_cast<void (Sm::*)(bool)>(&Sm::MuteSFX))
      .Method("PlayOneShot", static_cast<void (Sm::*)()>(&Sm::PlayOneShot))
      .Method("PlayOneShot", static_cast<void (Sm::*)(SFX)>(&Sm::PlayOneShot))
      .Method("PlayOneShotAlternate", &Sm::PlayOneShotAlternate)
      .Method("PlayRandomOneShot", static_cast<void (Sm::*)(SFX)>(&Sm::PlayRandomOneShot))
      .Method("PlayLooped", static_cast<void (Sm::*)(SFX)>(&Sm::PlayLooped))
      .Method("StopLooped", &Sm::StopLooped)
      .Method("PlayRhythm", &Sm::PlayRhythm);
}

void SoundManager::Awake() {
  // The loop and rhythm tables point into the configured vectors, so those must not grow or shrink
  // after this, or the pointers dangle.
  clipsDict.clear();
  loopableDict.clear();
  rhythmicDict.clear();
  currentRhythm = nullptr;
  alternateIndex = 0;
  for (Clip& c : clips) clipsDict[c.type].push_back(c.clip);
  // A later entry of the same kind replaces an earlier one.
  for (LoopableClip& c : loopableClips) loopableDict[c.type] = &c;
  for (RhythmicClip& c : rhythmicClips) rhythmicDict[c.type] = &c;
  sourcePool.Init();
  // Comes after the pool's Init so that a saved mute also reaches the sources just made.
  RefreshSources();
}

bool SoundManager::MuteSFX() const { return SavedKeys::ReadFlag(SavedKeys::MuteSFX); }
void SoundManager::MuteSFX(bool muted) { SavedKeys::WriteFlag(SavedKeys::MuteSFX, muted); }

// ---- one-shots -------------------------------------------------------------

void SoundManager::PlayOneShot() {
  if (MuteSFX()) return;
  if (AudioSource* s = uiSource.get()) s->Play();
}

void SoundManager::PlayOneShot(SFX type) { PlayOneShot(type, 1.0f); }

void SoundManager::PlayOneShot(SFX type, float volume) {
  if (MuteSFX()) return;
  if (const auto* list = ClipsOf(type)) Play(list->front(), volume);
}

void SoundManager::PlayOneShotAlternate(SFX type) {
  if (MuteSFX()) return;
  const auto* list = ClipsOf(type);
  if (list == nullptr) return;
  // From 0 the first call plays position 1, the next 0, then 1 again. A kind with one clip plays 0
  // and sets the shared turn back to 0.
  alternateIndex = list->size() >= 2 && alternateIndex == 0 ? 1 : 0;
  Play((*list)[alternateIndex], 1.0f);
}

void SoundManager::PlayRandomOneShot(SFX type) { PlayRandomOneShot(type, 1.0f); }

void SoundManager::PlayRandomOneShot(SFX type, float volume) {
  if (MuteSFX()) return;
  const auto* list = ClipsOf(type);
  if (list == nullptr) return;
  const int count = static_cast<int>(list->size());
  // ClipsOf never returns an empty list, so position 0 exists; a single clip needs no draw.
  Play((*list)[count < 2 ? 0 : Random::Range(0, count)], volume);
}

void SoundManager::Play(AudioClip* clip, float volume) {
  if (MuteSFX()) return;
  AudioSource* source = sourcePool.GetSource();
  if (source == nullptr) return;  // every source busy: the sound is dropped
  source->clip = clip;
  // Set on every play, because a pooled source still carries the volume of its last sound.
  source->volume = volume;
  source->Play();
}

// ---- loops -----------------------------------------------------------------

void SoundManager::PlayLooped(SFX type) { PlayLooped(type, 1.0f); }

void SoundManager::PlayLooped(SFX type, float volume) {
  if (MuteSFX()) return;
  LoopableClip* loop = LoopOf(type);
  if (loop == nullptr) return;
  loop->Play(volume);
  if (fade_) StopRoutine(fade_);
  // Has to follow Play, which sets the full volume: the fade's first step then pulls it down
  // within this same call.
  fade_ = StartRoutine(Fade(Handle<AudioSource>(loop->Source()), 0.0f, volume, nullptr));
}

void SoundManager::StopLooped(SFX type) {
  LoopableClip* loop = LoopOf(type);
  if (loop == nullptr) return;
  AudioSource* source = loop->Source();
  if (fade_) StopRoutine(fade_);
  // Starts from the volume of the moment, so stopping a loop that has only faded in to 0.4 goes
  // from 0.4 to 0 without a jump.
  fade_ = StartRoutine(Fade(Handle<AudioSource>(source), source->volume, 0.0f, loop));
}

void SoundManager::UpdatePitch(SFX type, float percentage) {
  if (MuteSFX()) return;
  // A percentage of 0.25 gives pitch 0.75, and 1 gives 0. The value stays until the next update or
  // until the loop's Play puts it back to 1.
  if (LoopableClip* loop = LoopOf(type)) loop->Source()->pitch = Mathf::Lerp(1.0f, 0.0f, percentage);
}

// The first step runs at once; a later fade cuts it wherever the volume has
// got to, and a cut fade-out never stops its loop.
Routine SoundManager::Fade(Handle<AudioSource> source, float from, float to, LoopableClip* stopAtEnd) {
  for (TimedRun run(kFadeSeconds); run.Step();) {
    // The handle is resolved again on each step, since the source may go away between frames. From
    // 0 to 1, a ratio of 0.5 gives volume 0.5.
    if (AudioSource* s = source.get()) s->volume = Mathf::Lerp(from, to, run.Ratio());
    co_await NextFrame();
  }
  if (stopAtEnd != nullptr) stopAtEnd->Stop();
}

// ---- rhythm ----------------------------------------------------------------

void SoundManager::PlayRhythm(SFX type) {
  if (MuteSFX()) return;
  // Repeated hits of one kind skip the lookup and keep climbing. A kind without an entry returns
  // before currentRhythm is touched, so the running rhythm goes on.
  if (currentRhythm == nullptr || currentRhythm->type != type) {
    auto it = rhythmicDict.find(type);
    if (it == rhythmicDict.end()) {
      LogMissing(type);
      return;
    }
    currentRhythm = it->second;
    // Clears the position left from this rhythm's earlier run. Its old elapsed time does no harm:
    // the timer can only set the index to 0 again, and GetNextClip restarts the time.
    currentRhythm->Reset();
    if (rhythmTimer_) StopRoutine(rhythmTimer_);
    rhythmTimer_ = StartRoutine(RhythmTimer());
  }
  if (AudioClip* next = currentRhythm->GetNextClip()) Play(next, 1.0f);
}

// Runs until another rhythm takes over; loops starting and stopping leave it.
Routine SoundManager::RhythmTimer() {
  while (true) {
    if (currentRhythm != nullptr) currentRhythm->UpdateCurrentRhythmTimer();
    co_await NextFrame();
  }
}

// ---- mute ------------------------------------------------------------------

void SoundManager::ToggleSFX() {
  // Written before the refresh, which reads the switch back from the store.
  MuteSFX(!MuteSFX());
  RefreshSources();
}

void SoundManager::ToggleMusic() { RefreshSources(); }

// The UI source and the loops are left alone: a playing loop goes on after
// a mute.
void SoundManager::RefreshSources() {
  const bool muted = MuteSFX();
  sfxButton.ToggleIcon(muted);
  for (Handle<AudioSource>& h : sourcePool.pooledSources)
    if (AudioSource* s = h.get()) s->gameObject().SetActive(!muted);
}

// ---- lookups ---------------------------------------------------------------

const std::vector<AudioClip*>* SoundManager::ClipsOf(SFX type) {
  auto it = clipsDict.find(type);
  // A kind whose list is empty counts as missing, which lets callers take the first clip without a
  // check of their own.
  if (it == clipsDict.end() || it->second.empty()) {
    LogMissing(type);
    return nullptr;
  }
  return &it->second;
}

LoopableClip* SoundManager::LoopOf(SFX type) {
  auto it = loopableDict.find(type);
  if (it == loopableDict.end()) {
    LogMissing(type);
    return nullptr;
  }
  return it->second;
}

void SoundManager::LogMissing(SFX type) { Log::Error("No clip found for " + std::string(EnumName(type))); }

}  // namespace tt
