/*
 * Checks the start-up of SocialSdk and its app events by reading what it passes on to
 * AnalyticsSdk. Init has to come first: events sent before it leave only an error line. Both SDKs
 * are static, so each test starts from a reset and a cleared record.
 */
#include "engine/services/social_sdk.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "engine/math/time.h"

namespace tt {
namespace {

class SocialSdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearRecent();
    Time::Reset();
    AnalyticsSdk::ClearRecorded();
    SocialSdk::Reset();
  }
  void TearDown() override {
    AnalyticsSdk::ClearRecorded();
    SocialSdk::Reset();
  }
  // Joins the recorded events as "sdk:event", so one string comparison checks their number, order
  // and source.
  static std::string Events() {
    std::string out;
    for (const AnalyticsRecord& r : AnalyticsSdk::Recorded()) out += (out.empty() ? "" : ", ") + r.sdk + ":" + r.event;
    return out;
  }
};

TEST_F(SocialSdkTest, InitCompletesBeforeReturningAndCallsBackEitherWay) {
  struct Case {
    bool fail;
    bool initialized;
    const char* events;
  };
  for (const Case c : {Case{false, true, "social:initialize"}, Case{true, false, "social:initialize_failed"}}) {
    SCOPED_TRACE(c.fail ? "failing" : "working");
    // Without this reset the second case would start with an SDK that is already initialized.
    SocialSdk::Reset();
    AnalyticsSdk::ClearRecorded();
    SocialSdk::SetFailInit(c.fail);
    int calls = 0;
    // Starts as the opposite of the expected value, so a callback that never runs cannot pass.
    bool seenInitialized = !c.initialized;
    SocialSdk::Init([&] {
      ++calls;
      seenInitialized = SocialSdk::IsInitialized();
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenInitialized, c.initialized);
    EXPECT_EQ(Events(), c.events);
  }
}

TEST_F(SocialSdkTest, AppEventsBeforeInitAreDroppedWithAnErrorLine) {
  SocialSdk::ActivateApp();
  SocialSdk::LogAppEvent("share");
  EXPECT_EQ(Events(), "");
  // Each dropped call logs one line.
  EXPECT_EQ(Log::Recent().size(), 2u);

  SocialSdk::Init(nullptr);
  SocialSdk::Init(nullptr);  // a second start changes nothing
  SocialSdk::ActivateApp();
  SocialSdk::LogAppEvent("share", 2.5f, {{"target", "friends"}});
  EXPECT_EQ(Events(), "social:initialize, social:activate_app, social:share");
  const AnalyticsRecord& share = AnalyticsSdk::Recorded().back();
  EXPECT_EQ(share.valueToSum, 2.5);
  EXPECT_EQ(std::get<std::string>(share.params.at("target")), "friends");
  // The clock was reset in SetUp, hence time 0.
  EXPECT_EQ(AnalyticsSdk::ToJsonLine(share),
            R"({"time": 0, "sdk": "social", "event": "share", "valueToSum": 2.5, "params": {"target": "friends"}})");
}

}  // namespace
}  // namespace tt
