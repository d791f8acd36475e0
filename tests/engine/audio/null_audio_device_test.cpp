/*
 * Plays clips on the silent device and moves its clock only through Update, so a test decides
 * exactly how much time passes. Creating clips and voices yields the ids that Play then joins.
 * Results are read from two places: the record, which gains an entry for each accepted play, and
 * the voice's state, which later calls change. Playing lengths are measured by stepping until the
 * voice falls silent, so they are compared to within one frame.
 */
#include "engine/audio/null_audio_device.h"

#include <gtest/gtest.h>

namespace tt {
namespace {

// The length is given only by sample count and rate: at 1000 samples a second, 0.5 s becomes 500
// samples, all zero.
ClipData Clip(const char* name, float seconds) {
  ClipData clip;
  clip.name = name;
  clip.sampleRate = 1000;
  clip.samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
  return clip;
}

// Runs the device at 60 frames a second and returns how long the voice
// played, to the frame.
float PlayedFor(NullAudioDevice& device, VoiceId voice, float limit = 10.0f) {
  const float frame = 1.0f / 60.0f;
  float t = 0.0f;
  // The limit ends the loop for a voice that never stops by itself. Time is counted in whole
  // frames, so the result can run up to a frame over the true length.
  while (device.IsPlaying(voice) && t < limit) {
    device.Update(frame);
    t += frame;
  }
  return t;
}

class NullAudioDeviceTest : public ::testing::Test {
 protected:
  // Must stay the first member: the initialisers below call it, and members are built in the order
  // they are declared.
  NullAudioDevice device;
  ClipId shoot = device.CreateClip(Clip("shoot", 0.5f));
  ClipId pad = device.CreateClip(Clip("fever_loop", 1.0f));
  VoiceId voice = device.CreateVoice();
};

TEST_F(NullAudioDeviceTest, RecordsEveryPlayInOrder) {
  VoiceId other = device.CreateVoice();
  device.Play(voice, shoot, 0.8f, 1.5f, false);
  device.Play(other, pad, 0.3f, 1.0f, true);
  device.Play(voice, shoot, 1.0f, 1.0f, false);  // a restart is a play too
  ASSERT_EQ(device.Plays().size(), 3u);
  const auto& first = device.Plays()[0];
  EXPECT_EQ(first.clip, "shoot");
  EXPECT_FLOAT_EQ(first.volume, 0.8f);
  EXPECT_FLOAT_EQ(first.pitch, 1.5f);
  EXPECT_FALSE(first.loop);
  EXPECT_EQ(device.Plays()[1].clip, "fever_loop");
  EXPECT_TRUE(device.Plays()[1].loop);

  device.ClearPlays();
  EXPECT_TRUE(device.Plays().empty());
  EXPECT_TRUE(device.IsPlaying(voice)) << "clearing the record does not stop anything";
}

TEST_F(NullAudioDeviceTest, PlaysForTheClipLengthDividedByPitch) {
  struct Case {
    float pitch;
    float seconds;
  };
  // Each pass runs the voice to its end, so the next one starts from silence. At pitch 2 the 0.5 s
  // clip takes 0.25 s, at 0.5 it takes 1 s.
  for (Case c : {Case{1.0f, 0.5f}, Case{2.0f, 0.25f}, Case{0.5f, 1.0f}}) {
    device.Play(voice, shoot, 1.0f, c.pitch, false);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_NEAR(PlayedFor(device, voice), c.seconds, 1.0f / 60.0f) << c.pitch;
  }
  // A pitch change mid-play changes how much is left, as on a card.
  device.Play(voice, shoot, 1.0f, 1.0f, false);
  device.Update(0.25f);
  // Half of the 0.5 s clip is left here, and at half speed those 0.25 clip seconds take 0.5 s.
  device.SetPitch(voice, 0.5f);
  EXPECT_NEAR(PlayedFor(device, voice), 0.5f, 1.0f / 60.0f);
}

TEST_F(NullAudioDeviceTest, LoopPlaysUntilStoppedOrUntilLoopIsTurnedOff) {
  device.Play(voice, pad, 0.5f, 1.0f, true);
  PlayedFor(device, voice, 5.0f);
  EXPECT_TRUE(device.IsPlaying(voice)) << "five passes later";
  device.Stop(voice);
  EXPECT_FALSE(device.IsPlaying(voice));

  // With the loop cut, it finishes the pass it is in.
  device.Play(voice, pad, 0.5f, 1.0f, true);
  // One step over two loop ends: 2.3 s into a 1 s clip is 0.3 s into the third pass, which leaves
  // 0.7 s.
  device.Update(2.3f);
  device.SetLoop(voice, false);
  EXPECT_NEAR(PlayedFor(device, voice), 0.7f, 1.0f / 60.0f);
}

TEST_F(NullAudioDeviceTest, KeepsWhatEachVoiceWasLastTold) {
  device.Play(voice, pad, 0.5f, 1.0f, true);
  device.SetVolume(voice, 0.2f);
  const auto* state = device.Voice(voice);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->clip, pad);
  EXPECT_FLOAT_EQ(state->volume, 0.2f);
  EXPECT_TRUE(state->loop);
  EXPECT_EQ(device.ClipName(pad), "fever_loop");
}

TEST_F(NullAudioDeviceTest, IgnoresUnknownAndDestroyedIds) {
  // Here the voice exists but the clip does not; the next two calls have it the other way round.
  device.Play(voice, 99, 1.0f, 1.0f, false);
  device.Play(42, shoot, 1.0f, 1.0f, false);
  device.Play(kNoAudioId, shoot, 1.0f, 1.0f, false);
  EXPECT_TRUE(device.Plays().empty());
  EXPECT_FALSE(device.IsPlaying(voice));

  device.Play(voice, pad, 1.0f, 1.0f, true);
  device.DestroyVoice(voice);
  EXPECT_FALSE(device.IsPlaying(voice));
  EXPECT_EQ(device.Voice(voice), nullptr);
  device.Play(voice, shoot, 1.0f, 1.0f, false);
  EXPECT_EQ(device.Plays().size(), 1u) << "a destroyed voice plays nothing";
  EXPECT_NE(device.CreateVoice(), voice) << "ids are not reused, so a stale one stays dead";
}

TEST_F(NullAudioDeviceTest, AVoiceStoppedAndPlayedAgainInOneFrameAdvancesOnce) {
  device.Play(voice, shoot, 1.0f, 1.0f, false);
  device.Update(0.1f);  // now in the frame's walk
  device.Stop(voice);
  device.Play(voice, shoot, 1.0f, 1.0f, false);
  device.Stop(voice);
  device.Play(voice, shoot, 1.0f, 1.0f, false);
  // If the restarts had entered the voice in the walk more than once, each update would advance it
  // repeatedly and the 0.5 s clip would end early.
  EXPECT_NEAR(PlayedFor(device, voice), 0.5f, 1.0f / 60.0f);
  // A destroyed voice that was sounding leaves the walk without harm.
  VoiceId other = device.CreateVoice();
  device.Play(other, pad, 1.0f, 1.0f, true);
  device.DestroyVoice(other);
  device.Update(0.1f);
  EXPECT_FALSE(device.IsPlaying(other));
}

TEST_F(NullAudioDeviceTest, TheRecordKeepsTheLatestPlaysOnly) {
  const size_t total = NullAudioDevice::kMaxPlays * 2 + 3;
  // The last play alone uses the other clip, so the final check can tell that the newest entry
  // survived.
  for (size_t i = 0; i < total; ++i) device.Play(voice, i + 1 == total ? pad : shoot, 1.0f, 1.0f, false);
  EXPECT_LE(device.Plays().size(), NullAudioDevice::kMaxPlays);
  // Old plays may be dropped in batches, but at least half the maximum has to remain.
  EXPECT_GE(device.Plays().size(), NullAudioDevice::kMaxPlays / 2);
  EXPECT_EQ(device.Plays().back().clip, "fever_loop");
}

}  // namespace
}  // namespace tt
