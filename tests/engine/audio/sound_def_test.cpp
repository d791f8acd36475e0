/*
 * Feeds small JSON texts to ParseSoundFile and checks both ways it can end. A good file must fill
 * a list of id and SoundDef pairs, with defaults wherever a field is left out. A bad one must
 * return false and leave one message of the form "file: pointer: expected X, found Y". Mistakes
 * inside a sound are checked piece by piece from a table, while mistakes at the top of the file
 * are compared as whole messages. The last check shows that a failed parse leaves the caller's
 * list as it was.
 */
#include "engine/audio/sound_def.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tt {
namespace {

using json = nlohmann::json;
using Sounds = std::vector<std::pair<std::string, SoundDef>>;

// The first layer of "chime" writes out every field the test reads back from it, while "blip"
// gives just wave, freq and duration, so the checks on "blip" show what the parser fills in.
TEST(SoundDefParse, ReadsEveryFieldAndFillsDefaults) {
  const json file = json::parse(R"({"sounds": {
        "chime": {"volume": 0.5, "loop": true,
                  "notes": {"semitones": [0, -5, 12], "step": 0.1},
                  "layers": [
            {"wave": "square", "freq": 300, "freqEnd": 600, "start": 0.05, "duration": 0.2,
             "envelope": {"attack": 0.01, "decay": 0.02, "sustain": 0.3, "release": 0.04},
             "volume": 2, "vibrato": {"rate": 6, "depth": 0.5},
             "lowpass": 1000, "lowpassEnd": 3000, "duty": 0.25},
            {"wave": "noise", "duration": 0.1}]},
        "blip": {"layers": [{"wave": "sine", "freq": 880, "duration": 0.05}]}}})");
  Sounds out;
  std::string error;
  ASSERT_TRUE(ParseSoundFile(file, "a.json", out, error)) << error;
  ASSERT_EQ(out.size(), 2u);
  // Picks each sound by id, so the test does not depend on the order in which the parser adds
  // them. If neither entry has the wanted id, out[1] is taken and the id checks below fail.
  const auto& [blipId, blip] = out[0].first == "blip" ? out[0] : out[1];
  const auto& [chimeId, chime] = out[0].first == "chime" ? out[0] : out[1];
  EXPECT_EQ(blipId, "blip");
  EXPECT_EQ(chimeId, "chime");

  EXPECT_FLOAT_EQ(chime.volume, 0.5f);
  EXPECT_TRUE(chime.loop);
  EXPECT_EQ(chime.notes.semitones, (std::vector<int>{0, -5, 12}));
  EXPECT_FLOAT_EQ(chime.notes.stepTime, 0.1f);
  ASSERT_EQ(chime.layers.size(), 2u);
  const SoundLayer& sq = chime.layers[0];
  EXPECT_EQ(sq.wave, Waveform::Square);
  EXPECT_FLOAT_EQ(sq.startFrequency, 300.0f);
  EXPECT_FLOAT_EQ(sq.endFrequency, 600.0f);
  EXPECT_FLOAT_EQ(sq.startTime, 0.05f);
  EXPECT_FLOAT_EQ(sq.duration, 0.2f);
  EXPECT_FLOAT_EQ(sq.envelope.attack, 0.01f);
  EXPECT_FLOAT_EQ(sq.envelope.decay, 0.02f);
  EXPECT_FLOAT_EQ(sq.envelope.sustain, 0.3f);
  EXPECT_FLOAT_EQ(sq.envelope.release, 0.04f);
  EXPECT_FLOAT_EQ(sq.volume, 2.0f);
  EXPECT_FLOAT_EQ(sq.vibrato.rate, 6.0f);
  EXPECT_FLOAT_EQ(sq.vibrato.depth, 0.5f);
  EXPECT_FLOAT_EQ(sq.lowPassStart, 1000.0f);
  EXPECT_FLOAT_EQ(sq.lowPassEnd, 3000.0f);
  EXPECT_FLOAT_EQ(sq.duty, 0.25f);
  // This layer has no "freq" and the file still parses, so a noise layer may leave it out. Its
  // lowPassStart stays 0 because no "lowpass" was given.
  EXPECT_EQ(chime.layers[1].wave, Waveform::Noise);
  EXPECT_FLOAT_EQ(chime.layers[1].lowPassStart, 0.0f);

  EXPECT_FALSE(blip.loop);
  EXPECT_FLOAT_EQ(blip.volume, 1.0f);
  EXPECT_TRUE(blip.notes.semitones.empty());
  const SoundLayer& b = blip.layers[0];
  // With no "freqEnd", the end frequency takes the value of "freq", here 880, and not a fixed
  // default.
  EXPECT_FLOAT_EQ(b.endFrequency, 880.0f) << "no sweep unless asked";
  EXPECT_FLOAT_EQ(b.startTime, 0.0f);
  EXPECT_FLOAT_EQ(b.volume, 1.0f);
  EXPECT_FLOAT_EQ(b.vibrato.depth, 0.0f);
  // Compared with a default-built Envelope instead of a number, so changing the default in the
  // struct does not break this test.
  const Envelope defaults;
  EXPECT_FLOAT_EQ(b.envelope.sustain, defaults.sustain);
}

// One row of the error table: a sound with one mistake, and where and how it must be reported. The
// last two texts are matched as substrings, so a row need not repeat the full wording.
struct ErrorCase {
  std::string sound;  // the body of /sounds/s
  const char* pointer;
  const char* expected;  // a piece of the "expected ..." part
  const char* found;     // a piece of the "found ..." part
};

// Has no braces around it, so a row can add more fields after it: "{" + kSine + ", \"duty\": 0.3}"
// makes a sine layer whose one fault is its duty.
constexpr const char* kSine = R"("wave": "sine", "freq": 440, "duration": 0.1)";

TEST(SoundDefParse, ReportsFilePointerExpectedAndFound) {
  // A complete, valid layer for the rows that test fields of the sound itself, so that the layer
  // cannot be what fails.
  const std::string ok = std::string("{") + kSine + "}";
  // A missing field is reported at the pointer it would have had, with "nothing" as what was
  // found. The "lowpassEnd": 900 row shows this for a field that another one calls for: the error
  // points at "lowpass", which is absent, and not at "lowpassEnd".
  const ErrorCase cases[] = {
      {R"({"layers": [{"wave": "sinus", "freq": 440, "duration": 0.1}]})", "/sounds/s/layers/0/wave",
       "one of sine, square, triangle, saw, noise", "\"sinus\""},
      {R"({"layers": [{"wave": 3, "freq": 440, "duration": 0.1}]})", "/sounds/s/layers/0/wave", "one of sine", "3"},
      {R"({"layers": [{"wave": "sine", "freq": 440}]})", "/sounds/s/layers/0/duration",
       "a number above 0.0 up to 10.0 (required)", "nothing"},
      {R"({"layers": [{"wave": "sine", "duration": 0.1}]})", "/sounds/s/layers/0/freq", "(required)", "nothing"},
      {R"({"layers": [{"wave": "sine", "freq": "high", "duration": 0.1}]})", "/sounds/s/layers/0/freq",
       "a number from 20.0 to 20000.0", "a string \"high\""},
      {R"({"layers": [{"wave": "sine", "freq": 440, "duration": 0}]})", "/sounds/s/layers/0/duration", "above 0.0",
       "0"},
      {R"({"layers": [{"wave": "sine", "freq": 440, "duration": 0.1, "wav": "sine"}]})", "/sounds/s/layers/0/wav",
       "one of the fields wave, freq", "unknown field \"wav\""},
      {(R"({"layers": [{)" + std::string(kSine) + R"(, "envelope": {"sustain": 1.5}}]})"),
       "/sounds/s/layers/0/envelope/sustain", "from 0.0 to 1.0", "1.5"},
      {(R"({"layers": [{)" + std::string(kSine) + R"(, "envelope": {"hold": 1}}]})"),
       "/sounds/s/layers/0/envelope/hold", "attack, decay, sustain, release", "unknown field"},
      {(R"({"layers": [{)" + std::string(kSine) + R"(, "vibrato": {"rate": 5}}]})"), "/sounds/s/layers/0/vibrato/depth",
       "(required)", "nothing"},
      {(R"({"layers": [{)" + std::string(kSine) + R"(, "duty": 0.3}]})"), "/sounds/s/layers/0/duty",
       "square layers only", "0.3"},
      {R"({"layers": [{"wave": "square", "freq": 440, "duration": 0.1, "duty": 1}]})", "/sounds/s/layers/0/duty",
       "from 0.01 to 0.99", "1"},
      {R"({"layers": [{"wave": "noise", "freq": 440, "duration": 0.1}]})", "/sounds/s/layers/0/freq",
       "no pitch on a noise layer", "440"},
      {(R"({"layers": [{)" + std::string(kSine) + R"(, "lowpassEnd": 900}]})"), "/sounds/s/layers/0/lowpass",
       "a start cutoff", "nothing"},
      {R"({"layers": []})", "/sounds/s/layers", "a non-empty array of layers", "[]"},
      {R"({"layers": {}})", "/sounds/s/layers", "a non-empty array", "an object"},
      {R"({"volume": 1})", "/sounds/s/layers", "(required)", "nothing"},
      {(R"({"loop": "yes", "layers": [)" + ok + "]}"), "/sounds/s/loop", "true or false", "a string \"yes\""},
      {(R"({"volume": 9, "layers": [)" + ok + "]}"), "/sounds/s/volume", "from 0.0 to 4.0", "9"},
      {(R"({"notes": {"semitones": [0, 4.5], "step": 0.1}, "layers": [)" + ok + "]}"), "/sounds/s/notes/semitones/1",
       "a whole number from -48 to 48", "4.5"},
      {(R"({"notes": {"semitones": [], "step": 0.1}, "layers": [)" + ok + "]}"), "/sounds/s/notes/semitones",
       "a non-empty array", "[]"},
      {(R"({"notes": {"semitones": [0]}, "layers": [)" + ok + "]}"), "/sounds/s/notes/step", "(required)", "nothing"},
      {"[1]", "/sounds/s", "an object", "an array [1]"},
  };
  for (const ErrorCase& c : cases) {
    // The row's text becomes the value of id "s", which is why the pointers start with /sounds/s.
    // It must be well-formed JSON, since json::parse throws on a syntax error before
    // ParseSoundFile is reached.
    const json file = json::parse(R"({"sounds": {"s": )" + c.sound + "}}");
    Sounds out;
    std::string error;
    EXPECT_FALSE(ParseSoundFile(file, "sfx.json", out, error)) << c.sound;
    const std::string head = std::string("sfx.json: ") + c.pointer + ": expected ";
    // rfind with position 0 can match at the very start only, so this is a "starts with" test.
    EXPECT_EQ(error.rfind(head, 0), 0u) << error;
    const auto foundAt = error.find(", found ");
    // Stops the whole test, later rows included, because substr below would throw if given npos.
    ASSERT_NE(foundAt, std::string::npos) << error;
    // Each piece is looked for on its own side of ", found ". For the duty of 1, the digit also
    // occurs in "from 0.01 to 0.99", so a search of the full message would prove nothing about the
    // found part.
    EXPECT_NE(error.substr(0, foundAt).find(c.expected), std::string::npos) << error;
    EXPECT_NE(error.substr(foundAt).find(c.found), std::string::npos) << error;
  }
}

TEST(SoundDefParse, FileLevelErrorsAndNothingHalfLoaded) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The third row has two mistakes, an array for "sounds" and an unknown "x". The message names
  // "x", so unknown fields are reported ahead of a known field's wrong type.
  const Case cases[] = {
      {R"([])", "f.json: (root): expected an object, found an array []"},
      {R"({})", "f.json: /sounds: expected an object of sounds by id (required), found nothing"},
      {R"({"sounds": [], "x": 1})", "f.json: /x: expected one of the fields sounds, found unknown field \"x\""},
      {R"({"sounds": 4})", "f.json: /sounds: expected an object, found 4"},
      // Ids are escaped in the pointer as JSON pointers require.
      {R"({"sounds": {"a/b": {"layers": 1}}})",
       "f.json: /sounds/a~1b/layers: expected a non-empty array of layers, found 1"},
  };
  for (const Case& c : cases) {
    Sounds out;
    std::string error;
    EXPECT_FALSE(ParseSoundFile(json::parse(c.text), "f.json", out, error));
    EXPECT_EQ(error, c.message);
  }

  // One good sound and one bad: nothing is added, and earlier content stays.
  Sounds out(1);
  out[0].first = "kept";
  std::string error;
  // The json type keeps object keys sorted, so the valid "a" comes ahead of the broken "b". A
  // parser that added sounds as it went would leave two entries here instead of one.
  const json file =
      json::parse(std::string(R"({"sounds": {"a": {"layers": [{)") + kSine + R"(}]}, "b": {"layers": []}}})");
  EXPECT_FALSE(ParseSoundFile(file, "f.json", out, error));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].first, "kept");
}

}  // namespace
}  // namespace tt
