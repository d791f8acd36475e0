// The sound manager, heard through the null device's record of plays: which
// clip each operation picks, the hit rhythm's steps, the mute switch and the
// pool of one-shot sources. The last test checks the shipped prefab.
#include "game/audio/sound_manager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/register_types.h"
#include "engine/audio/audio.h"
#include "engine/prefs/prefs.h"
#include "tests/engine/core/engine_fixture.h"

namespace tt::testing {
namespace {

// Every clip lasts 0.3 s: long enough to keep a source busy within a test.
constexpr const char* kSounds = R"({"sounds": {
  "a": {"layers": [{"wave": "sine", "freq": 440, "duration": 0.3}]},
  "b": {"layers": [{"wave": "sine", "freq": 494, "duration": 0.3}]},
  "c": {"layers": [{"wave": "sine", "freq": 554, "duration": 0.3}]},
  "d": {"layers": [{"wave": "sine", "freq": 587, "duration": 0.3}]},
  "click": {"layers": [{"wave": "square", "freq": 1800, "duration": 0.03}]},
  "pad": {"loop": true, "layers": [{"wave": "triangle", "freq": 110, "duration": 1.0,
          "envelope": {"attack": 0.01, "decay": 0.01, "sustain": 1.0, "release": 0.0}}]}}})";

// Shoot has three clips, Wheel two, Prize one; HitTree, TreeGrow and
// LastChance none. Two rhythms: HitRhythm climbs a, b, c, d; Shoot has one note.
std::string SceneWithPool(int size, bool canGrow) {
  // The raw string is closed and reopened around the two pool settings. The flag is written out as
  // a word because JSON has no 0/1 booleans, and std::to_string would print a bool as a digit.
  return R"({"objects": [
    {"name": "SoundButton", "components": [{"type": "Image", "sprite": "Gear"}]},
    {"name": "SoundManager", "components": [{"type": "SoundManager",
      "uiSource": "SoundManager/uiSource",
      "clips": [{"type": "Shoot", "clip": "a"}, {"type": "Shoot", "clip": "b"}, {"type": "Shoot", "clip": "c"},
                {"type": "Wheel", "clip": "d"}, {"type": "Wheel", "clip": "a"}, {"type": "Prize", "clip": "c"}],
      "loopableClips": [{"type": "FeverMode", "clip": "pad"}],
      "rhythmicClips": [{"type": "HitRhythm", "coolDownTime": 0.5, "rhythm": ["a", "b", "c", "d"]},
                        {"type": "Shoot", "coolDownTime": 0.5, "rhythm": ["a"]}],
      "sfxButton": {"images": ["SoundButton"], "icons": ["SoundOn", "SoundOff"]},
      "sourcePool": {"size": )" +
         std::to_string(size) + R"(, "canGrow": )" + (canGrow ? "true" : "false") + R"(}}],
     "children": [{"name": "uiSource", "components": [
       {"type": "AudioSource", "clip": "click", "playOnAwake": false}]}]}]})";
}

// Runs a SoundManager built from the JSON scene above and judges it by the plays that reach the
// recorder. The helpers share that recorder: Heard() empties it, LastPlay() leaves it as it is, so
// the order in which a test calls them decides what each one sees.
class SoundManagerTest : public EngineTest {
 protected:
  // The base set-up comes first, since the sound file is written through the fixture's own assets
  // folder. The file must exist before LoadSounds reads that folder, and both must be done before
  // a test's Load() names the clips.
  void SetUp() override {
    EngineTest::SetUp();
    RegisterTypes();
    assets.Write("sounds/test.json", kSounds);
    Audio::LoadSounds(assets.root() / "sounds");
  }

  // A fresh scene each time; the preferences store carries over.
  SoundManager* Load(int poolSize = 8, bool canGrow = true) {
    // The old scene and cached assets go before the new scene is loaded. Pointers from an earlier
    // Load() belong to the dropped scene, so a test that loads twice has to fetch the manager,
    // icons and sources again.
    SceneManager::Reset();
    AssetDb::Clear();
    LoadScene(SceneWithPool(poolSize, canGrow));
    return Get<SoundManager>("SoundManager");
  }

  // Clip names of the plays since the last call.
  std::vector<std::string> Heard() {
    // The names are copied into strings before ClearPlays() empties the record they come from.
    // Calling this and ignoring the result is a way to discard plays made during a test's
    // preparation.
    std::vector<std::string> out;
    for (const auto& p : Audio::Recorder()->Plays()) out.emplace_back(p.clip);
    Audio::Recorder()->ClearPlays();
    return out;
  }
  // Needs at least one play since the last Heard(), because back() on an empty record is
  // undefined. Read the result at once: the reference points into the record, which Heard()
  // clears.
  static const NullAudioDevice::PlayRecord& LastPlay() { return Audio::Recorder()->Plays().back(); }

  // One frame of the given length: the rhythm timer and fades see it as
  // their frame time.
  static void Step(float seconds) { FrameLoop::Step(seconds); }

  // Compares whole lines, so the expected text has to include the "ERROR: " prefix.
  static bool Logged(const std::string& line) {
    for (const std::string& l : Log::Recent())
      if (l == line) return true;
    return false;
  }

  using Names = std::vector<std::string>;
};

TEST_F(SoundManagerTest, PlayOneShotAlwaysPlaysTheKindsFirstClip) {
  SoundManager* sm = Load();
  sm->PlayOneShot(SFX::Shoot);
  sm->PlayOneShot(SFX::Shoot);
  sm->PlayOneShot(SFX::Shoot, 0.4f);
  EXPECT_EQ(Heard(), (Names{"a", "a", "a"}));

  // Heard() has just emptied the record, so a new play is needed for LastPlay() to look at. That
  // play stays recorded, which is why the next Heard() begins with "a" before the click.
  sm->PlayOneShot(SFX::Shoot, 0.4f);
  EXPECT_FLOAT_EQ(LastPlay().volume, 0.4f);
  EXPECT_FLOAT_EQ(LastPlay().pitch, 1.0f);
  EXPECT_FALSE(LastPlay().loop);

  sm->PlayOneShot();
  EXPECT_EQ(Heard(), (Names{"a", "click"})) << "the no-argument form is the UI click source";
}

TEST_F(SoundManagerTest, AlternatePlaysTheFirstTwoClipsInTurnSharedByEveryKind) {
  struct Case {
    std::vector<SFX> calls;
    Names heard;
    int alternateIndexAfter;
  };
  // The shared index starts at 0 and is flipped before the clip is chosen, so the first call plays
  // clip 1. In the mixed case it goes 0 to 1 (Shoot "b"), 1 to 0 (Wheel "d"), 0 to 1 (Shoot "b")
  // and ends at 1.
  const Case cases[] = {
      {{SFX::Shoot, SFX::Shoot, SFX::Shoot, SFX::Shoot}, {"b", "a", "b", "a"}, 0},  // c, the third, never
      {{SFX::Prize, SFX::Prize}, {"c", "c"}, 0},                                    // one clip stays at 0
      {{SFX::Shoot, SFX::Wheel, SFX::Shoot}, {"b", "d", "b"}, 1},                   // one alternation for all
  };
  for (const Case& c : cases) {
    // A new manager for each case puts alternateIndex back to 0; otherwise the third case's final
    // 1 would show how far one case can leak into another.
    SoundManager* sm = Load();
    for (SFX kind : c.calls) sm->PlayOneShotAlternate(kind);
    EXPECT_EQ(Heard(), c.heard);
    EXPECT_EQ(sm->alternateIndex, c.alternateIndexAfter);
  }
}

TEST_F(SoundManagerTest, RandomOneShotPicksFromTheKindsList) {
  // No time passes between the plays below, so both sources are soon busy. The pool has to be
  // allowed to grow, or the third Prize would be dropped.
  SoundManager* sm = Load(2, true);
  for (int i = 0; i < 3; ++i) sm->PlayRandomOneShot(SFX::Prize);
  EXPECT_EQ(Heard(), (Names{"c", "c", "c"}));
  for (int i = 0; i < 30; ++i) sm->PlayRandomOneShot(SFX::Shoot, 0.5f);
  const Names heard = Heard();
  for (const std::string& clip : heard) EXPECT_TRUE(clip == "a" || clip == "b" || clip == "c") << clip;
  // If the three clips are equally likely, 30 draws all miss "c" with a chance of (2/3)^30, about
  // 5 in a million. A draw that left out the end of the list would fail here.
  EXPECT_NE(std::count(heard.begin(), heard.end(), "c"), 0) << "the last clip is drawn too";
}

TEST_F(SoundManagerTest, AKindWithoutAnEntryLogsItsNameAndPlaysNothing) {
  SoundManager* sm = Load();
  sm->PlayOneShot(SFX::HitTree);
  EXPECT_TRUE(Logged("ERROR: No clip found for HitTree"));
  // Each call uses a different kind, so a line logged by an earlier call cannot satisfy a later
  // check.
  sm->PlayOneShotAlternate(SFX::TreeGrow);
  EXPECT_TRUE(Logged("ERROR: No clip found for TreeGrow"));
  sm->PlayRandomOneShot(SFX::LastChance);
  EXPECT_TRUE(Logged("ERROR: No clip found for LastChance"));
  // Wheel does have one-shot clips, but none in loopableClips. The error shows that looped calls
  // search their own list and do not fall back to the one-shot clips.
  sm->PlayLooped(SFX::Wheel);
  sm->StopLooped(SFX::Wheel);
  EXPECT_TRUE(Logged("ERROR: No clip found for Wheel"));
  EXPECT_TRUE(Heard().empty());
  // With no entry found, no looping source is made either. For a kind that has an entry, even
  // StopLooped creates an object with this name pattern.
  EXPECT_EQ(Active().Find("source-loopable-Wheel"), nullptr);
}

TEST_F(SoundManagerTest, QuickHitsClimbTheRhythmAndAPauseOfTheCoolDownStartsItOver) {
  // Hits 0.1 s apart, then a pause made of the given frames, then one hit.
  struct Case {
    std::vector<float> pause;
    const char* afterPause;
  };
  // The pauses add up to 0.55, 0.5 and 0.45 s against a cool-down of 0.5 s. Both 0.25 and 0.5 are
  // exact in binary, so the middle case meets the limit without rounding.
  const Case cases[] = {
      {{0.25f, 0.3f}, "b"},   // past the cool-down
      {{0.25f, 0.25f}, "b"},  // exactly the cool-down
      {{0.25f, 0.2f}, "d"},   // just inside it: the run goes on, on its last clip
  };
  for (const Case& c : cases) {
    SoundManager* sm = Load();
    // The five hits span 0.4 s. With the 0.45 s pause of the last case, 0.85 s have passed since
    // the first hit and the run still goes on, so the cool-down is counted from the latest hit,
    // not from the first.
    for (int hit = 0; hit < 5; ++hit) {
      if (hit > 0) Step(0.1f);
      sm->PlayRhythm(SFX::HitRhythm);
    }
    // The first hit already steps from position 0 to 1, giving "b"; later hits climb to position 3
    // and stay there. Reading the record here also leaves just the hit after the pause for the
    // next check.
    EXPECT_EQ(Heard(), (Names{"b", "c", "d", "d", "d"})) << "position 0 is never heard in a longer rhythm";
    for (float frame : c.pause) Step(frame);
    sm->PlayRhythm(SFX::HitRhythm);
    EXPECT_EQ(Heard(), Names{c.afterPause});
  }
}

TEST_F(SoundManagerTest, ARhythmOfOneClipPlaysItOnEveryHit) {
  // With a single note there is no position 1 to step to, so the first hit stays on position 0,
  // unlike in a longer rhythm.
  SoundManager* sm = Load();
  sm->PlayRhythm(SFX::Shoot);
  sm->PlayRhythm(SFX::Shoot);
  EXPECT_EQ(Heard(), (Names{"a", "a"}));
}

TEST_F(SoundManagerTest, ALoopStartingOrStoppingLeavesTheRhythmResettingAfterAPause) {
  // Fever starts and stops its loop; the hit rhythm must still fall back to
  // its start after a pause, not stay on its top note for the scene.
  SoundManager* sm = Load();
  sm->PlayRhythm(SFX::HitRhythm);
  sm->PlayLooped(SFX::FeverMode);
  // Ten frames make 1 s, twice the cool-down. If the loop's start had stopped the rhythm timer,
  // the next hit would climb on to "c" instead of returning to "b".
  for (int i = 0; i < 10; ++i) Step(0.1f);  // far past the cool-down
  sm->PlayRhythm(SFX::HitRhythm);
  sm->StopLooped(SFX::FeverMode);
  for (int i = 0; i < 10; ++i) Step(0.1f);
  sm->PlayRhythm(SFX::HitRhythm);
  EXPECT_EQ(Heard(), (Names{"b", "pad", "b", "b"}));
}

TEST_F(SoundManagerTest, MuteIsSavedSilencesEveryPlayAndSwitchesThePooledSourcesAndIcons) {
  SoundManager* sm = Load(3, true);
  auto* icon = Get<Image>("SoundButton");
  EXPECT_FALSE(Prefs::HasKey("MuteSFX")) << "an absent key means sound on, and a read never writes it";
  EXPECT_EQ(icon->sprite.shape, SpriteShape::SoundOn);
  sm->PlayLooped(SFX::FeverMode);
  // Throws away the loop's own "pad" play, so that the later check for silence covers just the
  // calls made while muted.
  Heard();

  sm->ToggleSFX();
  // The default of -1 separates a missing key from a stored 0, so this proves that the toggle
  // wrote a value.
  EXPECT_EQ(Prefs::GetInt("MuteSFX", -1), 1);
  EXPECT_TRUE(sm->MuteSFX());
  EXPECT_EQ(icon->sprite.shape, SpriteShape::SoundOff);
  for (auto& h : sm->sourcePool.GetList()) EXPECT_FALSE(h->gameObject().activeSelf()) << h->gameObject().name;
  // The UI source is not part of the pool and stays active. The silence of PlayOneShot() below
  // therefore can't come from a deactivated object.
  EXPECT_TRUE(Get<AudioSource>("SoundManager/uiSource")->gameObject().activeSelf());
  EXPECT_TRUE(sm->loopableClips[0].Source()->isPlaying()) << "a playing loop goes on after a mute";

  sm->PlayOneShot();
  sm->PlayOneShot(SFX::Shoot);
  sm->PlayOneShot(SFX::Shoot, 0.5f);
  sm->PlayOneShotAlternate(SFX::Wheel);
  sm->PlayRandomOneShot(SFX::Shoot);
  sm->PlayLooped(SFX::FeverMode);
  sm->PlayRhythm(SFX::HitRhythm);
  sm->UpdatePitch(SFX::FeverMode, 0.5f);
  EXPECT_TRUE(Heard().empty());
  // A muted call must leave the manager's state alone too. The alternate call did not flip the
  // index, and UpdatePitch, which would have given 1 - 0.5 = 0.5, left the loop at pitch 1.
  EXPECT_EQ(sm->alternateIndex, 0);
  EXPECT_FLOAT_EQ(sm->loopableClips[0].Source()->pitch, 1.0f);

  // The switch outlives the scene.
  sm = Load(3, true);
  // The icon belongs to the new scene and is fetched again. It shows the muted sprite without any
  // toggle, so the manager applied the stored setting while loading.
  icon = Get<Image>("SoundButton");
  EXPECT_EQ(icon->sprite.shape, SpriteShape::SoundOff);
  for (auto& h : sm->sourcePool.GetList()) EXPECT_FALSE(h->gameObject().activeSelf());
  sm->PlayOneShot(SFX::Shoot);
  EXPECT_TRUE(Heard().empty());

  sm->ToggleSFX();
  // Unmuting stores 0 and does not remove the key.
  EXPECT_EQ(Prefs::GetInt("MuteSFX", -1), 0);
  EXPECT_EQ(icon->sprite.shape, SpriteShape::SoundOn);
  for (auto& h : sm->sourcePool.GetList()) EXPECT_TRUE(h->gameObject().activeSelf());
  sm->PlayOneShot(SFX::Shoot);
  EXPECT_EQ(Heard(), Names{"a"});
}

TEST_F(SoundManagerTest, OnlyAStoredOneMutes) {
  // The value is stored before the scene loads, so both start-up and the later play meet it.
  // Treating any non-zero number as muted would fail here.
  Prefs::SetInt("MuteSFX", 2);
  SoundManager* sm = Load();
  EXPECT_FALSE(sm->MuteSFX());
  sm->PlayOneShot(SFX::Shoot);
  EXPECT_EQ(Heard(), Names{"a"});
}

TEST_F(SoundManagerTest, AFullPoolDropsTheSoundOrGrowsBySourceWhenAllowed) {
  SoundManager* sm = Load(2, false);
  // The pool is filled while the scene loads: both sources exist before the first play, numbered
  // from 0.
  ASSERT_NE(Active().Find("source-oneShot-0"), nullptr);
  ASSERT_NE(Active().Find("source-oneShot-1"), nullptr);
  sm->PlayOneShot(SFX::Shoot);
  sm->PlayOneShot(SFX::Wheel);
  sm->PlayOneShot(SFX::Prize);
  EXPECT_EQ(Heard(), (Names{"a", "d"})) << "no free source: dropped, without a message";
  EXPECT_EQ(sm->sourcePool.GetList().size(), 2u);

  // Moves the audio clock alone, past the 0.3 s clips, and frees both sources without running a
  // frame.
  Audio::Update(0.35f);  // both have ended
  sm->PlayOneShot(SFX::Prize);
  EXPECT_EQ(Heard(), Names{"c"});
  EXPECT_EQ(sm->sourcePool.GetList().size(), 2u) << "a finished source is reused";

  sm = Load(2, true);
  sm->PlayOneShot(SFX::Shoot);
  sm->PlayOneShot(SFX::Wheel);
  sm->PlayOneShot(SFX::Prize);
  EXPECT_EQ(Heard(), (Names{"a", "d", "c"}));
  ASSERT_EQ(sm->sourcePool.GetList().size(), 3u);
  // A grown source joins the end of the list and takes the next number, just like those made at
  // the start.
  EXPECT_EQ(sm->sourcePool.GetList()[2]->gameObject().name, "source-oneShot-2");
  EXPECT_EQ(sm->sourcePool.size, 2) << "growth leaves the configured size alone";
}

TEST_F(SoundManagerTest, ALoopFadesInAndOutOverAThirdOfASecondThenStops) {
  SoundManager* sm = Load();
  Step(0.1f);  // the fade's first step, taken at once, uses this frame's time
  sm->PlayLooped(SFX::FeverMode, 0.7f);
  AudioSource* loop = Active().Find("source-loopable-FeverMode")->GetComponent<AudioSource>();
  ASSERT_EQ(Audio::Recorder()->Plays().size(), 1u);
  EXPECT_EQ(LastPlay().clip, "pad");
  EXPECT_TRUE(LastPlay().loop);
  EXPECT_FLOAT_EQ(LastPlay().pitch, 1.0f);
  // The fade is linear over 0.35 s. After its first 0.1 s the volume is 0.7 * 0.1 / 0.35 = 0.2.
  EXPECT_NEAR(loop->volume, 0.7f * 0.1f / 0.35f, 1e-4f);
  // Four more frames bring the fade to 0.5 s, past its end, and the volume must rest exactly on
  // the target without overshooting.
  for (int i = 0; i < 4; ++i) Step(0.1f);
  EXPECT_FLOAT_EQ(loop->volume, 0.7f);

  sm->StopLooped(SFX::FeverMode);
  // The fade-out also takes its first step inside the call: 0.7 - 0.2 = 0.5.
  EXPECT_NEAR(loop->volume, 0.7f - 0.7f * 0.1f / 0.35f, 1e-4f);
  Step(0.1f);
  Step(0.1f);
  // 0.3 s into the fade the volume is about 0.1, so the loop must still be playing. The next frame
  // passes 0.35 s and lands on 0.
  EXPECT_TRUE(loop->isPlaying());
  Step(0.1f);
  EXPECT_FLOAT_EQ(loop->volume, 0.0f);
  // The stop is checked one frame after the volume has reached 0.
  Step(0.1f);
  EXPECT_FALSE(loop->isPlaying());
}

TEST_F(SoundManagerTest, StopLoopedOnANeverPlayedLoopMakesItsSourceFadesAndFindsNothingToStop) {
  SoundManager* sm = Load();
  Prefs::SetInt("MuteSFX", 1);  // a stop never looks at the switch
  Step(0.1f);
  sm->StopLooped(SFX::FeverMode);
  GameObject* made = Active().Find("source-loopable-FeverMode");
  ASSERT_NE(made, nullptr);
  AudioSource* loop = made->GetComponent<AudioSource>();
  EXPECT_TRUE(loop->loop);
  EXPECT_EQ(loop->clip, Audio::Clip("pad"));
  // A source that has never played fades from volume 1, so the first step leaves 1 - 0.1 / 0.35,
  // about 0.714.
  EXPECT_NEAR(loop->volume, 1.0f - 0.1f / 0.35f, 1e-4f);
  for (int i = 0; i < 5; ++i) Step(0.1f);
  EXPECT_FLOAT_EQ(loop->volume, 0.0f);
  EXPECT_FALSE(loop->isPlaying());
  EXPECT_TRUE(Heard().empty());
}

TEST_F(SoundManagerTest, UpdatePitchSetsOneMinusTheClampedPercentage) {
  // Pairs of percentage and expected pitch. 1.5 is clamped to 1 and gives 0; -1 is clamped to 0
  // and gives 1, so the pitch stays within 0 to 1.
  const std::pair<float, float> cases[] = {{0.25f, 0.75f}, {0.0f, 1.0f}, {1.5f, 0.0f}, {-1.0f, 1.0f}};
  SoundManager* sm = Load();
  sm->PlayLooped(SFX::FeverMode);
  AudioSource* loop = sm->loopableClips[0].Source();
  for (auto [percentage, pitch] : cases) {
    sm->UpdatePitch(SFX::FeverMode, percentage);
    EXPECT_FLOAT_EQ(loop->pitch, pitch) << percentage;
  }
  sm->PlayLooped(SFX::FeverMode);
  EXPECT_FLOAT_EQ(loop->pitch, 1.0f) << "a new play starts at pitch 1";
}

// The shipped prefab, on the shipped sounds.
TEST(SoundManagerPrefab, EveryKindHasItsClipsAndTheHitRhythmRisesThroughAllSixNotes) {
  // This test has no fixture, so it resets the engine itself, here and at its end. Types, asset
  // root and sounds are set up before the prefab is instantiated, because the prefab refers to
  // them.
  ResetEngine();
  Log::SetEcho(false);
  RegisterTypes();
  AssetDb::SetRoot(TT_TEST_ASSETS);
  Audio::LoadSounds(std::filesystem::path(TT_TEST_ASSETS) / "sounds");
  GameObject* o = Instantiate(AssetDb::Prefab("prefabs/sound_manager.json"));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->name, "SoundManager");
  auto* sm = o->GetComponent<SoundManager>();
  ASSERT_NE(sm, nullptr);
  EXPECT_EQ(SoundManager::Instance(), sm);
  EXPECT_EQ(sm->sourcePool.GetList().size(), 8u);
  EXPECT_TRUE(sm->sourcePool.canGrow);

  NullAudioDevice& device = *Audio::Recorder();
  auto heard = [&device]() {
    std::vector<std::string> out;
    for (const auto& p : device.Plays()) out.emplace_back(p.clip);
    device.ClearPlays();
    return out;
  };
  // The expected first clip of each kind, since PlayOneShot plays the first entry. Further clips,
  // such as the second wheel tick, are covered by the alternate and rhythm checks below.
  const std::pair<SFX, const char*> kinds[] = {
      {SFX::Click, "click"},
      {SFX::Shoot, "shoot"},
      {SFX::HitAnimal, "hit_animal"},
      {SFX::HitTree, "hit_tree"},
      {SFX::TreeGrow, "tree_grow"},
      {SFX::TreeStump, "tree_stump"},
      {SFX::FeverMode, "fever_mode"},
      {SFX::PowerUp, "power_up"},
      {SFX::TreeComplete, "tree_complete"},
      {SFX::LevelComplete, "level_complete"},
      {SFX::CamMove, "cam_move"},
      {SFX::Prize, "prize"},
      {SFX::PrizeBoss, "prize_boss"},
      {SFX::HitRhythm, "hit_rhythm_1"},
      {SFX::ShootFever, "shoot_fever"},
      {SFX::LastChance, "last_chance"},
      {SFX::Wheel, "wheel_tick_1"},
      {SFX::StarPop, "star_pop_1"},
  };
  for (auto [kind, clip] : kinds) {
    sm->PlayOneShot(kind);
    EXPECT_EQ(heard(), std::vector<std::string>{clip}) << EnumName(kind);
    Audio::Update(5.0f);  // every one-shot over: the pool stays at its size
  }
  // Checked at this point because no audio time passes from here on: the sources used below stay
  // busy, and the pool may grow.
  EXPECT_EQ(sm->sourcePool.GetList().size(), 8u);

  sm->PlayOneShotAlternate(SFX::Wheel);
  sm->PlayOneShotAlternate(SFX::Wheel);
  EXPECT_EQ(heard(), (std::vector<std::string>{"wheel_tick_2", "wheel_tick_1"}));

  sm->PlayOneShot();
  EXPECT_EQ(heard(), std::vector<std::string>{"click"});

  // The first hit plays position 1 of a longer rhythm, and here that is hit_rhythm_1. The prefab's
  // list therefore needs an entry in front of its first audible note; without it the climb would
  // begin on the second note. The seventh hit repeats the top note.
  for (int hit = 0; hit < 7; ++hit) sm->PlayRhythm(SFX::HitRhythm);
  EXPECT_EQ(heard(), (std::vector<std::string>{"hit_rhythm_1", "hit_rhythm_2", "hit_rhythm_3", "hit_rhythm_4",
                                               "hit_rhythm_5", "hit_rhythm_6", "hit_rhythm_6"}));
  const auto hitRhythm = std::find_if(sm->rhythmicClips.begin(), sm->rhythmicClips.end(),
                                      [](const RhythmicClip& c) { return c.type == SFX::HitRhythm; });
  ASSERT_NE(hitRhythm, sm->rhythmicClips.end());
  // Accepts 0.35 to 0.65 s, so the shipped value can be tuned a little without breaking the test.
  EXPECT_NEAR(hitRhythm->coolDownTime, 0.5f, 0.15f);
  // The level's stars: three notes, each higher.
  for (int star = 0; star < 4; ++star) sm->PlayRhythm(SFX::StarPop);
  EXPECT_EQ(heard(), (std::vector<std::string>{"star_pop_1", "star_pop_2", "star_pop_3", "star_pop_3"}));

  sm->PlayLooped(SFX::FeverMode);
  ASSERT_FALSE(device.Plays().empty());
  // FeverMode has a separate clip in each list: fever_mode as a one-shot above, fever_loop when
  // looped.
  EXPECT_EQ(device.Plays().back().clip, "fever_loop");
  EXPECT_TRUE(device.Plays().back().loop);
  // Searches for part of the line, so a missing clip of whatever kind is caught in the recent log.
  for (const std::string& line : Log::Recent()) EXPECT_EQ(line.find("No clip found"), std::string::npos) << line;

  ResetEngine();
}

}  // namespace
}  // namespace tt::testing
