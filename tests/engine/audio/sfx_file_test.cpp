// The game's shipped sound file: every kind the game plays exists, parses
// and renders to something audible, unclipped and short.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/audio/synth.h"

namespace tt {
namespace {

TEST(SfxFile, HasEverySoundKindAndEachRendersCleanly) {
  std::ifstream in(std::string(TT_TEST_ASSETS) + "/sounds/sfx.json");
  ASSERT_TRUE(in) << "assets/sounds/sfx.json is missing";
  std::vector<std::pair<std::string, SoundDef>> parsed;
  std::string error;
  ASSERT_TRUE(ParseSoundFile(nlohmann::json::parse(in), "sfx.json", parsed, error)) << error;
  const std::map<std::string, SoundDef> sounds(parsed.begin(), parsed.end());

  const char* kinds[] = {
      "click",        "shoot",        "shoot_fever",  "hit_animal",   "hit_tree",      "hit_rhythm_1",
      "hit_rhythm_2", "hit_rhythm_3", "hit_rhythm_4", "hit_rhythm_5", "hit_rhythm_6",  "tree_grow",
      "tree_stump",   "fever_mode",   "fever_loop",   "power_up",     "tree_complete", "level_complete",
      "cam_move",     "prize",        "prize_boss",   "last_chance",  "wheel_tick_1",  "wheel_tick_2",
  };
  for (const char* kind : kinds) {
    auto it = sounds.find(kind);
    ASSERT_NE(it, sounds.end()) << kind;
    const auto samples = Synthesize(it->second);
    int peak = 0;
    for (int16_t v : samples) peak = std::max(peak, std::abs(int{v}));
    EXPECT_GT(peak, 32767 / 10) << kind << " is nearly silent";
    // Played together (a hit is rhythm + thunk), loud ones would clip the mix.
    EXPECT_LT(peak, 32767 * 9 / 10) << kind << " leaves no headroom";
    EXPECT_LE(samples.size(), 44100u * 2) << kind << " is too long for an effect";
  }
  EXPECT_TRUE(sounds.at("fever_loop").loop);
}

}  // namespace
}  // namespace tt
