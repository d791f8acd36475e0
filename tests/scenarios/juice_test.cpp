// The small ceremonies of the real scene, seen as a player sees them: the
// level's stars popping one by one with a rising note, panels that spring
// in without keeping a finger from their buttons, a new best with its
// ribbon and confetti, the daily claim stamped, and all of it calmer when
// the player has asked for reduced motion.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/transform.h"
#include "game/framework/player_settings.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

class Juice : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    LoadScene();
  }
  static void Raise(const std::string& id, const Payload& data) { AssetDb::Get<GameEvent>(id)->Invoke(data); }
  static float ScaleOf(const std::string& path) { return Object(path)->transform().localScale.x; }
  // The clips played since the recorder was last cleared whose name starts so.
  static std::vector<std::string> PlayedLike(const std::string& prefix) {
    std::vector<std::string> out;
    if (NullAudioDevice* rec = Audio::Recorder())
      for (const auto& p : rec->Plays())
        if (p.clip.rfind(prefix, 0) == 0) out.emplace_back(p.clip);
    return out;
  }
  static void ClearPlays() {
    if (NullAudioDevice* rec = Audio::Recorder()) rec->ClearPlays();
  }
};

TEST_F(Juice, TheLevelsStarsPopOneByOneEachWithANoteHigher) {
  const std::string stars = "LevelComplete/Safe/Panel/Stars/Star";
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    PlayerSettings::SetReducedMotion(reduced);
    LoadScene();
    ClearPlays();
    Raise("preLevelCompleteEvent", Payload{Box(5), Box(1), Box(3), Box(false), Box(false), Box(20)});
    int poppedAt[3] = {-1, -1, -1};
    float largest[3] = {0, 0, 0};
    for (int frame = 0; frame < 90; ++frame) {
      for (int i = 0; i < 3; ++i) {
        const float s = ScaleOf(stars + std::to_string(i + 1));
        largest[i] = std::max(largest[i], s);
        if (poppedAt[i] < 0 && s > 0.0f) poppedAt[i] = frame;
        if (frame == 0) EXPECT_EQ(s, 0.0f) << "no star shows before its pop";
      }
      Frames(1);
    }
    for (int i = 0; i < 3; ++i) {
      ASSERT_GE(poppedAt[i], 0) << "star " << i + 1 << " never popped";
      EXPECT_FLOAT_EQ(ScaleOf(stars + std::to_string(i + 1)), 1.0f);
      if (i > 0) EXPECT_GE(poppedAt[i] - poppedAt[i - 1], 10) << "one by one";
      if (reduced)
        EXPECT_FLOAT_EQ(largest[i], 1.0f) << "it just appears";
      else
        EXPECT_GT(largest[i], 1.05f) << "it pops past its size";
    }
    EXPECT_EQ(PlayedLike("star_pop"), (std::vector<std::string>{"star_pop_1", "star_pop_2", "star_pop_3"}));
  }
}

// Each panel springs in as a finger opens it: drawn small on its first
// frame, past its size a moment later, at rest at its size within the
// spring's third of a second; and its way out takes a tap mid-spring, at
// the button's point on screen then. Under reduced motion it just appears.
TEST_F(Juice, PanelsSpringInAndTheirButtonsTakeATapMidSpring) {
  struct Case {
    const char* open;
    const char* panel;
    const char* close;
  };
  const Case cases[] = {
      {"ShopButton", "Shop/Panel", "ShopBackButton"},
      {"SkinShopButton", "SkinShop/Panel", "SkinShopBackButton"},
      {"DailyRewardsButton", "DailyRewards/Panel", "DailyRewardsCloseButton"},
      {"SettingsButton", "Settings/Safe/Panel", "SettingsCloseButton"},
  };
  for (bool reduced : {false, true}) {
    PlayerSettings::SetReducedMotion(reduced);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.panel) + (reduced ? ", reduced motion" : ""));
      LoadScene();
      Frames(2);
      Press(c.open);
      ASSERT_TRUE(Object(c.panel)->activeInHierarchy());
      float smallest = ScaleOf(c.panel), largest = smallest;
      for (int frame = 0; frame < 20; ++frame) {  // a third of a second
        Frames(1);
        smallest = std::min(smallest, ScaleOf(c.panel));
        largest = std::max(largest, ScaleOf(c.panel));
      }
      EXPECT_FLOAT_EQ(ScaleOf(c.panel), 1.0f) << "at rest at its size";
      if (reduced) {
        EXPECT_FLOAT_EQ(smallest, 1.0f);
        EXPECT_FLOAT_EQ(largest, 1.0f);
      } else {
        EXPECT_LT(smallest, 0.95f);
        EXPECT_GT(largest, 1.02f);
        EXPECT_LT(largest, 1.1f) << "a spring, not a bounce";
      }
      // Again, and out at once while it springs.
      Press(c.close);
      Frames(2);
      ASSERT_FALSE(Object(c.panel)->activeInHierarchy());
      Press(c.open);
      Frames(3);
      Press(c.close);
      EXPECT_FALSE(Object(c.panel)->activeInHierarchy()) << "the close button took the tap mid-spring";
    }
  }
}

// The result screens come up by the level's events and spring the same way.
TEST_F(Juice, TheResultScreensSpringInToo) {
  struct Case {
    const char* event;
    const char* panel;
    Payload data;
  };
  const Case cases[] = {
      {"preLevelCompleteEvent", "LevelComplete/Safe/Panel",
       Payload{Box(5), Box(1), Box(3), Box(false), Box(false), Box(20)}},
      {"gameOverEvent", "GameOver/Safe/Panel", Payload{Box(120), Box(150), Box(false), Box(3), Box(std::string("3.1"))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    LoadScene();
    Raise(c.event, c.data);
    Frames(1);
    EXPECT_LT(ScaleOf(c.panel), 0.95f);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(ScaleOf(c.panel), 1.0f);
  }
}

}  // namespace
}  // namespace tt::testing
