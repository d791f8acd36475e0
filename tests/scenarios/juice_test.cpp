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
#include "engine/prefs/prefs.h"
#include "engine/services/daily_calendar.h"
#include "engine/services/daily_calendar_cell.h"
#include "engine/services/daily_calendar_window.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/player_settings.h"
#include "game/ui/ui_confetti_animation.h"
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

// A new best is told with a ribbon under its heading and confetti over the
// panel; an ordinary game over has neither; reduced motion keeps the ribbon
// but throws no confetti.
TEST_F(Juice, ANewBestGetsARibbonAndConfetti) {
  struct Case {
    bool newBest, reduced;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.newBest ? "new best" : "no new best") + (c.reduced ? ", reduced motion" : ""));
    PlayerSettings::SetReducedMotion(c.reduced);
    LoadScene();
    Raise("gameOverEvent", Payload{Box(200), Box(c.newBest ? 200 : 250), Box(c.newBest), Box(3), Box(std::string("3.1"))});
    Frames(1);
    const std::string ribbon = "GameOver/Safe/Panel/NewBestRibbon";
    EXPECT_EQ(Object(ribbon)->activeInHierarchy(), c.newBest);
    auto* confetti = Get<UIConfettiAnimation>("GameOver/Safe/Panel/NewBestConfetti");
    ASSERT_NE(confetti, nullptr);
    const bool throws = c.newBest && !c.reduced;
    EXPECT_EQ(confetti->Flying(), throws);
    if (c.newBest) EXPECT_EQ(ScaleOf(ribbon) > 1.2f, !c.reduced) << "it slaps down, unless motion is reduced";
    if (!throws) continue;
    std::vector<RectTransform*> pieces;
    Object("GameOver/Safe/Panel/NewBestConfetti")->GetComponentsInChildren(pieces);
    pieces.erase(pieces.begin());  // its own
    ASSERT_GE(pieces.size(), 30u);
    Seconds(0.4f);
    float highest = 0, left = 0, right = 0;
    for (const RectTransform* p : pieces) {
      EXPECT_TRUE(p->gameObject().activeInHierarchy());
      highest = std::max(highest, p->anchoredPosition.y);
      left = std::min(left, p->anchoredPosition.x);
      right = std::max(right, p->anchoredPosition.x);
    }
    EXPECT_GT(highest, 200.0f) << "thrown up";
    EXPECT_LT(left, -100.0f) << "and out to both sides";
    EXPECT_GT(right, 100.0f);
    EXPECT_FLOAT_EQ(ScaleOf(ribbon), 1.0f) << "the ribbon has landed";
    Seconds(2.2f);
    EXPECT_FALSE(confetti->Flying());
    for (const RectTransform* p : pieces) EXPECT_FALSE(p->gameObject().activeInHierarchy()) << "all fallen and gone";
  }
}

// The day a finger claims is stamped: its mark comes down from large onto
// the cell, which swells a little under the blow; the other days stay
// still. Under reduced motion the mark simply shows.
TEST_F(Juice, TheClaimedDayIsStamped) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    PlayerSettings::SetReducedMotion(reduced);
    Prefs::DeleteKey(DailyCalendar::kClaimedKey);
    Prefs::DeleteKey(DailyCalendar::kLastClaimDayKey);
    LoadScene();
    Frames(2);
    Press("DailyRewardsButton");
    Seconds(0.5f);
    Press("DailyClaimButton");
    auto* window = Get<DailyCalendarWindow>("DailyRewards");
    ASSERT_GE(window->cells.size(), 2u);
    const Transform& cell = window->cells[0]->transform();
    const GameObject* mark = window->cells[0]->claimedMark.get();
    ASSERT_TRUE(mark != nullptr && mark->activeInHierarchy()) << "day 1 claimed";
    const Transform& check = mark->Find("Check")->transform();
    float firstScale = check.localScale.x, lastScale = firstScale, cellLargest = 1;
    bool shrinking = true;
    for (int frame = 0; frame < 30; ++frame) {
      Frames(1);
      shrinking &= check.localScale.x <= lastScale + 1e-5f;
      lastScale = check.localScale.x;
      cellLargest = std::max(cellLargest, cell.localScale.x);
      EXPECT_FLOAT_EQ(window->cells[1]->transform().localScale.x, 1.0f) << "day 2 stays still";
    }
    EXPECT_TRUE(shrinking) << "it only ever comes down";
    EXPECT_FLOAT_EQ(check.localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(cell.localScale.x, 1.0f);
    if (reduced) {
      EXPECT_LE(firstScale, 1.5f);
      EXPECT_FLOAT_EQ(cellLargest, 1.0f);
    } else {
      EXPECT_GT(firstScale, 2.0f) << "from large";
      EXPECT_GT(cellLargest, 1.05f) << "the cell feels the blow";
    }
  }
}

}  // namespace
}  // namespace tt::testing
