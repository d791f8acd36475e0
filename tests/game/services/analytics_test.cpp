/*
 * Runs the analytics prefab in a small scene whose GameEventTrigger binds seven game events to
 * AnalyticsHelper methods, then checks what the SDKs recorded. A test invokes a GameEvent, the
 * trigger calls the helper, and the result is read back from the static list of AnalyticsSdk. The
 * social SDK's events land in that same list, marked by their sdk field. Since the list outlives a
 * scene, the fixture clears it around each test, and the tests note its size before acting and
 * compare what was added after that.
 */
#include "game/services/analytics.h"

#include <fstream>
#include <sstream>

#include "app/register_types.h"
#include "engine/core/application.h"
#include "engine/services/analytics_sdk.h"
#include "engine/services/social_sdk.h"
#include "game/services/analytics_helper.h"
#include "game/services/facebook_analytics.h"
#include "tests/engine/core/engine_fixture.h"

namespace tt::testing {

namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  // Streaming the buffer copies the file whole, line breaks included; a file that can't be opened
  // gives an empty string with no error here.
  text << in.rdbuf();
  return text.str();
}

// The shipped prefab, placed next to wiring like the game scene's.
constexpr const char* kScene = R"({"objects": [
  {"prefab": "prefabs/analytics.json"},
  {"name": "Events", "components": [{"type": "GameEventTrigger", "events": [
    {"gameEvent": "levelLoadedEvent", "response": [{"target": "Analytics:AnalyticsHelper", "method": "OnLevelLoaded"}]},
    {"gameEvent": "levelCompleteEvent", "response": [{"target": "Analytics:AnalyticsHelper", "method": "OnLevelComplete"}]},
    {"gameEvent": "gameOverEvent", "response": [{"target": "Analytics:AnalyticsHelper", "method": "OnGameOver"}]},
    {"gameEvent": "resourceUpdateEvent", "response": [{"target": "Analytics:AnalyticsHelper", "method": "OnResourceUpdate"}]},
    {"gameEvent": "coinCountUpdateEvent", "response": [{"target": "Analytics:AnalyticsHelper", "method": "OnCoinsResourceUpdate"}]},
    {"gameEvent": "rewardGivenEvent", "response": [{"target": "Analytics:AnalyticsHelper", "method": "OnWheelRewardGiven"}]},
    {"gameEvent": "clickShopEvent", "response": [{"target": "Analytics:AnalyticsHelper", "method": "OnClickShop"}]}
  ]}]}]})";

}  // namespace

class AnalyticsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The component types must be registered before a scene is loaded, because the prefab and the
    // scene name them as strings.
    RegisterTypes();
    AnalyticsSdk::ClearRecorded();
    SocialSdk::Reset();
    // The scene names the prefab by a relative path, so a copy goes into the fixture's own assets
    // under that path.
    assets.Write("prefabs/analytics.json", ReadText(std::filesystem::path(TT_TEST_ASSETS) / "prefabs/analytics.json"));
    std::string events = R"({"assets": [)";
    // The text ends in '[' just before the first entry, so commas land between entries and none
    // leads. The ids have to match the gameEvent names in kScene; a new binding there needs its id
    // here too.
    for (const char* id : {"levelLoadedEvent", "levelCompleteEvent", "gameOverEvent", "resourceUpdateEvent",
                           "coinCountUpdateEvent", "rewardGivenEvent", "clickShopEvent"})
      events += std::string(events.back() == '[' ? "" : ", ") + R"({"type": "GameEvent", "id": ")" + id + "\"}";
    assets.Write("data/events.json", events + "]}");
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The static state is reset after the engine is down, so whatever the teardown itself records
    // or notifies is dropped as well and can't reach the next test.
    Application::Reset();
    AnalyticsSdk::ClearRecorded();
    SocialSdk::Reset();
  }

  // The recorded events from `from` on, one line each as the file has them.
  static std::string Lines(size_t from = 0) {
    std::string out;
    const auto& recorded = AnalyticsSdk::Recorded();
    // A start equal to the list's size gives an empty string, which is how the tests state that
    // nothing was recorded.
    for (size_t i = from; i < recorded.size(); ++i) out += AnalyticsSdk::ToJsonLine(recorded[i]) + "\n";
    return out;
  }
  static std::string SocialEvents(size_t from = 0) {
    std::string out;
    const auto& recorded = AnalyticsSdk::Recorded();
    for (size_t i = from; i < recorded.size(); ++i)
      if (recorded[i].sdk == "social") out += (out.empty() ? "" : ", ") + recorded[i].event;
    return out;
  }
};

TEST_F(AnalyticsTest, GameEventsBecomeAnalyticsEventsWithTheirParameterTypes) {
  LoadScene(kScene);
  struct Case {
    const char* what;
    const char* event;
    Payload payload;
    const char* line;  // empty: nothing is reported
  };
  // The cases run in this order in one loaded scene. Level 5 is started first, and the completion
  // after it carries 6 but must still be reported as 5.
  const Case cases[] = {
      {"starting level 5", "levelLoadedEvent", Payload{Box(5), Box(3), Box(false)},
       R"({"time": 0, "event": "level_start", "params": {"level": 5}})"},
      {"completing it: the event already carries 6", "levelCompleteEvent", Payload{Box(6)},
       R"({"time": 0, "event": "level_complete", "params": {"level": 5}})"},
      {"failing on the boss tree of level 12", "gameOverEvent",
       Payload{Box(120), Box(300), Box(false), Box(12), Box("12.boss")},
       R"({"time": 0, "event": "level_fail", "params": {"level": "12.boss"}})"},
      {"buying a coin bundle", "resourceUpdateEvent",
       Payload{Box(true), Box("Coin"), Box(250.0f), Box("Coin_IAP"), Box("Bundle_Small")},
       R"({"time": 0, "event": "item_buy", "params": {"item": "Bundle_Small", "price": 250.0}})"},
      {"spending a power-up in play", "resourceUpdateEvent",
       Payload{Box(true), Box("Powers"), Box(1.0f), Box("Powerup"), Box("DoubleDamage_Used")},
       R"({"time": 0, "event": "item_buy", "params": {"item": "DoubleDamage_Used", "price": 1.0}})"},
      {"opening the shop", "clickShopEvent", Payload{}, R"({"time": 0, "event": "click_shop"})"},
      {"a coin count change", "coinCountUpdateEvent", Payload{Box(40)}, ""},
      {"a wheel reward", "rewardGivenEvent", Payload{Box("Coins"), Box(50)}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = AnalyticsSdk::Recorded().size();
    AssetDb::Get<GameEvent>(c.event)->Invoke(c.payload);  // strict: a misread index throws
    // The comparison covers everything added since `before`, so a second, unwanted record fails
    // just as a missing one does.
    EXPECT_EQ(Lines(before), c.line[0] ? std::string(c.line) + "\n" : "");
  }
  // 250.0 stays a floating-point value, not an integer that prints alike.
  const AnalyticsRecord& bought = AnalyticsSdk::Recorded()[AnalyticsSdk::Recorded().size() - 3];
  // The two last cases record nothing, so the list ends with the bundle, the power-up and the shop
  // click, and size minus 3 is the bundle. Reordering the cases moves that index. std::get throws
  // if the variant holds another type than double.
  EXPECT_EQ(std::get<double>(bought.params.at("price")), 250.0);
}

TEST_F(AnalyticsTest, TheSocialSdkStartsWithTheSceneAndEachReturnFromTheBackgroundOnlyActivates) {
  LoadScene(kScene);
  EXPECT_EQ(SocialEvents(), "initialize, activate_app");
  const size_t started = AnalyticsSdk::Recorded().size();
  // Going to the background records nothing; the activation comes with the return.
  Application::NotifyPause(true);
  EXPECT_EQ(SocialEvents(started), "");
  Application::NotifyPause(false);
  EXPECT_EQ(SocialEvents(started), "activate_app");

  // A reload finds the SDK up and only activates.
  const size_t reloaded = AnalyticsSdk::Recorded().size();
  // The SDK's started state outlasts the scene, so no second "initialize" appears. For the same
  // reason the fixture resets SocialSdk before each test.
  SceneManager::LoadNow(0);
  EXPECT_EQ(SocialEvents(reloaded), "activate_app");

  FacebookAnalytics::Instance()->LogEvent("tutorial", "step", "first throw");
  // Starting at size minus 1 picks just the newest record.
  EXPECT_EQ(Lines(AnalyticsSdk::Recorded().size() - 1),
            R"({"time": 0, "sdk": "social", "event": "tutorial", "params": {"step": "first throw"}})"
            "\n");
}

TEST_F(AnalyticsTest, AFailedStartLogsTheLineAndIsRetriedOnTheNextReturn) {
  // Set before the load, because loading the scene is what starts the SDK.
  SocialSdk::SetFailInit(true);
  LoadScene(kScene);
  EXPECT_EQ(SocialEvents(), "initialize_failed");
  EXPECT_EQ(Log::Recent(), std::vector<std::string>{"Debug | FB: Can't initialize Facebook SDK"});

  Application::NotifyPause(true);  // going away does not retry
  // Failure is lifted only after the pause, so a retry made while going away would have added a
  // second "initialize_failed" to the list.
  SocialSdk::SetFailInit(false);
  EXPECT_EQ(SocialEvents(), "initialize_failed");
  Application::NotifyPause(false);
  EXPECT_EQ(SocialEvents(), "initialize_failed, initialize, activate_app");
  // The successful retry adds no log line, so the one from the failed start is still alone.
  EXPECT_EQ(Log::Recent().size(), 1u);
}

TEST_F(AnalyticsTest, InstancesAreFoundInTheSceneAndAGoneComponentHearsNoMore) {
  LoadScene(kScene);
  GameObject* object = Active().Find("Analytics");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(Analytics::Instance(), object->GetComponent<Analytics>());
  EXPECT_EQ(FacebookAnalytics::Instance(), object->GetComponent<FacebookAnalytics>());

  // No frame is stepped after this, so both Instance() lookups must turn null as soon as the
  // object is destroyed.
  Scene::Destroy(object);
  EXPECT_EQ(Analytics::Instance(), nullptr);
  EXPECT_EQ(FacebookAnalytics::Instance(), nullptr);
  const size_t before = AnalyticsSdk::Recorded().size();
  // A component still listening to Application would answer this return with an "activate_app"
  // record.
  Application::NotifyPause(false);
  EXPECT_EQ(SocialEvents(before), "");
}

}  // namespace tt::testing
