// The audio service and the source component: sounds load by id, data names
// them, and a source behaves like a platform one (its voice lives and dies
// with it, inactive means silent, settings reach the device).

#include "engine/audio/audio_source.h"

#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/reflect/load_context.h"
#include "tests/engine/core/engine_fixture.h"

namespace tt::testing {
namespace {

// Two lengths on purpose: after a few frames of 1/60 s "beep" is still playing, while "blip" runs
// out in three.
constexpr const char* kSounds = R"({"sounds": {
    "beep": {"layers": [{"wave": "sine", "freq": 440, "duration": 0.5}]},
    "blip": {"layers": [{"wave": "sine", "freq": 880, "duration": 0.05}]}}})";

// Each test starts with both sounds loaded on a device that records plays instead of sounding
// them, so it can compare what a source asked for with what the device was told.
class AudioSourceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Scene data names the component by its type, so the type has to be registered before a test
    // loads a scene with a source in it.
    Registry::Add<AudioSource>();
    assets.Write("sounds/test.json", kSounds);
    Audio::LoadSounds(assets.root() / "sounds");
    // The helpers below use Recorder() without a null check. A fatal failure here keeps the test
    // body from running, so they never meet a null one.
    ASSERT_NE(Audio::Recorder(), nullptr);
  }

  // A source on its own object; inactive objects hold their steps back, so
  // the source is configured before it is created.
  AudioSource* MakeSource(const char* clipId, bool active = true, bool playOnAwake = false) {
    GameObject* o = Active().CreateObject("Speaker");
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = Audio::Clip(clipId);
    s->playOnAwake = playOnAwake;
    o->SetActive(active);
    return s;
  }

  // Asks for the recorder at each call. After a device switch it reads the new device's list,
  // whereas a reference kept from before would belong to the old one.
  static const std::vector<NullAudioDevice::PlayRecord>& Plays() { return Audio::Recorder()->Plays(); }
  static const NullAudioDevice::VoiceState* VoiceOf(const AudioSource* s) {
    return Audio::Recorder()->Voice(s->voice());
  }
};

// Loads the same folder three times: as set up, with a file added, and with one rewritten.
// Components hold plain AudioClip pointers, so a reload must update the clip object in place and
// not replace it.
TEST_F(AudioSourceTest, LoadSoundsMakesOneClipPerSoundAndKeepsItAcrossReloads) {
  AudioClip* beep = Audio::Clip("beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_EQ(beep->id, "beep");
  EXPECT_NEAR(beep->length, 0.5f, 0.001f);
  EXPECT_EQ(Audio::Recorder()->ClipName(beep->deviceClip), "beep");
  EXPECT_EQ(Audio::Clip("boop"), nullptr);

  assets.Write("sounds/more.json",
               R"({"sounds": {"chirp": {"layers": [{"wave": "saw", "freq": 300, "duration": 0.1}]}}})");
  // This reads test.json again as well, so "beep" is met a second time without having changed.
  Audio::LoadSounds(assets.root() / "sounds");
  EXPECT_EQ(Audio::Clip("beep"), beep) << "data holding the clip must stay good";
  EXPECT_NEAR(beep->length, 0.5f, 0.001f);
  ASSERT_NE(Audio::Clip("chirp"), nullptr);

  assets.Write("sounds/test.json",
               R"({"sounds": {"beep": {"layers": [{"wave": "sine", "freq": 440, "duration": 0.25}]}}})");
  Audio::LoadSounds(assets.root() / "sounds");
  EXPECT_EQ(Audio::Clip("beep"), beep);
  EXPECT_NEAR(beep->length, 0.25f, 0.001f) << "a changed sound is rendered again";
  // The device id is read from the clip again, so a reload may give it another device clip as long
  // as that one carries the right name.
  EXPECT_EQ(Audio::Recorder()->ClipName(beep->deviceClip), "beep");
}

TEST_F(AudioSourceTest, ABadSoundFileStopsTheLoadWithOneMessageAndChangesNothing) {
  struct Case {
    const char* text;
    const char* pointer;
    const char* expected;  // a part of it
  };
  // The cases are text that breaks off, an unknown wave, an id that test.json already has, and a
  // number beyond the double range (1e400, where the limit is about 1.8e308).
  const Case cases[] = {
      {R"({"sounds": {"new": )", "", "valid JSON"},
      {R"({"sounds": {"new": {"layers": [{"wave": "banjo", "freq": 300, "duration": 0.1}]}}})",
       "/sounds/new/layers/0/wave", ""},
      {R"({"sounds": {"new": {"layers": [{"wave": "sine", "freq": 300, "duration": 0.1}]},
                        "beep": {"layers": [{"wave": "sine", "freq": 300, "duration": 0.1}]}}})",
       "/sounds/beep", "no other sound file"},
      {R"({"sounds": {"new": {"layers": [{"wave": "sine", "freq": 1e400, "duration": 0.1}]}}})", "",
       "numbers in double range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Every case overwrites the same file, so only one fault is present at a time. The name sorts
    // after test.json, and the clash over "beep" is expected to be reported against this file, not
    // the earlier one.
    assets.Write("sounds/zz_bad.json", c.text);
    try {
      Audio::LoadSounds(assets.root() / "sounds");
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.file, "sounds/zz_bad.json");
      EXPECT_EQ(e.pointer, c.pointer);
      EXPECT_NE(e.expected.find(c.expected), std::string::npos) << e.what();
      EXPECT_FALSE(e.found.empty());
    }
    // In the third case "new" is well formed and only its neighbour "beep" clashes, so a load that
    // kept the good part of a bad file would show up here.
    EXPECT_EQ(Audio::Clip("new"), nullptr);
  }
  EXPECT_THROW(Audio::LoadSounds(assets.root() / "no-such-folder"), LoadError);
}

TEST_F(AudioSourceTest, DataNamesClipsByIdAndAnUnknownIdIsALoadError) {
  LoadScene(R"({"objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "beep", "volume": 0.5, "loop": true, "playOnAwake": false}]}]})");
  auto* s = Get<AudioSource>("Speaker");
  ASSERT_NE(s, nullptr);
  // Comparing pointers shows that the id in the data resolves to the clip Audio hands out, not to
  // a copy of it.
  EXPECT_EQ(s->clip, Audio::Clip("beep"));

  // Drops the first scene and its assets, so the second load fails on the unknown id and not on
  // something left over.
  SceneManager::Reset();
  AssetDb::Clear();
  try {
    LoadScene(R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", "clip": "boop"}]}]})");
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_NE(e.pointer.find("/components/0/clip"), std::string::npos) << e.what();
    EXPECT_NE(e.found.find("\"boop\""), std::string::npos) << e.what();
  }
}

TEST_F(AudioSourceTest, APlayReachesTheDeviceWithTheSourcesSettings) {
  AudioSource* s = MakeSource("beep");
  // Set before Play and with no frame run in between, so the play itself has to carry these values
  // to the device.
  s->volume = 0.5f;
  s->pitch = 1.5f;
  s->loop = true;
  s->Play();
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_EQ(Plays()[0].clip, "beep");
  EXPECT_FLOAT_EQ(Plays()[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(Plays()[0].pitch, 1.5f);
  EXPECT_TRUE(Plays()[0].loop);
  EXPECT_TRUE(s->isPlaying());

  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  s->clip = nullptr;
  s->Play();
  EXPECT_EQ(Plays().size(), 1u) << "no clip, no sound";
}

TEST_F(AudioSourceTest, AnInactiveSourceIsSilentUntilActiveAgain) {
  AudioSource* s = MakeSource("beep");
  s->Play();
  s->gameObject().SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  // Play on an inactive object is dropped, not saved for later: the source is still silent after
  // the activation below.
  s->Play();
  EXPECT_FALSE(s->isPlaying());

  s->gameObject().SetActive(true);
  EXPECT_FALSE(s->isPlaying()) << "without play-on-awake, activation does not replay";
  s->Play();
  EXPECT_TRUE(s->isPlaying());

  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying()) << "a disabled source stops too";
  // The two are the first Play and the one after reactivation. The Play made while inactive never
  // reached the device.
  EXPECT_EQ(Plays().size(), 2u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheSourceAtEveryActivation) {
  AudioSource* s = MakeSource("beep", false, true);
  // The object was created inactive, so play-on-awake has had no activation to act on yet.
  EXPECT_TRUE(Plays().empty());
  s->gameObject().SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  s->gameObject().SetActive(false);
  s->gameObject().SetActive(true);
  EXPECT_EQ(Plays().size(), 2u);
}

TEST_F(AudioSourceTest, SettingsChangedWhilePlayingReachTheDeviceAtTheEndOfTheFrame) {
  AudioSource* s = MakeSource("beep");
  s->Play();
  s->volume = 0.25f;
  s->pitch = 2.0f;
  // The voice still has the volume it was started with. Setting the field alone does not touch the
  // device; the frames below pass it on.
  EXPECT_FLOAT_EQ(VoiceOf(s)->volume, 1.0f);
  Frame(3);
  EXPECT_FLOAT_EQ(VoiceOf(s)->volume, 0.25f);
  EXPECT_FLOAT_EQ(VoiceOf(s)->pitch, 2.0f);
  // Three frames of 1/60 s at pitch 2 make 0.1 clip seconds, well inside the 0.5 s of "beep", so
  // the sound has not ended.
  EXPECT_NEAR(s->time, 3 * Time::kHeadlessFrame * 2.0f, 1e-4f) << "clip seconds at pitch 2";
  EXPECT_EQ(Plays().size(), 1u) << "a change is not a new play";
}

TEST_F(AudioSourceTest, ASoundEndsAfterItsLengthInRealTime) {
  // With game time stopped, only the seconds handed to Audio::Update can bring the sound to its
  // end.
  Time::SetTimeScale(0.0f);
  AudioSource* s = MakeSource("blip");  // 0.05 s, three frames
  s->Play();
  Audio::Update(Time::kHeadlessFrame);
  Audio::Update(Time::kHeadlessFrame);
  EXPECT_TRUE(s->isPlaying());
  Audio::Update(Time::kHeadlessFrame);
  // The third step lands right on 0.05 s, where float rounding decides whether the sound is over.
  // The fourth puts it clearly past the end.
  Audio::Update(Time::kHeadlessFrame);
  EXPECT_FALSE(s->isPlaying()) << "a paused game still ends its sounds";
}

TEST_F(AudioSourceTest, AVoiceLivesAndDiesWithItsSourceAndACopyGetsItsOwn) {
  AudioSource* s = MakeSource("beep");
  s->volume = 0.3f;
  // Kept by value, because the source cannot be asked for its voice once it is destroyed.
  const VoiceId voice = s->voice();
  ASSERT_NE(Audio::Recorder()->Voice(voice), nullptr);

  auto* copy = Instantiate(s);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->voice(), voice);
  EXPECT_EQ(copy->clip, s->clip);
  EXPECT_FLOAT_EQ(copy->volume, 0.3f);
  copy->Play();
  EXPECT_FALSE(s->isPlaying());

  // No frame runs before the checks, so the voice has to be released by the destruction itself.
  // The copy sits on its own object and plays on.
  Scene::Destroy(&s->gameObject());
  EXPECT_EQ(Audio::Recorder()->Voice(voice), nullptr);
  EXPECT_TRUE(copy->isPlaying());
}

TEST_F(AudioSourceTest, ANewDeviceGetsEveryClipAndSourcesMakeThemselvesNewVoices) {
  AudioSource* s = MakeSource("beep");
  s->Play();
  // Only compared later, never followed, since the switch ends the old device. The new one is
  // built while the old still exists, so their addresses differ.
  NullAudioDevice* old = Audio::Recorder();
  Audio::SetDevice(std::make_unique<NullAudioDevice>());
  ASSERT_NE(Audio::Recorder(), old);
  EXPECT_FALSE(s->isPlaying()) << "the old device's voice is gone with it";

  s->Play();
  // The new record starts empty, so this one play is the one after the switch. Its name resolves
  // because the clip was handed to the new device too.
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_EQ(Plays()[0].clip, "beep");
  EXPECT_TRUE(s->isPlaying());
}

// A device that plays, as far as Audio can tell: it wants samples and keeps
// how many each clip came with.
class SampleCountingDevice final : public AudioDevice {
 public:
  // Borrowed from the test, which reads the list while Audio owns the device.
  std::vector<std::pair<std::string, size_t>>* clips;
  explicit SampleCountingDevice(std::vector<std::pair<std::string, size_t>>* out) : clips(out) {}
  ClipId CreateClip(const ClipData& clip) override {
    clips->emplace_back(clip.name, clip.samples.size());
    // The id is the clip's place in the list, so 0 means whichever sound was rendered first.
    return static_cast<ClipId>(clips->size() - 1);
  }
  VoiceId CreateVoice() override { return 0; }
  void DestroyVoice(VoiceId) override {}
  void Play(VoiceId, ClipId clip, float, float, bool) override { played.push_back(clip); }
  void Stop(VoiceId) override {}
  void SetVolume(VoiceId, float) override {}
  void SetPitch(VoiceId, float) override {}
  void SetLoop(VoiceId, bool) override {}
  bool IsPlaying(VoiceId) const override { return false; }
  void Update(float) override {}
  std::vector<ClipId> played;
};

TEST_F(AudioSourceTest, SoundsAreRenderedAfterStartUpOrWhenFirstPlayedAndNeverForTheSilentDevice) {
  // The silent device: lengths, no samples.
  EXPECT_EQ(Audio::PendingSounds(), 0u);
  EXPECT_NEAR(Audio::Clip("blip")->length, 0.05f, 0.001f);

  std::vector<std::pair<std::string, size_t>> clips;
  auto device = std::make_unique<SampleCountingDevice>(&clips);
  // Taken before the move, which leaves the unique_ptr empty and Audio as the owner.
  SampleCountingDevice* counting = device.get();
  Audio::SetDevice(std::move(device));
  EXPECT_TRUE(clips.empty()) << "nothing is rendered on the start path";
  EXPECT_EQ(Audio::PendingSounds(), 2u);
  EXPECT_NEAR(Audio::Clip("beep")->length, 0.5f, 0.001f) << "the length is known before the samples";

  // Played before its turn: rendered at once, and the play gets it.
  AudioSource* s = MakeSource("blip");
  s->Play();
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].first, "blip");
  // 0.05 s at 44100 samples a second; "beep" below comes to 22050 for its 0.5 s.
  EXPECT_EQ(clips[0].second, 2205u);
  ASSERT_EQ(counting->played.size(), 1u);
  EXPECT_EQ(counting->played[0], 0);

  // The rest, one a frame.
  Audio::Update(1.0f / 60);
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[1].first, "beep");
  EXPECT_EQ(clips[1].second, 22050u);
  Audio::Update(1.0f / 60);
  // "blip" left the queue when it was played early, so a further update does not render it a
  // second time.
  EXPECT_EQ(clips.size(), 2u);
  EXPECT_EQ(Audio::PendingSounds(), 0u);
}

}  // namespace
}  // namespace tt::testing
