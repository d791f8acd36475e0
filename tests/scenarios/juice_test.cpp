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

}  // namespace
}  // namespace tt::testing
