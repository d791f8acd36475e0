// The level flow in the real scene, headless and through the bus: start-up,
// play, the tree countdown, completion, failure, the wheel counter, the
// difficulty ladder, zones and the reload behind the fader.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/asset/asset_db.h"
#include "engine/asset/instantiate.h"
#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/json.h"
#include "engine/services/haptics.h"
#include "engine/ui/button.h"
#include "game/level/difficulty.h"
#include "game/level/difficulty_preset.h"
#include "game/level/level.h"
#include "game/level/level_manager.h"
#include "game/level/score_animation.h"
#include "game/level/stats.h"
#include "game/tree/tree_preset.h"
#include "game/tree/zoning_controller.h"
#include "game/ui/fader.h"
#include "game/ui/ui_manager.h"
#include "tests/game/level/event_recorder.h"
#include "tests/scenarios/scenario.h"
#include "tests/temp_folder.h"

namespace tt::testing {
namespace {

// The events a level announces; each is recorded from the moment the scene
// is created, so the load-time announcements are heard too.
const char* const kRecorded[] = {"gameLoadedEvent",      "levelLoadedEvent",       "nextTreeEvent",
                                 "levelDataUpdateEvent", "preLevelCompleteEvent",  "levelCompleteEvent",
                                 "gameOverEvent",        "difficultyUpdatedEvent", "statsUpdateEvent",
                                 "coinCountUpdateEvent", "zoneSelectedEvent"};

// Fixture for the tests below. SetUp only starts the recorder and leaves the scene unloaded,
// because most tests must first write the saved values (level, coins, wheel count) that the scene
// reads while it starts. A test then calls LoadScene itself, drives the level by raising events or
// calling the manager, and reads the outcome from the recorded payloads and the store.
class LevelFlow : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    RecordEvents({std::begin(kRecorded), std::end(kRecorded)});
  }

  static GameEvent* Event(const std::string& id) {
    auto* e = AssetDb::Get<GameEvent>(id);
    EXPECT_NE(e, nullptr) << id;
    return e;
  }
  static void Raise(const std::string& id, const Payload& data = Payload::Empty()) { Event(id)->Invoke(data); }

  // The payloads of `id` heard so far.
  static std::vector<Payload> HeardOf(const std::string& id) {
    // The list is built anew at each call, so a result taken earlier does not grow when more
    // events are raised. Ask again after each step that should announce something.
    std::vector<Payload> out;
    for (const Heard& h : HeardEvents())
      if (h.event == id) out.push_back(h.data);
    return out;
  }

  static LevelManager* Manager() { return Get<LevelManager>("LevelManager"); }
  static Difficulty* Ladder() { return Get<Difficulty>("Difficulty"); }
  static void Play() { Get<UIManager>("UIManager")->PlayButtonPressed(); }
  static void DestroyTrees(int n) {
    for (int i = 0; i < n; ++i) Raise("treeDestroyedEvent");
  }

  // Runs frames until the scene has been replaced; false if it never was.
  bool RunUntilReloaded() {
    // The handle turns false once the old manager is destroyed with its scene, which is how the
    // reload is noticed. It has to be taken while the old scene still stands, so call this right
    // after asking for the reload. The limit of 180 frames is three seconds, well past the fade.
    Handle<LevelManager> old(Manager());
    for (int i = 0; i < 180 && old; ++i) Frames(1);
    return !old;
  }

  // Clears the level in play and goes on to the next one, spinning the wheel
  // first when it is due.
  void CompleteLevel() {
    // The count is passed by value, so the number of events stays fixed whatever their handlers do
    // to the field meanwhile.
    DestroyTrees(Manager()->treesToDestroy);
    // A due wheel makes play-next stay on the level, so without this spin the reload below would
    // never come.
    if (Manager()->WheelRequirementMet()) Raise("wheelSpinnedOnceEvent");
    // Cleared after the trees and the spin, so that what the caller finds afterwards comes from
    // play-next and the reloaded scene alone. Tests rely on this when they expect exactly one
    // levelLoadedEvent; the one from the earlier start of play would otherwise be counted too.
    HeardEvents().clear();
    Manager()->OnPlayNextPressed();
    // A fatal assertion returns from this helper only, and needs it to return void. The calling
    // test carries on with the failure recorded.
    ASSERT_TRUE(RunUntilReloaded());
  }

  static std::vector<int> Counts(const std::vector<Range>& ranges) {
    std::vector<int> out;
    for (const Range& r : ranges) out.push_back(r.count);
    return out;
  }
  static bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
};

TEST_F(LevelFlow, AFreshStoreStartsLevelOneWithTreesFromTheEasiestPreset) {
  // The tree count is drawn at random during the load, so several seeds are tried. Each turn wipes
  // the store and the recorded events first, and seeds before LoadScene, since seeding afterwards
  // would come too late for the draw.
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    Prefs::DeleteAll();
    HeardEvents().clear();
    Random::InitState(seed);
    LoadScene();
    const std::vector<int> easy = Counts(Ladder()->difficulties.front()->treeCountRanges);
    EXPECT_EQ(Level::LevelNumber(), 1);
    EXPECT_FALSE(Level::BonusLevel());
    EXPECT_TRUE(Level::HasData());
    EXPECT_TRUE(Contains(easy, Level::MaxTrees())) << Level::MaxTrees();
    EXPECT_EQ(Manager()->treesToDestroy, Level::MaxTrees());
    EXPECT_EQ(Manager()->difficulty, Ladder()->difficulties.front());

    // Tree count first in the game-loaded event, level number first when play starts.
    const std::vector<Payload> loaded = HeardOf("gameLoadedEvent");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].Int(0), Level::MaxTrees());
    EXPECT_EQ(loaded[0].Int(1), 1);
    EXPECT_FALSE(loaded[0].Bool(2));
    // Without a reload under way the main menu waits for the play button.
    EXPECT_TRUE(HeardOf("levelLoadedEvent").empty());
    // A few more frames, so that a start of play arriving late, and not just one made during the
    // load, would be caught.
    Frames(5);
    EXPECT_TRUE(HeardOf("levelLoadedEvent").empty());
    EXPECT_TRUE(LogHas("Difficulty Updated"));

    Play();
    const std::vector<Payload> started = HeardOf("levelLoadedEvent");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Int(0), 1);
    EXPECT_EQ(started[0].Int(1), Level::MaxTrees());
    EXPECT_FALSE(started[0].Bool(2));
  }
}

TEST_F(LevelFlow, CompletedLevelsWalkThroughABonusLevelBeforeTheFourth) {
  struct Step {
    int number;
    bool bonus;
  };
  // Each row is the state after one more cleared level, starting from level 1. Clearing 3 leads to
  // a bonus level that already carries the number 4, and clearing that one leads to the regular 4,
  // so the number stands still for one step.
  const Step walk[] = {{2, false}, {3, false}, {4, true}, {4, false}, {5, false}};
  LoadScene();
  Play();
  for (const Step& s : walk) {
    CompleteLevel();
    EXPECT_EQ(Level::LevelNumber(), s.number);
    EXPECT_EQ(Level::BonusLevel(), s.bonus) << "level " << s.number;
    if (s.bonus) {
      EXPECT_EQ(Level::MaxTrees(), 1);
    }
    // The reloaded scene plays at once.
    const std::vector<Payload> started = HeardOf("levelLoadedEvent");
    ASSERT_EQ(started.size(), 1u) << "level " << s.number;
    EXPECT_EQ(started[0].Int(0), s.number);
    EXPECT_EQ(started[0].Int(1), Level::MaxTrees());
    EXPECT_EQ(started[0].Bool(2), s.bonus);
    EXPECT_EQ(Manager()->treesToDestroy, Level::MaxTrees());
  }
  EXPECT_TRUE(LogHas("PlayNext"));
}

TEST_F(LevelFlow, TheTreeCountdownAnnouncesEachTreeAndTheEnd) {
  Prefs::SetInt("MaxTrees", 3);
  // Marks the saved level as filled in, so the load keeps the three trees set above instead of
  // drawing a count of its own. The countdown figures below depend on it.
  Prefs::SetInt("HasData", 1);
  Prefs::SetInt("LevelNumber", 6);
  Prefs::SetInt("Coins", 10);
  LoadScene();
  Play();
  // Coins won in this level are counted apart from the 10 already saved: the completion payload
  // further down must carry 35, not 45.
  Stats::Instance()->CollectLevelCompleteCoins(35);

  Haptics::ClearRecorded();
  DestroyTrees(1);
  DestroyTrees(1);
  EXPECT_EQ(Haptics::Recorded(), (std::vector<std::string>{"success", "success"}));
  std::vector<Payload> next = HeardOf("nextTreeEvent");
  std::vector<Payload> data = HeardOf("levelDataUpdateEvent");
  // Of three trees, the first to fall leaves 2, so the next is an ordinary one; the second leaves
  // 1, and that last tree is the boss. The boss flag therefore goes out with the event before the
  // boss is played, not when it falls.
  ASSERT_EQ(next.size(), 2u);
  EXPECT_FALSE(next[0].Bool(0));
  EXPECT_TRUE(next[1].Bool(0));  // the boss tree comes
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[0].Int(0), 2);
  EXPECT_EQ(data[1].Int(0), 1);
  EXPECT_EQ(data[1].Int(1), 6);
  EXPECT_FALSE(data[1].Bool(2));
  EXPECT_TRUE(HeardOf("preLevelCompleteEvent").empty());

  // Set off its normal value on purpose, so that finding 1.0 afterwards proves that completing the
  // level restores the time scale.
  Time::SetTimeScale(1.5f);
  DestroyTrees(1);
  const std::vector<Payload> done = HeardOf("preLevelCompleteEvent");
  // In this payload field 0 is the level just cleared, field 1 the levels cleared towards the
  // wheel, field 3 whether the wheel is due and field 5 the coins won in the level.
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].Int(0), 6);
  EXPECT_EQ(done[0].Int(1), 1);
  EXPECT_EQ(done[0].Int(2), 3);
  EXPECT_FALSE(done[0].Bool(3));
  EXPECT_FALSE(done[0].Bool(4));
  EXPECT_EQ(done[0].Int(5), 35);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(Haptics::Recorded().back(), "pop");
  // Nothing advances before play-next.
  EXPECT_EQ(Level::LevelNumber(), 6);
  EXPECT_TRUE(HeardOf("levelCompleteEvent").empty());

  // A stray tree-destroyed event past the end completes again.
  DestroyTrees(1);
  EXPECT_EQ(HeardOf("preLevelCompleteEvent").size(), 2u);
}

TEST_F(LevelFlow, TheWheelCounterStopsAtTheRequirementAndASpinResetsIt) {
  struct Case {
    int clearedBefore, clearedAfter;
    bool due;
  };
  // Each clear adds one up to the requirement of 3: from 2 it reaches 3 and the wheel falls due,
  // and from 3 it stays at 3. The due case must stay last, because the steps after the loop go on
  // in the scene it leaves behind, with the count at 3 and the level complete.
  const Case cases[] = {{0, 1, false}, {1, 2, false}, {2, 3, true}, {3, 3, true}};
  for (const Case& c : cases) {
    Prefs::DeleteAll();
    HeardEvents().clear();
    Prefs::SetInt("LevelsCleared", c.clearedBefore);
    LoadScene();
    ASSERT_EQ(Manager()->fortuneWheelRequirement, 3);
    Play();
    DestroyTrees(Manager()->treesToDestroy);
    const std::vector<Payload> done = HeardOf("preLevelCompleteEvent");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].Int(1), c.clearedAfter);
    EXPECT_EQ(done[0].Bool(3), c.due);
    EXPECT_EQ(Manager()->LevelsCleared(), c.clearedAfter);
  }

  // The wheel is due: play-next stays on this level until it is spun.
  Manager()->OnPlayNextPressed();
  // A full second, about twice what the fade needs to reach black, so a reload started by mistake
  // would show by now.
  Frames(60);
  EXPECT_FALSE(LogHas("PlayNext"));
  EXPECT_EQ(Level::LevelNumber(), 1);
  EXPECT_FALSE(LevelManager::Reloading());

  Raise("wheelSpinnedOnceEvent");
  EXPECT_EQ(Manager()->LevelsCleared(), 0);
  Manager()->OnPlayNextPressed();
  EXPECT_TRUE(LogHas("PlayNext"));
  ASSERT_TRUE(RunUntilReloaded());
  EXPECT_EQ(Level::LevelNumber(), 2);
}

// When the wheel is due the level-complete screen's button opens it; the
// spin resets the count, and the wheel's own button then leads on.
TEST_F(LevelFlow, PlayNextOpensTheDueWheelAndItsContinueLeadsToTheNextLevel) {
  // One short of the requirement, so the single level cleared here makes the wheel due.
  Prefs::SetInt("LevelsCleared", 2);
  LoadScene();
  Play();
  DestroyTrees(Manager()->treesToDestroy);
  ASSERT_TRUE(Manager()->WheelRequirementMet());
  // Clicking the button, rather than calling the manager, also tests how the scene wires it.
  // Opening the wheel does not touch the count, which is still 3 until the spin.
  Get<Button>("LevelComplete/Safe/Panel/PlayNextButton")->Click();
  ASSERT_TRUE(Object("Wheel")->activeSelf());
  EXPECT_EQ(Manager()->LevelsCleared(), 3);
  Get<Button>("Wheel/Safe/FreeSpinButton")->Click();
  // Six seconds, enough for the spin to run out. It resets the count but does not advance the
  // level; that waits for the wheel's own button.
  Frames(60 * 6);
  EXPECT_EQ(Manager()->LevelsCleared(), 0);
  EXPECT_EQ(Level::LevelNumber(), 1);
  Get<Button>("Wheel/Safe/WheelContinueButton")->Click();
  ASSERT_TRUE(RunUntilReloaded());
  EXPECT_EQ(Level::LevelNumber(), 2);
}

// Leaving the game on LEVEL COMPLETE (a quit, a closed window, a hidden page:
// each sends the pause the platform sends) keeps the level cleared: the
// saved state moves on as NEXT would move it, once, and a wheel that is due
// stays due. Coming back and tapping NEXT moves it no further.
TEST_F(LevelFlow, LeavingOnLevelCompleteAdvancesTheLevelOnceAndADueWheelStaysDue) {
  // Starting from 0 the clear makes 1 and no wheel is due; starting from 2 it makes 3 and the
  // wheel is due. Both ways of going on from the screen are covered.
  for (const int clearedBefore : {0, 2}) {
    SCOPED_TRACE(clearedBefore);
    Prefs::DeleteAll();
    Prefs::SetInt("LevelsCleared", clearedBefore);
    LoadScene();
    Play();
    DestroyTrees(Manager()->treesToDestroy);
    ASSERT_TRUE(Object("LevelComplete")->activeInHierarchy());
    const bool due = Manager()->WheelRequirementMet();
    EXPECT_EQ(due, clearedBefore == 2);
    // The last clearing in this turn. The count of one levelCompleteEvent at the end therefore
    // spans both leaves, the tap on NEXT and the reload; clearing again in between would hide a
    // second advance.
    HeardEvents().clear();
    Application::NotifyPause(true);
    EXPECT_EQ(Level::LevelNumber(), 2);
    EXPECT_EQ(HeardOf("levelCompleteEvent").size(), 1u);
    EXPECT_EQ(Manager()->WheelRequirementMet(), due);
    Application::NotifyPause(false);
    Application::NotifyPause(true);
    EXPECT_EQ(Level::LevelNumber(), 2) << "a second leave moves it no further";

    Get<Button>("LevelComplete/Safe/Panel/PlayNextButton")->Click();
    if (due) {
      ASSERT_TRUE(Object("Wheel")->activeSelf());
      Get<Button>("Wheel/Safe/FreeSpinButton")->Click();
      Frames(60 * 6);
      Get<Button>("Wheel/Safe/WheelContinueButton")->Click();
    }
    // The level has already moved on in the store, yet NEXT must still reload the scene, and the
    // number must remain 2 after it.
    ASSERT_TRUE(RunUntilReloaded());
    EXPECT_EQ(Level::LevelNumber(), 2);
    EXPECT_EQ(HeardOf("levelCompleteEvent").size(), 1u);
  }
}

// Leaving during play keeps the level as it is: only a cleared one moves on.
TEST_F(LevelFlow, LeavingDuringPlayKeepsTheLevel) {
  LoadScene();
  Play();
  // One tree short of completion. If the level drew a single tree this raises nothing at all, and
  // the level is still in play as the test needs.
  DestroyTrees(Manager()->treesToDestroy - 1);
  Application::NotifyPause(true);
  EXPECT_EQ(Level::LevelNumber(), 1);
}

TEST_F(LevelFlow, AFailureIsLabelledWithTheTreeInPlay) {
  struct Case {
    int level, trees, destroyed;
    const char* label;
  };
  // The label is the level, a dot and the tree in play, counted from one: with 1 of 3 trees down
  // it is the second, "5.2". The last tree reads "boss" instead of its number, so 2 of 3 down
  // gives "5.boss", and a level with one tree is at its boss from the start.
  const Case cases[] = {
      {5, 3, 0, "5.1"}, {5, 3, 1, "5.2"},    {5, 3, 2, "5.boss"},
      {7, 4, 1, "7.2"}, {7, 4, 3, "7.boss"}, {9, 1, 0, "9.boss"},
  };
  for (const Case& c : cases) {
    Prefs::DeleteAll();
    HeardEvents().clear();
    Prefs::SetInt("LevelNumber", c.level);
    Prefs::SetInt("MaxTrees", c.trees);
    Prefs::SetInt("HasData", 1);
    Prefs::SetInt("HighScore", 150);
    Prefs::SetInt("Score", 120);
    LoadScene();
    Play();
    DestroyTrees(c.destroyed);
    // The new-best flag is true although 120 is below the saved best of 150. It must come out of
    // gameOverEvent unchanged, which shows that it is passed on from this payload and not worked
    // out again from the scores.
    Raise("preGameOverEvent", Payload{Box(120), Box(true)});
    const std::vector<Payload> over = HeardOf("gameOverEvent");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].Int(0), 120);
    EXPECT_EQ(over[0].Int(1), 150);
    EXPECT_TRUE(over[0].Bool(2));
    EXPECT_EQ(over[0].Int(3), c.level);
    EXPECT_EQ(over[0].Text(4), c.label);
    // The run's score starts over; the level stays.
    EXPECT_EQ(Stats::Instance()->Score(), 0);
    EXPECT_EQ(Level::LevelNumber(), c.level);
  }
}

TEST_F(LevelFlow, GodRaysGreetOnlyABonusLevel) {
  for (bool bonus : {false, true}) {
    Prefs::DeleteAll();
    // Both turns use the same level number, so the saved bonus flag is the only thing that can
    // make the difference. The rays must be idle after the load in either case and may start only
    // with play.
    Prefs::SetInt("LevelNumber", 4);
    Prefs::SetInt("BonusLevel", bonus ? 1 : 0);
    LoadScene();
    ParticleSystem* rays = Manager()->godRaysParticles.get();
    ASSERT_NE(rays, nullptr);
    EXPECT_FALSE(rays->isPlaying());
    Play();
    EXPECT_EQ(rays->isPlaying(), bonus);
  }
}

TEST_F(LevelFlow, ARestartReloadsBehindTheFaderIntoTheSameLevel) {
  Prefs::SetInt("LevelNumber", 3);
  LoadScene();
  Play();
  const int trees = Level::MaxTrees();
  // One tree is felled so that the restart has something to undo: afterwards the countdown must be
  // back at the full number remembered above.
  DestroyTrees(1);
  Time::SetTimeScale(0);  // paused: the fade runs on real time all the same
  HeardEvents().clear();
  Manager()->OnLevelRestart();
  EXPECT_TRUE(LogHas("OnLevelRestart"));
  EXPECT_TRUE(LevelManager::Reloading());
  ASSERT_NE(Fader::Instance(), nullptr);
  EXPECT_TRUE(Fader::Instance()->IsFlashing());

  // The scene goes only once the screen is black, about half a second on.
  Handle<LevelManager> old(Manager());
  // 25 frames are a little over 0.4 seconds, just short of black, so the old manager must still be
  // alive. A shorter fade would make this check fail.
  Frames(25);
  EXPECT_TRUE(old);
  ASSERT_TRUE(RunUntilReloaded());
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_TRUE(LogHas("SceneLoaded"));
  EXPECT_FALSE(LevelManager::Reloading());
  EXPECT_EQ(Level::LevelNumber(), 3);
  EXPECT_EQ(Level::MaxTrees(), trees);
  const std::vector<Payload> started = HeardOf("levelLoadedEvent");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].Int(1), trees);
  EXPECT_EQ(Manager()->treesToDestroy, trees);
}

TEST_F(LevelFlow, AReloadCutShortByQuittingStartsPlayAtTheNextLaunch) {
  // The store as it stands when the game ends in the middle of a reload. The next load must take
  // the flag as a request to play at once, without the play button, and then clear it.
  Prefs::SetInt("Reloading", 1);
  LoadScene();
  EXPECT_TRUE(LogHas("SceneLoaded"));
  EXPECT_EQ(HeardOf("levelLoadedEvent").size(), 1u);
  EXPECT_FALSE(LevelManager::Reloading());
}

TEST_F(LevelFlow, TheDifficultyStepsOncePerLevelPastThePresetsLimit) {
  LoadScene();
  const std::vector<DifficultyPreset*>& presets = Ladder()->difficulties;
  ASSERT_GE(presets.size(), 3u);
  // The y of a preset's limits is the last level it still covers. With the next level equal to it
  // the index stays, and one past it the index goes up by one. The test asserts that the second
  // limit lies above the first, otherwise the rows below would contradict each other.
  const int first = static_cast<int>(presets[0]->levelLimits.y);
  const int second = static_cast<int>(presets[1]->levelLimits.y);
  const int last = static_cast<int>(presets.size()) - 1;
  ASSERT_LT(first, second);
  struct Case {
    int indexBefore, nextLevel, indexAfter;
    bool announced;
  };
  const Case cases[] = {
      {0, first, 0, true},
      {0, first + 1, 1, true},
      {1, second, 1, true},
      {1, second + 1, 2, true},
      {0, second + 40, 1, true},     // one step at most
      {last, 2000, last, false},  // the hardest preset stays, silently
  };
  for (const Case& c : cases) {
    Prefs::SetInt("DifficultyIndex", c.indexBefore);
    HeardEvents().clear();
    // The event carries the level about to be played, not the one just cleared. The index is put
    // straight into the store before each case, so the ladder has to read it there when the event
    // arrives.
    Raise("levelCompleteEvent", Payload{Box(c.nextLevel)});
    EXPECT_EQ(Ladder()->Index(), c.indexAfter) << "level " << c.nextLevel;
    const std::vector<Payload> announced = HeardOf("difficultyUpdatedEvent");
    // The preset is announced even when it has not changed, as in the first row. Only a level past
    // the hardest preset's limit stays silent.
    ASSERT_EQ(announced.size(), c.announced ? 1u : 0u) << "level " << c.nextLevel;
    if (c.announced) {
      EXPECT_EQ(announced[0].Get<DifficultyPreset>(0), presets[c.indexAfter]);
      EXPECT_EQ(Manager()->difficulty, presets[c.indexAfter]);
    }
  }

  // The saved index never points past the last preset.
  Ladder()->SetIndex(last + 99);
  EXPECT_EQ(Prefs::GetInt("DifficultyIndex"), last);
  // Writing to the store directly goes round the clamp in SetIndex, so this checks the clamp made
  // on reading as well.
  Prefs::SetInt("DifficultyIndex", last + 5);
  EXPECT_EQ(Difficulty::CurrentDifficulty(), presets.back());
}

TEST_F(LevelFlow, PassingTheEasiestPresetDrawsTheNextLevelFromTheNextOne) {
  // The last level the easiest preset covers. The ladder must step before the tree count of level
  // 11 is drawn, or that count would still come from the old preset.
  Prefs::SetInt("LevelNumber", 10);
  LoadScene();
  Play();
  CompleteLevel();
  EXPECT_EQ(Level::LevelNumber(), 11);
  EXPECT_EQ(Ladder()->Index(), 1);
  EXPECT_TRUE(Contains(Counts(Ladder()->difficulties[1]->treeCountRanges), Level::MaxTrees()));
}

TEST_F(LevelFlow, AnimalCountsFollowTheLevelNumber) {
  Prefs::SetInt("LevelNumber", 28);
  Prefs::SetInt("HasData", 1);
  LoadScene();
  DifficultyPreset* preset = Difficulty::CurrentDifficulty();
  // At level 28 both counts reach their caps: 1 + 28 / 7 is 5, held to 3, and 3 + 28 / 4 is 10,
  // held to 9. The event below gives level 4 in its second field, which makes 1 + 0 = 1 and 3 + 1
  // = 4.
  EXPECT_EQ(preset->minAnimalsCount, 3);
  EXPECT_EQ(preset->maxAnimalsCount, 9);
  Raise("levelDataUpdateEvent", Payload{Box(1), Box(4), Box(false)});
  EXPECT_EQ(preset->minAnimalsCount, 1);
  EXPECT_EQ(preset->maxAnimalsCount, 4);
}

TEST_F(LevelFlow, ABossTreeDrawsItsAnimalsAsIfTheLevelWereFurtherOn) {
  Prefs::SetInt("LevelNumber", 4);
  LoadScene();
  Play();
  const int ahead = Ladder()->bossLevelsAhead;
  ASSERT_GT(ahead, 0);
  DifficultyPreset* preset = Difficulty::CurrentDifficulty();
  struct Case {
    bool boss;
    int level;  // whose counts the next tree draws from
  };
  // The expected counts are computed from the scene's own bossLevelsAhead, so tuning that value
  // does not break the test. The divisions are whole-number ones: level 4 gives 1 and 4, and if
  // the boss were 10 levels ahead, level 14 would give 3 and 6.
  for (const Case c : {Case{false, 4}, Case{true, 4 + ahead}}) {
    Raise("nextTreeEvent", Payload{Box(c.boss)});
    EXPECT_EQ(preset->minAnimalsCount, std::clamp(1 + c.level / 7, 1, 3)) << c.boss;
    EXPECT_EQ(preset->maxAnimalsCount, std::clamp(3 + c.level / 4, 2, 9)) << c.boss;
  }
}

TEST_F(LevelFlow, TheZoneChangesEverySoManyLevelsAndBonusLevelsShowTheBonusZone) {
  LoadScene();
  ZoningController* zoning = Get<ZoningController>("Zones");
  ASSERT_EQ(zoning->zones.size(), 3u);
  ASSERT_EQ(zoning->levelRequriementForNewZone, 5);

  // Every scene start announces the saved zone, the first on a fresh store.
  std::vector<Payload> shown = HeardOf("zoneSelectedEvent");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Get<TreePreset>(0), zoning->zones[0]);

  struct Case {
    int level, zoneAfter;
  };
  // The saved zone moves at multiples of five and wraps after the third: 10 / 5 is 2, and 15 / 5
  // is 3, which comes round to 0. Levels 7 and 12 lie in between and must leave it alone.
  const Case steps[] = {{5, 1}, {7, 1}, {10, 2}, {12, 2}, {15, 0}};
  for (const Case& c : steps) {
    Raise("levelCompleteEvent", Payload{Box(c.level)});
    EXPECT_EQ(Prefs::GetInt("ZoneIndex"), c.zoneAfter) << "level " << c.level;
  }

  // Gives the zone announced for a loaded level, or null unless exactly one was announced. Silence
  // and a double announcement thus both fail the comparisons below.
  auto announced = [&](bool bonus) {
    HeardEvents().clear();
    Raise("gameLoadedEvent", Payload{Box(2), Box(1), Box(bonus)});
    std::vector<Payload> z = HeardOf("zoneSelectedEvent");
    return z.size() == 1 ? z[0].Get<TreePreset>(0) : nullptr;
  };
  Prefs::SetInt("ZoneIndex", 2);
  EXPECT_EQ(announced(false), zoning->zones[2]);
  EXPECT_EQ(announced(true), zoning->bonusZone);
  EXPECT_EQ(Prefs::GetInt("ZoneIndex"), 2);  // a bonus level leaves the saved zone alone
  Prefs::SetInt("ZoneIndex", 9);             // left over from a longer list
  EXPECT_EQ(announced(false), zoning->zones[0]);

  // The test switch outranks everything else: zone 1 is shown for a bonus level and for a regular
  // one, whatever index is saved.
  zoning->test = true;
  zoning->testZoneIndex = 1;
  EXPECT_EQ(announced(true), zoning->zones[1]);
  EXPECT_EQ(announced(false), zoning->zones[1]);
}

TEST_F(LevelFlow, TheLevelSequenceShowsEveryZoneInTurn) {
  LoadScene();
  ZoningController* zoning = Get<ZoningController>("Zones");
  const int step = zoning->levelRequriementForNewZone;
  const int zones = static_cast<int>(zoning->zones.size());
  ASSERT_EQ(step, 5);
  ASSERT_EQ(zones, 3);

  // Levels 1 to 41 as the level state runs them (bonus 4, 4, 5 ... bonus
  // 20, 20 ...); the regular zone of level n is zones[(n / step) % zones].
  struct Row {
    int from, to;
    const char* zone;
  };
  const Row rows[] = {{1, 4, "zoneMeadow"},   {5, 9, "zoneAutumn"},   {10, 14, "zoneWinter"},
                      {15, 19, "zoneMeadow"}, {20, 24, "zoneAutumn"}, {25, 29, "zoneWinter"},
                      {30, 34, "zoneMeadow"}, {35, 39, "zoneAutumn"}, {40, 41, "zoneWinter"}};
  auto expected = [&](int level) -> std::string {
    for (const Row& r : rows)
      if (level >= r.from && level <= r.to) return r.zone;
    return "?";
  };
  int bonusLevels = 0;
  std::vector<std::string> regularZonesInOrder;
  // Walks the level state by hand, with no scene reload between levels. A bonus level shares its
  // number with the regular level after it, so the loop runs 51 times for 41 numbers.
  while (Level::LevelNumber() <= 41) {
    const int level = Level::LevelNumber();
    const bool bonus = Level::BonusLevel();
    HeardEvents().clear();
    Raise("gameLoadedEvent", Payload{Box(1), Box(level), Box(bonus)});
    std::vector<Payload> shown = HeardOf("zoneSelectedEvent");
    ASSERT_EQ(shown.size(), 1u) << "level " << level;
    auto* zone = shown[0].Get<TreePreset>(0);
    ASSERT_NE(zone, nullptr);
    if (bonus) {
      ++bonusLevels;
      EXPECT_EQ(level % 4, 0);
      EXPECT_EQ(zone, zoning->bonusZone) << "bonus level " << level;
    } else {
      EXPECT_EQ(zone->Id(), expected(level)) << "level " << level;
      // Only a change of zone is noted, so the five levels of a zone make one entry. Bonus levels
      // are left out, as their own zone would split the runs.
      if (regularZonesInOrder.empty() || regularZonesInOrder.back() != zone->Id())
        regularZonesInOrder.push_back(zone->Id());
    }
    // The state advances first, so that the event carries the new number. Raised the other way
    // round, the zone would change one level late and level 5 would still show the meadow.
    Level::OnLevelComplete();
    Raise("levelCompleteEvent", Payload{Box(Level::LevelNumber())});
  }
  // The bonus levels are 4, 8 and so on up to 40.
  EXPECT_EQ(bonusLevels, 10);
  EXPECT_EQ(regularZonesInOrder,
            (std::vector<std::string>{"zoneMeadow", "zoneAutumn", "zoneWinter", "zoneMeadow", "zoneAutumn",
                                      "zoneWinter", "zoneMeadow", "zoneAutumn", "zoneWinter"}));
}

TEST_F(LevelFlow, StatsAnnounceTheStoredValuesAtEveryLoadAndEveryWrite) {
  Prefs::SetInt("Score", 40);
  Prefs::SetInt("Coins", 75);
  LoadScene();
  ASSERT_GE(HeardEvents().size(), 2u);
  std::vector<std::string> order;
  for (const Heard& h : HeardEvents())
    if (h.event == "statsUpdateEvent" || h.event == "coinCountUpdateEvent") order.push_back(h.event);
  EXPECT_EQ(order, (std::vector<std::string>{"statsUpdateEvent", "coinCountUpdateEvent"}));
  EXPECT_EQ(HeardOf("statsUpdateEvent")[0].Int(0), 40);
  EXPECT_EQ(HeardOf("statsUpdateEvent")[0].Int(1), 75);
  EXPECT_EQ(HeardOf("coinCountUpdateEvent")[0].Int(0), 75);

  HeardEvents().clear();
  // This one call is worth 1 point and 10 coins: coins go from 75 to 85 and are announced first,
  // and the last stats event carries the score of 41.
  Stats::Instance()->UpdateScore(1, false, false, true);
  ASSERT_EQ(HeardEvents().size(), 3u);
  EXPECT_EQ(HeardEvents()[0].event, "coinCountUpdateEvent");
  EXPECT_EQ(HeardEvents()[0].data.Int(0), 85);
  EXPECT_EQ(HeardEvents()[1].event, "statsUpdateEvent");
  EXPECT_EQ(HeardEvents()[2].event, "statsUpdateEvent");
  EXPECT_EQ(HeardEvents()[2].data.Int(0), 41);
  // The pop-up pool of the scene handed one out.
  EXPECT_EQ(Stats::Instance()->effectsPool->GetList().front()->value, 10);
  // Coins of the level start over with the next scene.
  EXPECT_EQ(Stats::Instance()->CoinsThisRound(), 10);
  Prefs::SetInt("Reloading", 1);
  SceneManager::LoadScene(0);
  Frames(1);
  // The instance is asked for again after the load, since the scene has been replaced. The level's
  // coins are back at 0 while the saved total keeps its 85.
  EXPECT_EQ(Stats::Instance()->CoinsThisRound(), 0);
  EXPECT_EQ(Stats::Instance()->Coins(), 85);
}

// ---- the program itself --------------------------------------------------

int RunProgram(const std::string& args, const std::filesystem::path& errors) {
  const std::string command = std::string(TT_BINARY) + " " + args + " >/dev/null 2>" + errors.string();
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns the whole file as text, or an empty string when it cannot be opened, in which case the
// caller's own check on the content fails.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(LevelFlow, TheProgramStartsAFreshPlayerOnTheEasiestPreset) {
  // Loaded in this process only to learn which tree counts the easiest preset offers. The program
  // then runs as a process of its own, with a new data folder that makes it a first launch.
  LoadScene();
  const std::vector<int> easy = Counts(Ladder()->difficulties.front()->treeCountRanges);
  TempFolder dir("level-fresh");
  const int status =
      RunProgram("--headless --frames 10 --seed 4 --data-dir " + dir.path().string(), dir.path() / "err.txt");
  EXPECT_EQ(status, 0) << ReadFile(dir.path() / "err.txt");
  const Json prefs = Json::parse(ReadFile(dir.path() / "prefs.json"));
  // A missing key reads as 0, so a program that saved nothing for the level fails here too.
  EXPECT_EQ(prefs["ints"].value("HasData", 0), 1);
  EXPECT_TRUE(Contains(easy, prefs["ints"].value("MaxTrees", 0))) << prefs.dump();
}

TEST_F(LevelFlow, BrokenDataStopsTheStartWithOneMessage) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* mentions;
  };
  const Case cases[] = {
      {"data/difficulty.json", "\"maxLayer\": 2,", "\"maxLayers\": 2,", "difficulty.json"},  // a wrong field
      {"scenes/game.json", "\"gameLoadedEvent\": \"gameLoadedEvent\"", "\"gameLoadedEvent\": \"noSuchEvent\"",
       "noSuchEvent"},  // a missing reference
      {"scenes/game.json", "\"method\": \"OnTreeDestroyed\"", "\"method\": \"OnTreeDestroy\"",
       "OnTreeDestroy"},  // a bad event wiring
  };
  for (const Case& c : cases) {
    TempFolder dir("level-broken");
    const std::filesystem::path assets = dir.path() / "assets";
    // Each case damages its own copy, so the assets shared by the other tests stay whole.
    std::filesystem::copy(TT_TEST_ASSETS, assets, std::filesystem::copy_options::recursive);
    std::string text = ReadFile(assets / c.file);
    const size_t at = text.find(c.from);
    // Makes sure the edit really happens. If the data changes its wording, the test says so here
    // instead of running the program on sound data.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program starts.
    std::ofstream(assets / c.file) << text;

    const std::filesystem::path errors = dir.path() / "err.txt";
    const int status = RunProgram(
        "--headless --frames 5 --assets " + assets.string() + " --data-dir " + (dir.path() / "data").string(), errors);
    // The code must be exactly 2, the program's orderly stop on bad data. A crash would come back
    // as another value, such as -1.
    EXPECT_EQ(status, 2) << c.mentions;
    const std::string message = ReadFile(errors);
    EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
    // One message (the log echoes it as its error line).
    size_t messages = 0;
    for (size_t at = message.find("timbertoss: "); at != std::string::npos; at = message.find("timbertoss: ", at + 1))
      ++messages;
    EXPECT_EQ(messages, 1u) << message;
  }
}

}  // namespace
}  // namespace tt::testing
