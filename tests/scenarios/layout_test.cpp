// The play screen never draws one banner over another, over the header and
// its fever gauge or over the chest, and the hit pop-ups rise beside the
// tree: at every screen shape (a landscape window laid out for landscape
// too), with the boss, bonus, fever and second-chance banners and both
// power-up headers all asked for at once, the first run's hints on, and
// blades striking the tree the whole time, no two shown banners, hints or
// pop-ups overlap each other, the header's widgets or the chest's rectangle
// on screen.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/asset/asset_db.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_asset.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"
#include "engine/prefs/prefs.h"
#include "game/framework/game_event.h"
#include "game/player/camera_framing.h"
#include "game/tree/tree_controller.h"
#include "game/ui/animal_hit_ui_animation.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

struct Shape {
  int width, height;
};
const Shape kShapes[] = {{540, 960}, {1080, 2340}, {1170, 2532}, {768, 1024}, {960, 540}};

// Farther than this from the camera, the chest stands at the next tree's
// place, not yet travelled to.
constexpr float kNear = 40.0f;

class Layout : public Scenario {
 protected:
  static void Raise(const std::string& id, const Payload& data) { AssetDb::Get<GameEvent>(id)->Invoke(data); }

  static bool Seen(const GameObject* o) {
    if (!o->activeInHierarchy()) return false;
    const CanvasGroup* g = o->GetComponent<CanvasGroup>();
    return g == nullptr || g->alpha > 0.05f;
  }

  // The chest's bounds on screen, in pixels, from its meshes' corners.
  static Rect ChestOnScreen() {
    const TopTrunk* chest = Get<TreeController>("Tree")->treeTop.get();
    const Camera* cam = Camera::main();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Handle<MeshRenderer>& h : chest->meshFilters) {
      const MeshRenderer* part = h.get();
      if (part == nullptr || part->mesh == nullptr) continue;
      const MeshBounds b = part->mesh->Bounds();
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local = b.Corner(corner);
        const Vec3 s = cam->WorldToScreenPoint(part->transform().TransformPoint(local));
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
      }
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
  }

  struct Shown {
    std::string name;
    Rect rect;
  };
  // Every banner, first-run hint and pop-up showing now; `banners` counts
  // those in the banner slot.
  static std::vector<Shown> BannersAndPopups(int& banners) {
    std::vector<Shown> out;
    banners = 0;
    for (const char* slot : {"Banners", "PowerHUD/Headers", "Hints"}) {
      for (GameObject* b : Object(slot)->children()) {
        if (!Seen(b)) continue;
        if (b->name != "TapHint") ++banners;
        out.push_back({b->name, b->GetComponent<RectTransform>()->ScreenRect()});
      }
    }
    for (GameObject* p : Object("Popups/ScorePopups")->children()) {
      if (Seen(p)) out.push_back({"a pop-up", p->GetComponent<RectTransform>()->ScreenRect()});
    }
    return out;
  }

  // The header's widgets and the fever gauge: what a banner must leave clear.
  static std::vector<Shown> Header() {
    std::vector<Shown> out;
    for (const char* path : {"HUD/Safe/Header/PauseButton", "HUD/Safe/Header/LevelTitle", "HUD/Safe/Header/Dots",
                             "HUD/Safe/Header/Score", "HUD/Safe/Header/Wallet", "PowerHUD/Safe/FeverGauge"})
      out.push_back({path, Get<RectTransform>(path)->ScreenRect()});
    return out;
  }
};

TEST_F(Layout, NoBannerOrPopUpOverlapsAnotherOrTheChestAtAnyScreenShape) {
  for (const Shape& shape : kShapes) {
    const std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    Screen::Set(shape.width, shape.height);
    for (const char* charges : {"power-0-count", "power-1-count"}) Prefs::SetInt(charges, 3);
    LoadScene();
    Frames(10);
    StartPlay();
    RemoveAnimals();
    // Everything that has a banner, at once.
    for (const char* power : {"DoubleDamageButton", "SlowAnimalsButton"}) {
      SCOPED_TRACE(name);
      Press(power);
    }
    Raise("feverModeStateChangedEvent", Payload{Box(true)});
    Get<UIManager>("UIManager")->OnLeveLoaded(Payload{Box(4), Box(1), Box(true)});
    Get<UIManager>("UIManager")->OnNextTreeShown(Payload{Box(true)});
    Get<AnimalHitUIAnimation>("AnimalHitUI")->ToggleCounterAnimation(true);

    int mostBanners = 0, popups = 0;
    for (int frame = 0; frame < 7 * 60; ++frame) {
      // As fast as the throw's cooldown lets a finger throw (0.28 s).
      if (frame % 17 == 0) {
        Tap(0.5f, 0.4f);
      } else {
        Frames(1);
      }
      int banners = 0;
      const std::vector<Shown> shown = BannersAndPopups(banners);
      mostBanners = std::max(mostBanners, banners);
      // The next tree grows far ahead and the camera travels to it; the
      // chest stands framed once it has arrived.
      const float away = Vec3::Distance(Camera::main()->transform().position(),
                                        Get<TreeController>("Tree")->treeTop.get()->transform().position());
      const bool arrived = !Get<CameraFraming>("MainCamera")->moving && away < kNear;
      const Rect chest = arrived ? ChestOnScreen() : Rect{-1e6f, -1e6f, 0, 0};
      const std::vector<Shown> header = Header();
      for (size_t i = 0; i < shown.size(); ++i) {
        for (const Shown& h : header)
          EXPECT_FALSE(shown[i].rect.Overlaps(h.rect)) << name << ", frame " << frame << ": " << shown[i].name
                                                       << " over " << h.name;
        popups += shown[i].name == "a pop-up" ? 1 : 0;
        EXPECT_FALSE(shown[i].rect.Overlaps(chest)) << name << ", frame " << frame << ": " << shown[i].name
                                                    << " over the chest";
        for (size_t j = i + 1; j < shown.size(); ++j)
          EXPECT_FALSE(shown[i].rect.Overlaps(shown[j].rect))
              << name << ", frame " << frame << ": " << shown[i].name << " over " << shown[j].name << " ("
              << shown[i].rect.x << "," << shown[i].rect.y << " " << shown[i].rect.width << "x" << shown[i].rect.height
              << " and " << shown[j].rect.x << "," << shown[j].rect.y << ")";
      }
      if (HasFailure()) return;
    }
    EXPECT_EQ(mostBanners, 1) << name << ": one banner or hint at a time";
    EXPECT_GT(popups, 0) << name << ": the blades struck";
  }
}

// The header's widgets stand apart, whole and inside the screen at every
// shape, and move with the window when it is turned (resized from portrait
// to landscape and back, as a desktop window can be).
TEST_F(Layout, TheHeadersWidgetsStandApartAndOnScreenAtEveryShapeAndAfterTheWindowTurns) {
  auto check = [&](const std::string& where) {
    const std::vector<Shown> header = Header();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    for (size_t i = 0; i < header.size(); ++i) {
      const Rect& r = header[i].rect;
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h)
          << where << ": " << header[i].name << " leaves the screen";
      for (size_t j = i + 1; j < header.size(); ++j)
        EXPECT_FALSE(r.Overlaps(header[j].rect)) << where << ": " << header[i].name << " over " << header[j].name;
    }
  };
  for (const Shape& shape : kShapes) {
    Screen::Set(shape.width, shape.height);
    LoadScene();
    Frames(10);
    StartPlay();
    check(std::to_string(shape.width) + "x" + std::to_string(shape.height));
  }
  Screen::Set(540, 960);
  LoadScene();
  Frames(10);
  StartPlay();
  for (const Shape& turned : {Shape{960, 540}, Shape{540, 960}}) {
    Screen::Set(turned.width, turned.height);
    Frames(2);
    const std::string where = "turned to " + std::to_string(turned.width) + "x" + std::to_string(turned.height);
    check(where);
    // Where a fresh start at this shape puts them.
    const Rect turnedScore = Get<RectTransform>("HUD/Safe/Header/Score")->ScreenRect();
    const Rect turnedGauge = Get<RectTransform>("PowerHUD/Safe/FeverGauge")->ScreenRect();
    LoadScene();
    Frames(10);
    StartPlay();
    EXPECT_EQ(turnedScore, Get<RectTransform>("HUD/Safe/Header/Score")->ScreenRect()) << where;
    EXPECT_EQ(turnedGauge, Get<RectTransform>("PowerHUD/Safe/FeverGauge")->ScreenRect()) << where;
  }
}

// The menu's big title and PLAY once showed through the dims of the shops
// and the wheel. Opened by a tap, each screen over the menu hides the menu
// whole; closed, the menu shows again.
TEST_F(Layout, NothingOfTheMenuShowsThroughTheScreensOpenedOverIt) {
  struct Opened {
    const char* open;
    const char* close;
  };
  const Opened screens[] = {{"ShopButton", "ShopBackButton"},
                            {"SkinShopButton", "SkinShopBackButton"},
                            {"WheelSpinButton", "WheelContinueButton"},
                            {"DailyRewardsButton", "DailyRewardsCloseButton"},
                            {"SettingsButton", "SettingsCloseButton"}};
  auto menuShown = [] {
    float most = 0.0f;
    UiTree::Frame().Collect();
    for (const UiNode& n : UiTree::Frame().nodes()) {
      for (const GameObject* o = &n.graphic->gameObject(); o != nullptr; o = o->parent())
        if (o->name == "MainMenu" && o->parent() == nullptr) most = std::max(most, n.alpha);
    }
    return most;
  };
  for (const Shape& shape : {kShapes[0], kShapes[4]}) {
    const std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    Screen::Set(shape.width, shape.height);
    Prefs::SetInt("LevelsCleared", 3);  // the wheel's free spin is due
    LoadScene();
    Seconds(1.5f);
    for (const Opened& s : screens) {
      EXPECT_GT(menuShown(), 0.99f) << name << ": the menu shows before " << s.open;
      Press(s.open);
      Seconds(0.8f);
      EXPECT_LT(menuShown(), 0.01f) << name << ": the menu shows through after " << s.open;
      Press(s.close);
      Seconds(0.8f);
    }
    EXPECT_GT(menuShown(), 0.99f) << name << ": the menu shows again";
  }
}

}  // namespace
}  // namespace tt::testing
