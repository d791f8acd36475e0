/*
 * Plays the part of an ad network: views load after a delay or fail, show a house banner, and
 * report what happens to callbacks and the analytics journal. A view puts itself in one shared
 * list when constructed and leaves it in Dispose; AdSdk::Update walks that list each frame, and
 * Step moves a view from Loading to Loaded or Failed, then keeps a shown banner in place and times
 * its impression. Register must come before Show, because Show builds the banner under the
 * registered owner, and the load must have finished, because Show ignores a view that is not
 * loaded.
 */
#include "engine/services/ad_sdk.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/services/analytics_sdk.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tt {
namespace {

// Settings shared by the views, and plain pointers to those not disposed; the list owns none of
// them.
struct Network {
  bool failLoads = false;
  float loadDelay = AdSdk::kDefaultLoadDelay;
  std::vector<AdView*> live;
};

Network& Net() {
  static Network network;
  return network;
}

// Above every screen of the game, whatever order they use.
constexpr int kBannerSortingOrder = 10000;
// Device units to canvas units: a phone 360 units wide is 1080 canvas units.
constexpr float kCanvasPerDeviceUnit = 3.0f;
constexpr float kSideMargin = 24.0f;

Color Hex(const char* text) { return Color::FromHex(text).value_or(Color::White()); }

// Both anchors are set to the same point, so size is the object's full size rather than a change
// to its parent's.
GameObject* Child(GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject* o = parent->scene().CreateObject(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  r->anchorMin = r->anchorMax = anchor;
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return o;
}

Image* AddImage(GameObject* o, SpriteShape shape, float corner, Color color) {
  auto* i = o->AddComponent<Image>();
  i->sprite = Sprite{shape, corner};
  i->color = color;
  return i;
}

Text* AddText(GameObject* o, const char* text, float size, Color color, TextAnchor align) {
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  return t;
}

}  // namespace

AdView::AdView(std::string placementId, AdSize size) : placementId_(std::move(placementId)), size_(size) {
  Net().live.push_back(this);
}

AdView::~AdView() { Dispose(); }

float AdView::HeightOf(AdSize size) {
  switch (size) {
    case AdSize::Banner: return 50.0f * kCanvasPerDeviceUnit;
    case AdSize::BannerHeight90: return 90.0f * kCanvasPerDeviceUnit;
    case AdSize::RectangleHeight250: return 250.0f * kCanvasPerDeviceUnit;
  }
  return 50.0f * kCanvasPerDeviceUnit;
}

float AdView::WidthOf(AdSize size) {
  switch (size) {
    case AdSize::Banner: return 320.0f * kCanvasPerDeviceUnit;
    case AdSize::BannerHeight90: return 728.0f * kCanvasPerDeviceUnit;
    case AdSize::RectangleHeight250: return 300.0f * kCanvasPerDeviceUnit;
  }
  return 320.0f * kCanvasPerDeviceUnit;
}

void AdView::Register(GameObject* owner) { owner_ = Handle<GameObject>(owner); }

void AdView::LoadAd() {
  if (state_ == State::Disposed) return;
  state_ = State::Loading;
  waited_ = 0.0f;
  AdSdk::Journal(*this, "banner_request");
}

void AdView::Show(AdPosition position) {
  if (state_ != State::Loaded) return;
  position_ = position;
  // A second Show keeps the banner already built and only moves it; with the owner gone nothing is
  // built and Place returns early.
  if (!banner_)
    if (GameObject* owner = owner_.get()) Build(owner);
  Place();
}

void AdView::Dispose() {
  // The destructor calls this too; the check keeps an earlier Dispose from being journalled twice.
  if (state_ == State::Disposed) return;
  state_ = State::Disposed;
  if (GameObject* b = banner_.get()) Scene::Destroy(b);
  banner_ = {};
  auto& live = Net().live;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  onLoaded = nullptr;
  onFailed = nullptr;
  onImpression = nullptr;
  onClicked = nullptr;
  AdSdk::Journal(*this, "banner_dispose");
}

void AdView::Step(float realSeconds) {
  if (state_ == State::Loading) {
    waited_ += realSeconds;
    if (waited_ < Net().loadDelay) return;
    if (Net().failLoads) {
      state_ = State::Failed;
      AdSdk::Journal(*this, "banner_failed", AdSdk::kNoFillError);
      if (onFailed) onFailed(AdSdk::kNoFillError);
      return;
    }
    // Set before onLoaded runs, so a callback that calls Show finds the view loaded.
    state_ = State::Loaded;
    AdSdk::Journal(*this, "banner_loaded");
    if (onLoaded) onLoaded();
    return;
  }
  if (!Shown()) return;
  Place();
  // Once per view: a later load resets neither the flag nor the time shown.
  if (impressionLogged_) return;
  shownFor_ += realSeconds;
  if (shownFor_ < AdSdk::kImpressionAfter) return;
  impressionLogged_ = true;
  AdSdk::Journal(*this, "banner_impression");
  if (onImpression) onImpression();
}

// A house banner: the game's own advert, drawn with the UI's shapes.
void AdView::Build(GameObject* owner) {
  GameObject* root = owner->scene().CreateObject("HouseBanner", owner);
  root->AddComponent<Canvas>()->sortingOrder = kBannerSortingOrder;
  banner_ = Handle<GameObject>(root);
  const float h = HeightOf(size_);
  // Place finds this object by its name and replaces the size, anchors and pivot given here.
  GameObject* slot = Child(root, "Slot", {0.5f, 0.0f}, {}, {WidthOf(size_), h});
  slot->GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
  Image* back = AddImage(slot, SpriteShape::RoundedRect, h * 0.18f, Hex("#2b1d3a"));
  back->outlineColor = Hex("#ffd23f");
  back->outlineWidth = 5.0f;
  auto* button = slot->AddComponent<Button>();
  // The listener holds a plain pointer to the view, so it must not fire once the view is gone;
  // Dispose destroys the banner and clears onClicked.
  button->AddListener([this] {
    AdSdk::Journal(*this, "banner_click");
    if (onClicked) onClicked();
  });

  const bool tall = size_ == AdSize::RectangleHeight250;
  const float icon = tall ? h * 0.42f : h * 0.7f;
  GameObject* art = Child(slot, "Icon", {0.0f, 0.5f}, {h * 0.15f + icon * 0.5f, tall ? h * 0.16f : 0.0f}, {icon, icon});
  AddImage(art, SpriteShape::Circle, 0.0f, Hex("#ff8a2b"));
  GameObject* blade = Child(art, "Blade", {0.5f, 0.5f}, {}, {icon * 0.72f, icon * 0.72f});
  AddImage(blade, SpriteShape::Blade, 0.0f, Color::White());

  // The icon starts 0.15 h from the left and the text leaves the same gap after it: for Banner h
  // is 150 and icon 105, so the text starts at 45 + 105 = 150.
  const float textLeft = h * 0.3f + icon;
  GameObject* title = Child(slot, "Title", {0.0f, 0.5f}, {}, {});
  auto* tr = title->GetComponent<RectTransform>();
  tr->anchorMin = {0.0f, 0.5f};
  tr->anchorMax = {1.0f, 1.0f};
  tr->pivot = {0.0f, 0.5f};
  tr->anchoredPosition = {textLeft, 0.0f};
  // The anchors span the slot's width, so a negative size trims it: 960 - 150 - 110 leaves 700 for
  // the Banner title.
  tr->sizeDelta = {-textLeft - 110.0f, 0.0f};
  AddText(title, "TIMBER TOSS", h * 0.3f, Hex("#ffd23f"), TextAnchor::MiddleLeft);
  GameObject* line = Child(slot, "Line", {0.0f, 0.0f}, {}, {});
  auto* lr = line->GetComponent<RectTransform>();
  lr->anchorMin = {0.0f, 0.0f};
  lr->anchorMax = {1.0f, 0.5f};
  lr->pivot = {0.0f, 0.5f};
  lr->anchoredPosition = {textLeft, 0.0f};
  lr->sizeDelta = {-textLeft - 110.0f, 0.0f};
  Text* lineText = AddText(line, "New blades wait in the skin shop!", h * 0.2f, Color::White(), TextAnchor::MiddleLeft);
  lineText->wrap = true;

  // Centred 58 from the right edge and 76 wide, the badge covers 20 to 96, within the 110 the
  // texts leave free.
  GameObject* badge = Child(slot, "Badge", {1.0f, 1.0f}, {-58.0f, -34.0f}, {76.0f, 44.0f});
  AddImage(badge, SpriteShape::RoundedRect, 12.0f, Hex("#ffd23f"));
  GameObject* badgeText = Child(badge, "Label", {0.5f, 0.5f}, {}, {76.0f, 44.0f});
  AddText(badgeText, "AD", 30.0f, Hex("#2b1d3a"), TextAnchor::MiddleCenter);
}

// Docked inside the safe area and never wider than the screen; placed anew
// each frame, so a rotation or a resize moves it along.
void AdView::Place() {
  GameObject* root = banner_.get();
  if (root == nullptr) return;
  Canvas* canvas = root->GetComponent<Canvas>();
  GameObject* slot = root->Find("Slot");
  if (canvas == nullptr || slot == nullptr) return;
  auto* r = slot->GetComponent<RectTransform>();
  const float scale = canvas->scaleFactor();
  if (scale <= 0.0f) return;
  const Rect safe = Screen::safeArea();
  const float canvasWidth = safe.width / scale;
  const float width = std::min(WidthOf(size_), canvasWidth - 2.0f * kSideMargin);
  // Height shrinks in step with width. With 1080 canvas units available, BannerHeight90 gets 1032
  // of its 2184 width and about 128 of its 270 height; Banner's 960 fits and stays 150 high.
  const float height = HeightOf(size_) * std::min(1.0f, std::max(width, 1.0f) / WidthOf(size_));
  r->sizeDelta = {width, height};
  // The offset of the safe area's centre from the screen's: at scale 1, a 1000-wide screen with a
  // safe area from 100 to 1000 gives 550 - 500 = 50.
  const float centreX = (safe.x + safe.width * 0.5f) / scale - Screen::width() * 0.5f / scale;
  if (position_ == AdPosition::Bottom) {
    r->anchorMin = r->anchorMax = {0.5f, 0.0f};
    r->pivot = {0.5f, 0.0f};
    r->anchoredPosition = {centreX, safe.y / scale};
  } else {
    r->anchorMin = r->anchorMax = {0.5f, 1.0f};
    r->pivot = {0.5f, 1.0f};
    r->anchoredPosition = {centreX, -(Screen::height() - safe.y - safe.height) / scale};
  }
}

void AdSdk::Update(float realSeconds) {
  // A callback may dispose a view or make a new one: walk a copy of the
  // list's current length only, and skip views gone meanwhile.
  auto& live = Net().live;
  for (size_t i = 0; i < live.size(); ++i) {
    AdView* view = live[i];
    view->Step(realSeconds);
    // When a view removes itself the next one slides into its place, so the index must stay. For
    // the first view --i wraps round and ++i brings it back to 0.
    if (i < live.size() && live[i] != view) --i;
  }
}

void AdSdk::SetFailLoads(bool fail) { Net().failLoads = fail; }
bool AdSdk::FailLoads() { return Net().failLoads; }
void AdSdk::SetLoadDelay(float seconds) { Net().loadDelay = std::max(0.0f, seconds); }
const std::vector<AdView*>& AdSdk::LiveViews() { return Net().live; }

// Leaves the live views alone; one still loading goes by the restored settings, as Step reads them
// each frame.
void AdSdk::Reset() {
  Net().failLoads = false;
  Net().loadDelay = kDefaultLoadDelay;
}

void AdSdk::Journal(const AdView& view, const char* event, const std::string& error) {
  AnalyticsRecord record;
  record.sdk = "ads";
  record.event = event;
  record.params.emplace("placement", view.placementId_);
  record.params.emplace("size", std::string(EnumName(view.size_)));
  if (!error.empty()) record.params.emplace("error", error);
  AnalyticsSdk::Append(std::move(record));
}

}  // namespace tt
