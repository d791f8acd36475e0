// The house banner in the real scene: requested at start, shown docked at
// the bottom inside the safe area once loaded, and a failure that changes
// nothing but one log line.
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/services/ad_sdk.h"
#include "engine/services/analytics_sdk.h"
#include "engine/ui/rect_transform.h"
#include "game/services/banner_view.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

// These tests run the real scene and judge the banner by the traces it leaves: recent log lines,
// recorded ad events and the view's own objects. LinesWith counts the log lines that contain a
// text, and AdEvents joins the names of the ads events in recorded order, so one string comparison
// checks presence, order and absence of extras. Screen shape and the failure switch are set before
// LoadScene, because the banner is requested as the scene starts.
int LinesWith(const std::string& text) {
  int n = 0;
  for (const std::string& line : Log::Recent())
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

std::string AdEvents() {
  std::string out;
  for (const AnalyticsRecord& r : AnalyticsSdk::Recorded())
    if (r.sdk == "ads") out += (out.empty() ? "" : ", ") + r.event;
  return out;
}

class BannerScene : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    AnalyticsSdk::ClearRecorded();
  }
  static BannerView* Banner() { return Get<BannerView>("Banner"); }
};

TEST_F(BannerScene, ABannerLoadsAfterAShortDelayAndDocksAtTheBottomInsideTheSafeArea) {
  Screen::Set(1080, 2340);
  // Insets of 90 below and 120 above leave a height of 2130; y counts up from the bottom edge.
  Screen::SetSafeArea(Rect{0, 90, 1080, 2340 - 90 - 120});
  LoadScene();
  Frames(10);
  // Ten frames are shorter than the load delay: the view already exists but has no object yet.
  EXPECT_EQ(LinesWith(BannerView::kLoadedLine), 0);
  EXPECT_EQ(Banner()->CurrentView()->BannerObject(), nullptr);
  Seconds(AdSdk::kDefaultLoadDelay + AdSdk::kImpressionAfter + 0.2f);
  EXPECT_EQ(LinesWith(BannerView::kLoadedLine), 1);
  EXPECT_EQ(LinesWith(BannerView::kImpressionLine), 1);
  EXPECT_EQ(AdEvents(), "banner_request, banner_loaded, banner_impression");

  GameObject* banner = Banner()->CurrentView()->BannerObject();
  ASSERT_NE(banner, nullptr);
  const Rect r = banner->Find("Slot")->GetComponent<RectTransform>()->ScreenRect();
  // The slot rests on the safe area's lower edge, not on the screen's.
  EXPECT_NEAR(r.y, 90.0f, 0.5f);
  EXPECT_GE(r.x, 0.0f);
  EXPECT_LE(r.x + r.width, 1080.0f);
  // 15% of 2340 is 351 pixels.
  EXPECT_LT(r.y + r.height, 2340.0f * 0.15f) << "a strip at the bottom, clear of the play buttons";
}

TEST_F(BannerScene, ASecondLoadDisposesOfTheFirstBanner) {
  LoadScene();
  Seconds(AdSdk::kDefaultLoadDelay + 0.1f);
  GameObject* first = Banner()->CurrentView()->BannerObject();
  ASSERT_NE(first, nullptr);
  Banner()->LoadBanner("second-placement", AdSize::BannerHeight90);
  // Asked with no frame in between, so the old object must be marked destroyed within LoadBanner
  // itself.
  EXPECT_TRUE(first->IsDestroyed());
  EXPECT_EQ(AdSdk::LiveViews().size(), 1u);
  Seconds(AdSdk::kDefaultLoadDelay + 0.1f);
  EXPECT_EQ(AdSdk::LiveViews().size(), 1u);
  EXPECT_EQ(Banner()->CurrentView()->PlacementId(), "second-placement");
  EXPECT_NE(Banner()->CurrentView()->BannerObject(), nullptr);
  // The log is not cleared between the loads, so each one contributes a line.
  EXPECT_EQ(LinesWith(BannerView::kLoadedLine), 2);
}

TEST_F(BannerScene, AFailedLoadLeavesTheGameRunningWithOneLogLineAndNoBanner) {
  AdSdk::SetFailLoads(true);
  LoadScene();
  // Four delays leave time for a second attempt, which would show as another request or failure
  // line.
  Seconds(AdSdk::kDefaultLoadDelay * 4);
  EXPECT_EQ(LinesWith(BannerView::kFailedLine), 1);
  EXPECT_EQ(LinesWith(std::string(BannerView::kFailedLine) + AdSdk::kNoFillError), 1);
  EXPECT_EQ(LinesWith(BannerView::kLoadedLine), 0);
  EXPECT_EQ(Banner()->CurrentView()->BannerObject(), nullptr);
  EXPECT_EQ(AdEvents(), "banner_request, banner_failed");
  for (const std::string& line : Log::Recent()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
}

}  // namespace
}  // namespace tt::testing
