// The camera frames each tree as it stands: at the start of every tree the
// zones can build, on every screen shape the game supports, the stack with
// its chest fills 45-65 % of the height between the header's bottom and the
// thrower (less only where the outer ring of animals then reaches within 5 %
// of the screen's sides), its top clear of the header and the banner slot,
// the outer ring inside the sides; and so on as the stack sinks. The main
// menu's level label and play button stand below the tree and above the
// banner.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_asset.h"
#include "engine/render/mesh_renderer.h"
#include "engine/services/ad_sdk.h"
#include "engine/ui/rect_transform.h"
#include "game/animals/animal.h"
#include "game/animals/animal_controller.h"
#include "game/animals/movement_pattern_controller.h"
#include "game/player/camera_framing.h"
#include "game/services/banner_view.h"
#include "game/tree/zoning_controller.h"
#include "game/ui/landscape_placement.h"
#include "game/ui/ui_manager.h"
#include "tests/game/tree/tree_fixture.h"

namespace tt::testing {
namespace {

struct ScreenShape {
  int width, height;
  Rect safeArea;  // empty: the whole screen
};

// 9:16, 9:19.5 with a notch and a home bar, the taller 9:19.5 of a big
// phone, a 3:4 tablet, and a 16:9 landscape window played across its width.
const ScreenShape kShapes[] = {
    {540, 960, {}},
    {1080, 2340, {0, 60, 1080, 2340 - 60 - 110}},
    {1170, 2532, {0, 141, 1170, 2532 - 141 - 102}},
    {768, 1024, {}},
    {960, 540, {}},
};

// The least share of the band the stack fills, the most, and how near the
// sides the outer ring must come before a smaller share is fine.
constexpr float kLeastFill = 0.45f, kMostFill = 0.65f, kNearSides = 0.05f;
// ... or how near the header (a share of the band) the chest's top must come.
constexpr float kNearHeader = 0.1f;

// Half the width of the middle of the screen, where the tree stands.
constexpr float kColumn = 0.12f;

// The banner and the power-up buttons own the bottom of the screen; the
// tree stands above them.
constexpr float kBottomStrip = 0.15f;
// Half the width of the widest animal, measured from its ring, and its height.
constexpr float kAnimalHalfWidth = 0.7f;
constexpr float kAnimalHeight = 1.3f;
constexpr int kAroundSteps = 24;
// The outer ring's radius when no animal stands (a bonus level).
constexpr float kOuterRing = 4.1f;

class CameraFraming : public TreeScene {
 protected:
  void StartPlay(const ScreenShape& shape) {
    Screen::Set(shape.width, shape.height);
    Screen::SetSafeArea(shape.safeArea);
    LoadScene();
    Step(10);
    Get<UIManager>("UIManager")->PlayButtonPressed();
    Step(90);
  }

  static Vec3 Around(int k, int steps) {
    const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(steps);
    return {std::cos(a), 0.0f, std::sin(a)};
  }
  static Camera* Cam() { return Get<Camera>("MainCamera"); }
  static Vec3 Viewport(Vec3 world) { return Cam()->WorldToViewportPoint(world); }

  // Whether a widget stands over the middle of the screen, where the tree
  // stands (on a wide screen the level and the gauge stand beside it).
  static bool OverTheTree(const Rect& r) {
    const float w = static_cast<float>(Screen::width());
    return r.x <= w * (0.5f + kColumn) && r.x + r.width >= w * (0.5f - kColumn);
  }

  // The lowest edge of the header's shown widgets and of the fever gauge
  // under it, over the tree, 0..1 from the bottom.
  static float HeaderBottom() {
    GameObject* header = Object("HUD/Safe/Header");
    EXPECT_TRUE(header != nullptr && header->activeInHierarchy());
    std::vector<GameObject*> top(header->children().begin(), header->children().end());
    if (GameObject* gauge = Object("PowerHUD/Safe/FeverGauge")) top.push_back(gauge);
    float bottom = 1.0f;
    for (GameObject* o : top) {
      const RectTransform* rt = o->GetComponent<RectTransform>();
      if (!o->activeInHierarchy() || rt == nullptr || !OverTheTree(rt->ScreenRect())) continue;
      bottom = std::min(bottom, rt->ScreenRect().y / static_cast<float>(Screen::height()));
    }
    return bottom;
  }

  // Each corner of each part's mesh bounds, in world space.
  template <typename Visit>
  static void ForEachCorner(const std::vector<MeshRenderer*>& parts, Visit visit) {
    for (MeshRenderer* part : parts) {
      if (part->mesh == nullptr) continue;
      const MeshBounds b = part->mesh->Bounds();
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local = b.Corner(corner);
        visit(part->transform().TransformPoint(local));
      }
    }
  }

  // The chest's highest point and its farthest reach from its spin axis, as
  // it stands now, from the bounds of its meshes.
  static void ChestExtent(float& top, float& reach) {
    TopTrunk* chest = Tree()->treeTop.get();
    ASSERT_NE(chest, nullptr);
    const Vec3 axis = chest->transform().position();
    std::vector<MeshRenderer*> parts;
    chest->gameObject().GetComponentsInChildren(parts);
    ASSERT_FALSE(parts.empty());
    top = axis.y;
    reach = 0.0f;
    ForEachCorner(parts, [&](Vec3 world) {
      top = std::max(top, world.y);
      reach = std::max(reach, std::hypot(world.x - axis.x, world.z - axis.z));
    });
  }

  // Every height any zone can draw, boss and bonus trees included.
  static std::vector<int> EveryTreeHeight() {
    const ZoningController* zoning = Get<ZoningController>("Zones");
    EXPECT_NE(zoning, nullptr);
    std::vector<const TreePreset*> presets(zoning->zones.begin(), zoning->zones.end());
    presets.push_back(zoning->bonusZone);
    std::vector<int> heights;
    for (const TreePreset* p : presets) {
      if (p == nullptr) continue;
      for (const HeightLimits& r : {p->heightLimits, p->heightLimitsBoss, p->heightLimitsBonus}) {
        for (int n = r.x; n < std::max(r.y, r.x + 1); ++n) heights.push_back(n);
      }
    }
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    return heights;
  }

  // The bottom edge of the banner slot (fever, boss, bonus, second chance)
  // and of the first-run hints, which show there too; each where it stands
  // once shown, when over the tree (on a wide screen the slot is beside it).
  static float BannerBottom() {
    std::vector<GameObject*> slot(Object("Banners")->children().begin(), Object("Banners")->children().end());
    for (const char* hint : {"Hints/AnimalHint", "Hints/ChestHint"}) slot.push_back(Object(hint));
    float bottom = 1.0f;
    for (GameObject* banner : slot) {
      if (auto* p = banner->GetComponent<LandscapePlacement>()) p->Place();
      const RectTransform* rt = banner->GetComponent<RectTransform>();
      if (rt != nullptr && OverTheTree(rt->ScreenRect()))
        bottom = std::min(bottom, rt->ScreenRect().y / static_cast<float>(Screen::height()));
    }
    return bottom;
  }

  // Left and right edges on screen of the animals on the outer ring.
  static void OuterRingOnScreen(float& left, float& right) {
    const AnimalController* animals = Get<AnimalController>("Animals");
    ASSERT_NE(animals, nullptr);
    int outerLayer = 0;
    for (const LayerData& layer : animals->layerController.layers) outerLayer = std::max(outerLayer, layer.layerOffset);
    float radius = 0.0f;
    for (const Handle<Animal>& a : animals->animals) {
      const MovementPatternController* m = a.get() ? a->patternController.get() : nullptr;
      if (m != nullptr) radius = std::max(radius, m->radius + m->layerWidth * static_cast<float>(outerLayer));
    }
    if (radius <= 0.0f) radius = kOuterRing;  // a bonus level spawns none
    const Vec3 ground = Tree()->layersModel.get()->transform().position();
    left = 1.0f;
    right = 0.0f;
    for (int k = 0; k < kAroundSteps; ++k) {
      for (float up : {0.0f, kAnimalHeight}) {
        const Vec3 v = Viewport(ground + Around(k, kAroundSteps) * (radius + kAnimalHalfWidth) + Vec3{0, up, 0});
        left = std::min(left, v.x);
        right = std::max(right, v.x);
      }
    }
  }

  // The stack's foot on screen: the lowest shown trunk's bottom rim, or the
  // chest's when no trunk is left.
  static float StackFootOnScreen(float chestReach) {
    const Vec3 ground = Tree()->layersModel.get()->transform().position();
    float radius = chestReach;
    for (Trunk* t : ShownTrunks()) {
      const MeshRenderer* r = t->GetComponentInChildren<MeshRenderer>();
      if (r == nullptr || r->mesh == nullptr) continue;
      const MeshBounds b = r->mesh->Bounds();
      const Vec3 s = r->transform().lossyScale();
      radius = std::max({std::fabs(b.max.x * s.x), std::fabs(b.min.x * s.x), std::fabs(b.max.z * s.z),
                         std::fabs(b.min.z * s.z)});
      break;
    }
    float foot = 1.0f;
    for (int k = 0; k < kAroundSteps; ++k) foot = std::min(foot, Viewport(ground + Around(k, kAroundSteps) * radius).y);
    return foot;
  }

  // The framing as it stands now, checked against every rule.
  void ExpectFramed(const std::string& where) {
    TreeController* tree = Tree();
    const float header = HeaderBottom();
    const float banners = BannerBottom();
    float chestTop = 0, chestReach = 0;
    ChestExtent(chestTop, chestReach);
    const Vec3 axis = tree->treeTop.get()->transform().position();
    float top = 0.0f, left = 1.0f, right = 0.0f;
    for (int k = 0; k < kAroundSteps; ++k) {
      const Vec3 v = Viewport(Vec3{axis.x, chestTop, axis.z} + Around(k, kAroundSteps) * chestReach);
      top = std::max(top, v.y);
    }
    EXPECT_LE(top, header) << where << ": the chest reaches into the header";
    EXPECT_LE(top, banners) << where << ": the chest reaches into the banner slot";
    OuterRingOnScreen(left, right);
    EXPECT_GT(left, 0.0f) << where << ": an animal on the outer ring leaves the screen on the left";
    EXPECT_LT(right, 1.0f) << where << ": an animal on the outer ring leaves the screen on the right";
    const float thrower = Viewport(Object("Player/Launcher")->transform().position()).y;
    const float fill = (top - StackFootOnScreen(chestReach)) / (header - thrower);
    EXPECT_LE(fill, kMostFill) << where;
    const bool ringNearSides = left < kNearSides || right > 1.0f - kNearSides;
    // A short stack on a wide screen: the camera cannot come nearer with the
    // thrower in sight before the chest's top, leaping as it is struck, meets
    // the header.
    const float rise = Get<tt::CameraFraming>("MainCamera")->chestRise;
    float leap = 0.0f;
    for (int k = 0; k < kAroundSteps; ++k)
      leap = std::max(leap, Viewport(Vec3{axis.x, chestTop + rise, axis.z} + Around(k, kAroundSteps) * chestReach).y);
    const bool topAtHeader = leap >= std::min(header, banners) - kNearHeader * (header - thrower);
    // ... or before the camera comes so near the thrower that it looms.
    const float behindThrower = Object("Player/Launcher")->transform().position().z - Cam()->transform().position().z;
    const bool nearThrower = behindThrower <= Get<tt::CameraFraming>("MainCamera")->throwerDistance * Cam()->zoom + 0.1f;
    EXPECT_TRUE(fill >= kLeastFill || ringNearSides || topAtHeader || nearThrower)
        << where << ": the stack fills " << fill << " of the band, the outer ring spans " << left << ".." << right
        << ", its top stands at " << top << " under " << std::min(header, banners) << ", the camera "
        << behindThrower << " behind the thrower";
    EXPECT_GE(StackFootOnScreen(chestReach), kBottomStrip) << where << ": the foot of the tree sinks into the bottom strip";
  }

  // Every zone draws `n` trunks for every kind of tree from now on.
  static void ForceHeight(int n) {
    const ZoningController* zoning = Get<ZoningController>("Zones");
    ASSERT_NE(zoning, nullptr);
    std::vector<TreePreset*> presets(zoning->zones.begin(), zoning->zones.end());
    presets.push_back(zoning->bonusZone);
    for (TreePreset* p : presets) {
      if (p != nullptr) p->heightLimits = p->heightLimitsBoss = p->heightLimitsBonus = {n, n};
    }
  }

  // The lowest point of the standing tree on screen, in pixels from the
  // bottom, from the bounds of the shown trunks' and the chest's meshes.
  static float TreeFootOnScreen() {
    std::vector<MeshRenderer*> parts;
    for (Trunk* t : ShownTrunks()) t->gameObject().GetComponentsInChildren(parts);
    if (TopTrunk* chest = Tree()->treeTop.get()) chest->gameObject().GetComponentsInChildren(parts);
    EXPECT_FALSE(parts.empty());
    float lowest = 1.0f;
    ForEachCorner(parts, [&](Vec3 world) { lowest = std::min(lowest, Viewport(world).y); });
    return lowest * static_cast<float>(Screen::height());
  }

  // The standing tree's bounds on screen, in pixels.
  static Rect TreeOnScreen() {
    std::vector<MeshRenderer*> parts;
    for (Trunk* t : ShownTrunks()) t->gameObject().GetComponentsInChildren(parts);
    if (TopTrunk* chest = Tree()->treeTop.get()) chest->gameObject().GetComponentsInChildren(parts);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    ForEachCorner(parts, [&](Vec3 world) {
      const Vec3 s = Cam()->WorldToScreenPoint(world);
      x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    });
    return Rect::MinMaxRect(x0, y0, x1, y1);
  }

  // Plays the current tree to its end, the real way, and waits for the next
  // tree to have grown and the camera to have arrived.
  void ClearTree() {
    for (Trunk* t : ShownTrunks()) {
      t->TakeDamage(t->maxHealth);
      Step(10);
    }
    TopTrunk* chest = Tree()->treeTop.get();
    ASSERT_NE(chest, nullptr);
    Forget();
    while (chest->health > 0) chest->TakeDamage(chest->maxHealth);
    for (int i = 0; i < 900 && Of("treeMovedEvent").empty(); ++i) Step(1);
    ASSERT_EQ(Of("treeMovedEvent").size(), 1u) << "the next tree arrives";
    Step(2);
  }
};

TEST_F(CameraFraming, EveryTreeHeightTheZonesCanBuildIsFramedAtItsStartOnEveryScreenShape) {
  LoadScene();
  const std::vector<int> heights = EveryTreeHeight();
  ASSERT_FALSE(heights.empty());
  for (const ScreenShape& shape : kShapes) {
    const std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    for (int n : heights) {
      ForceHeight(n);
      StartPlay(shape);
      ASSERT_EQ(Tree()->maxTreeSize, n);
      ExpectFramed(name + ", " + std::to_string(n) + " trunks");
    }
  }
}

TEST_F(CameraFraming, TheFramingFollowsTheStackAsItSinksAndFramesTheNextTree) {
  LoadScene();
  const int tallest = EveryTreeHeight().back();
  for (const ScreenShape& shape : kShapes) {
    const std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    ForceHeight(tallest);
    Prefs::SetInt("HasData", 1);
    Prefs::SetInt("MaxTrees", 2);
    StartPlay(shape);
    const float firstDistance = -(Cam()->transform().position() - Object("Tree")->transform().position()).z;
    for (Trunk* t : ShownTrunks()) {
      t->TakeDamage(t->maxHealth);
      Step(45);
      ExpectFramed(name + ", " + std::to_string(Tree()->treeSize) + " trunks left");
    }
    const float lastDistance = -(Cam()->transform().position() - Object("Tree")->transform().position()).z;
    EXPECT_LT(lastDistance, firstDistance) << name << ": the camera comes closer as the stack sinks";
    ClearTree();
    ExpectFramed(name + ", the next tree");
  }
}

// The level label sat over the tree's foot once the camera framed the tall
// trees; the menu's bottom column must fit between the tree and the banner
// (on a wide screen it stands beside the tree).
TEST_F(CameraFraming, TheMainMenusLevelLabelAndPlayButtonStandBetweenTheTreeAndTheBannerOnEveryScreenShape) {
  for (const ScreenShape& shape : kShapes) {
    const std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    Screen::Set(shape.width, shape.height);
    Screen::SetSafeArea(shape.safeArea);
    LoadScene();
    Step(static_cast<int>((AdSdk::kDefaultLoadDelay + 0.5f) * 60.0f));
    ASSERT_TRUE(Object("MainMenu")->activeInHierarchy()) << name;
    const float foot = TreeFootOnScreen();
    const GameObject* banner = Get<BannerView>("Banner")->CurrentView()->BannerObject();
    ASSERT_NE(banner, nullptr) << name;
    const Rect slot = banner->Find("Slot")->GetComponent<RectTransform>()->ScreenRect();
    const float bannerTop = slot.y + slot.height;

    const Rect label = Get<RectTransform>("MainMenu/Safe/LevelNumber")->ScreenRect();
    if (Screen::Landscape()) {
      // Beside the tree on a wide screen, not under it.
      const Rect tree = TreeOnScreen();
      EXPECT_FALSE(label.Overlaps(tree)) << name << ": the level label reaches over the tree";
      EXPECT_FALSE(Get<RectTransform>("MainMenu/Safe/PlayButton/Drop")->ScreenRect().Overlaps(tree))
          << name << ": the play button reaches over the tree";
    } else {
      EXPECT_LT(label.y + label.height, foot) << name << ": the level label reaches over the tree";
    }
    // The button's face and the soft drop under it.
    for (const char* part : {"MainMenu/Safe/PlayButton/Face", "MainMenu/Safe/PlayButton/Drop"}) {
      const Rect r = Get<RectTransform>(part)->ScreenRect();
      EXPECT_LT(r.y + r.height, label.y) << name << ", " << part << ": the play button runs into the level label";
      EXPECT_GT(r.y, bannerTop) << name << ", " << part << ": the play button runs into the banner";
    }
  }
}

}  // namespace
}  // namespace tt::testing
