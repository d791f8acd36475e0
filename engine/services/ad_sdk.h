#pragma once
// The ad network SDK, as a local stand-in that serves one house banner per
// ad view. A request "loads" after a short delay of real time; the loaded
// banner, once shown, is built as UI under the scene object the view was
// registered with, docked at the bottom of the screen inside the safe area
// and drawn above every screen. Every notification goes to the analytics
// journal tagged "sdk": "ads":
//   {"time": 1.5, "sdk": "ads", "event": "banner_loaded", "params": {"placement": "..."}}
// Nothing leaves the machine. SetFailLoads (the --no-ads flag, or the saved
// setting "AdsFail" = 1) makes every request fail with an error text.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/core/game_object.h"
#include "engine/reflect/enum_names.h"

namespace tt {

class GameObject;

// The banner kinds the network serves, by height in device units.
enum class AdSize : int32_t { Banner, BannerHeight90, RectangleHeight250 };
enum class AdPosition : int32_t { Bottom, Top };

class AdView {
 public:
  AdView(std::string placementId, AdSize size);
  ~AdView();  // disposes
  AdView(const AdView&) = delete;
  AdView& operator=(const AdView&) = delete;

  const std::string& PlacementId() const { return placementId_; }
  AdSize Size() const { return size_; }

  // The banner's UI is built under `owner` and goes with it.
  void Register(GameObject* owner);
  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailed;
  std::function<void()> onImpression;
  std::function<void()> onClicked;

  void LoadAd();
  // Shows a loaded banner; before the load it does nothing.
  void Show(AdPosition position);
  void Dispose();

  bool Loaded() const { return state_ == State::Loaded; }
  bool Shown() const { return banner_.get() != nullptr; }
  bool Disposed() const { return state_ == State::Disposed; }
  // The banner's root object while it is shown (tests, automation).
  GameObject* BannerObject() const { return banner_.get(); }

  // The height of a banner kind in canvas units of the 1080-wide reference.
  static float HeightOf(AdSize size);
  static float WidthOf(AdSize size);

 private:
  friend class AdSdk;
  enum class State { Idle, Loading, Loaded, Failed, Disposed };
  void Step(float realSeconds);
  void Build(GameObject* owner);
  void Place();

  std::string placementId_;
  AdSize size_;
  State state_ = State::Idle;
  float waited_ = 0.0f;
  float shownFor_ = 0.0f;
  bool impressionLogged_ = false;
  AdPosition position_ = AdPosition::Bottom;
  Handle<GameObject> owner_;
  Handle<GameObject> banner_;
};

class AdSdk {
 public:
  static constexpr float kDefaultLoadDelay = 1.2f;  // seconds of real time
  static constexpr float kImpressionAfter = 1.0f;   // seconds on screen
  static constexpr const char* kSettingKey = "AdsFail";
  static constexpr const char* kNoFillError = "No fill: ads are turned off";

  // Called once a frame by the frame loop with the real frame time.
  static void Update(float realSeconds);

  static void SetFailLoads(bool fail);
  static bool FailLoads();
  static void SetLoadDelay(float seconds);
  // Every view not yet disposed.
  static const std::vector<AdView*>& LiveViews();
  // Back to willing, default delay (tests, shutdown).
  static void Reset();

 private:
  friend class AdView;
  static void Journal(const AdView& view, const char* event, const std::string& error = {});
};

}  // namespace tt

TT_ENUM_NAMES(tt::AdSize, "Banner", "BannerHeight90", "RectangleHeight250")
TT_ENUM_NAMES(tt::AdPosition, "Bottom", "Top")
