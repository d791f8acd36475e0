// Fever mode in the real scene: the gauge filling and draining, fever
// starting with its time scale, field of view and sound, and fever ending on
// its timer or at once when a tree falls.
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_device.h"
#include "engine/render/camera.h"
#include "engine/services/haptics.h"
#include "game/animals/movement_pattern_controller.h"
#include "game/powerups/camera_controller.h"
#include "game/powerups/fever_controller.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

class Fever : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    RecordEvents({"feverModeStateChangedEvent", "feverModeAmountUpdateEvent", "preHitEvent", "onHitEvent"});
    LoadScene();
    fever = Get<FeverController>("Fever");
    ASSERT_NE(fever, nullptr);
    camera = Get<Camera>("MainCamera");
    ASSERT_NE(camera, nullptr);
    if (NullAudioDevice* rec = Audio::Recorder()) rec->ClearPlays();
    HeardEvents().clear();
  }

  // Shots in one frame, so nothing drains between them; true once fever is on.
  bool ShootUntilFever(int limit = 100) {
    for (int i = 0; i < limit && !fever->activated; ++i) fever->IncreaseGauge();
    return fever->activated;
  }
  static std::vector<Payload> HeardOf(const std::string& id) {
    std::vector<Payload> out;
    for (const Heard& h : HeardEvents())
      if (h.event == id) out.push_back(h.data);
    return out;
  }
  static bool Played(const std::string& clip) {
    NullAudioDevice* rec = Audio::Recorder();
    return rec != nullptr && std::any_of(rec->Plays().begin(), rec->Plays().end(),
                                         [&](const NullAudioDevice::PlayRecord& p) { return p.clip == clip; });
  }

  FeverController* fever = nullptr;
  Camera* camera = nullptr;
};

TEST_F(Fever, ShotsFillTheGaugeByTheStepAndItDrainsByTheDecrementPerSecond) {
  const float step = fever->incrementStep, drain = fever->decrementStep;
  ASSERT_GT(step, 0.0f);
  ASSERT_GT(drain, 0.0f);
  fever->IncreaseGauge();
  fever->IncreaseGauge();
  EXPECT_FLOAT_EQ(fever->currentAmount, 2 * step);
  auto sent = HeardOf("feverModeAmountUpdateEvent");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_FLOAT_EQ(sent.back().Float(0), 2 * step);
  EXPECT_FLOAT_EQ(sent.back().Float(1), 2 * step / fever->maxAmount);

  Seconds(1.0f);
  EXPECT_NEAR(fever->currentAmount, 2 * step - drain, 1e-3);

  // Drained out: the amount may end just below 0, the ratio never does, and
  // the gauge then stays quiet.
  Seconds(2 * step / drain + 1.0f);
  EXPECT_LE(fever->currentAmount, 0.0f);
  EXPECT_GT(fever->currentAmount, -drain / 60.0f - 1e-4f);
  sent = HeardOf("feverModeAmountUpdateEvent");
  for (const Payload& p : sent) {
    EXPECT_GE(p.Float(1), 0.0f);
    EXPECT_LE(p.Float(1), 1.0f);
  }
  const size_t quiet = sent.size();
  Frames(30);
  EXPECT_EQ(HeardOf("feverModeAmountUpdateEvent").size(), quiet);
  EXPECT_FALSE(fever->activated);
}

TEST_F(Fever, TheShotThatFillsTheGaugeStartsFeverFasterWiderAndWithItsSound) {
  const float normalFov = camera->fieldOfView;
  const auto* cc = Get<CameraController>("MainCamera");
  ASSERT_NE(cc, nullptr);
  EXPECT_FLOAT_EQ(normalFov, cc->fovLimits.y);

  ASSERT_TRUE(ShootUntilFever());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.5f);
  EXPECT_TRUE(Played("fever_mode"));
  EXPECT_FALSE(Haptics::Recorded().empty());
  EXPECT_EQ(Haptics::Recorded().back(), "pop");
  // The state change comes before that shot's gauge update.
  const auto& heard = HeardEvents();
  auto on = std::find_if(heard.begin(), heard.end(),
                         [](const Heard& h) { return h.event == "feverModeStateChangedEvent" && h.data.Bool(0); });
  ASSERT_NE(on, heard.end());
  auto lastShot = std::find_if(heard.rbegin(), heard.rend(), [](const Heard& h) {
    return h.event == "feverModeAmountUpdateEvent" && h.data.Float(1) == 1.0f && h.data.Float(0) >= 100.0f;
  });
  ASSERT_NE(lastShot, heard.rend());
  EXPECT_LT(on - heard.begin(), heard.rend() - lastShot - 1);

  Seconds(cc->timeLimit + 0.1f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, cc->fovLimits.x);
  EXPECT_NE(cc->fovLimits.x, normalFov);

  // During fever the gauge shows the share of the time left, and shots
  // neither add nor drain.
  const float before = fever->currentAmount;
  EXPECT_LT(before, 100.0f);
  EXPECT_GT(before, 0.0f);
}

TEST_F(Fever, FeverEndsAfterItsTimeAndEverythingGoesBack) {
  ASSERT_TRUE(ShootUntilFever());
  // modeTime is scaled time; at 1.5 it passes in two thirds of the real time.
  Seconds(fever->modeTime / 1.5f - 0.25f);
  EXPECT_TRUE(fever->activated);
  Seconds(0.5f);
  EXPECT_FALSE(fever->activated);
  EXPECT_FLOAT_EQ(fever->currentAmount, 0.0f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  const auto states = HeardOf("feverModeStateChangedEvent");
  ASSERT_EQ(states.size(), 2u);
  EXPECT_FALSE(states.back().Bool(0));
  const auto* cc = Get<CameraController>("MainCamera");
  Seconds(cc->timeLimit + 0.1f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, cc->fovLimits.y);
}

TEST_F(Fever, ATreeDestroyedInFeverEndsItAtOnceAndTheOldTimerFallsSilent) {
  ASSERT_TRUE(ShootUntilFever());
  Seconds(1.0f);
  // What the player does when the tree falls in fever mode.
  fever->DisableModeImmediate();
  EXPECT_FALSE(fever->activated);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  const auto sent = HeardOf("feverModeAmountUpdateEvent");
  ASSERT_FALSE(sent.empty());
  EXPECT_FLOAT_EQ(sent.back().Float(0), 0.0f);
  EXPECT_FLOAT_EQ(sent.back().Float(1), 0.0f);
  const size_t after = sent.size();
  Seconds(fever->modeTime);
  EXPECT_EQ(HeardOf("feverModeAmountUpdateEvent").size(), after);
  EXPECT_EQ(HeardOf("feverModeStateChangedEvent").size(), 2u);
  // A second end does nothing.
  fever->DisableModeImmediate();
  EXPECT_EQ(HeardOf("feverModeStateChangedEvent").size(), 2u);
}

TEST_F(Fever, ASecondStartDuringAFovChangeRestartsItFromWhereItStands) {
  auto* cc = Get<CameraController>("MainCamera");
  cc->OnFeverModeStateChanged(Payload{Box(true)});
  Frames(3);
  const float midway = camera->fieldOfView;
  EXPECT_GT(midway, cc->fovLimits.y);
  EXPECT_LT(midway, cc->fovLimits.x);
  cc->OnFeverModeStateChanged(Payload{Box(false)});
  // The new change starts at the current value, not at either end.
  EXPECT_LE(camera->fieldOfView, midway);
  EXPECT_GT(camera->fieldOfView, cc->fovLimits.y);
  Seconds(cc->timeLimit + 0.1f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, cc->fovLimits.y);
}

// A blade that finds an animal in fever freezes the animals, as every hit
// does, and the player forgives it. Nothing else would release them, so the
// end of fever does: they circle again and a later hit counts again.
TEST_F(Fever, AnAnimalHitInFeverFreezesTheAnimalsOnlyUntilFeverEnds) {
  UIManager::Instance()->PlayButtonPressed();
  Seconds(2.5f);
  const std::vector<Animal*> animals = AnimalsInPlay();
  ASSERT_FALSE(animals.empty());
  ASSERT_TRUE(ShootUntilFever());
  Seconds(0.2f);
  animals.front()->OnHit();  // what a blade's touch calls
  ASSERT_EQ(HeardCount("preHitEvent"), 1);
  for (Animal* a : animals) ASSERT_TRUE(a->freeze);
  Seconds(1.5f);
  ASSERT_EQ(HeardCount("onHitEvent"), 1);
  ASSERT_TRUE(fever->activated) << "still in fever when the hit has played out";
  fever->DisableModeImmediate();
  Seconds(1.0f);
  for (Animal* a : animals) {
    EXPECT_FALSE(a->freeze);
    EXPECT_GT(a->patternController->angularSpeed, 0.0f);
  }
  animals.front()->OnHit();
  EXPECT_EQ(HeardCount("preHitEvent"), 2) << "a hit after fever counts again";
}

}  // namespace
}  // namespace tt::testing
