#ifdef TT_HAS_DESKTOP

#include "engine/platform/desktop/openal_audio_device.h"

#include <gtest/gtest.h>

namespace tt {
namespace {

// Machines without a sound card (CI) must get a reason, not a crash; machines
// with one must play and report it.
TEST(OpenAlAudioDevice, OpensOrSaysWhyNot) {
  std::string whyNot;
  std::unique_ptr<AudioDevice> device = OpenAlAudioDevice::Open(whyNot);
  if (!device) {
    EXPECT_FALSE(whyNot.empty());
    GTEST_SKIP() << "no audio output here: " << whyNot;
  }
  ClipData clip;
  clip.name = "tone";
  clip.samples.assign(44100, 0);
  const ClipId id = device->CreateClip(clip);
  ASSERT_NE(id, kNoAudioId);
  const VoiceId voice = device->CreateVoice();
  ASSERT_NE(voice, kNoAudioId);
  device->Play(voice, id, 0.0f, 1.0f, true);
  EXPECT_TRUE(device->IsPlaying(voice));
  device->Stop(voice);
  EXPECT_FALSE(device->IsPlaying(voice));
  device->DestroyVoice(voice);
  EXPECT_FALSE(device->IsPlaying(voice));
  device->Play(voice, id, 1.0f, 1.0f, false);  // stale id: ignored
  EXPECT_FALSE(device->IsPlaying(voice));
}

}  // namespace
}  // namespace tt

#endif
