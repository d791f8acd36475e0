/*
 * Checks which haptic pulses are recorded, logged and passed to a motor. The recording, the motor
 * and the log are static state shared by the whole program, so the fixture resets them around each
 * test. Each test then fires pulses and compares the resulting lists.
 */
#include "engine/services/haptics.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace tt {
namespace {

class HapticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearRecent();
    Haptics::Init();
    Haptics::ClearRecorded();
  }
  void TearDown() override {
    Haptics::SetLogPulses(false);
    Haptics::SetMotor(nullptr);
    Haptics::ClearRecorded();
  }
};

TEST_F(HapticsTest, PulsesAreRecordedInOrderAndLoggedOnlyWhenAsked) {
  Haptics::Light();
  Haptics::Medium();
  EXPECT_TRUE(Log::Recent().empty());
  Haptics::SetLogPulses(true);
  Haptics::Pop();  // a player's run: felt, not logged
  EXPECT_TRUE(Log::Recent().empty());
  Log::SetDeveloper(true);
  Haptics::Peek();
  Haptics::Pop();
  Haptics::Success();
  EXPECT_EQ(Haptics::Recorded(), (std::vector<std::string>{"light", "medium", "pop", "peek", "pop", "success"}));
  // TearDown leaves this flag alone, so it goes off here; the lines already logged stay readable.
  Log::SetDeveloper(false);
  EXPECT_EQ(Log::Recent(), (std::vector<std::string>{"haptic: peek", "haptic: pop", "haptic: success"}));
}

// At namespace scope because the motor is a lambda without captures.
std::vector<std::string> felt;

TEST_F(HapticsTest, TheMotorFeelsEveryPulseOnceAndNoneAfterItIsRemoved) {
  felt.clear();
  Haptics::SetMotor([](std::string_view pulse) { felt.emplace_back(pulse); });
  Haptics::Light();
  Haptics::Success();
  Haptics::SetMotor(nullptr);
  Haptics::Pop();
  EXPECT_EQ(felt, (std::vector<std::string>{"light", "success"}));
  EXPECT_EQ(Haptics::Recorded().size(), 3u);
}

TEST_F(HapticsTest, ALongSessionKeepsOnlyTheLatestPulses) {
  for (size_t i = 0; i < Haptics::kRecordedLimit + 10; ++i) Haptics::Light();
  // That makes kRecordedLimit + 11 pulses in all, so the eleven oldest must have dropped out.
  Haptics::Success();
  ASSERT_EQ(Haptics::Recorded().size(), Haptics::kRecordedLimit);
  EXPECT_EQ(Haptics::Recorded().back(), "success");
}

}  // namespace
}  // namespace tt
