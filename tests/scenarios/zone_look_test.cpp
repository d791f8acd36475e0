// Every zone's look in the real scene: its sky and fog reach the scene it is
// announced in, the rings stay readable on its floor, and its trunks stack
// without a sliver of the lower top showing between them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_asset.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/framework/saved_keys.h"
#include "game/tree/tree_controller.h"
#include "game/tree/tree_preset.h"
#include "game/tree/trunk.h"
#include "game/tree/trunks_pool.h"
#include "game/tree/zoning_controller.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

struct ZoneCase {
  int index;   // into the regular zones; -1: the bonus zone
  bool bonus;  // a bonus level
};

class ZoneLook : public Scenario {
 protected:
  const ZoningController* Zoning() { return Get<ZoningController>("Zones"); }
  const TreePreset* PresetOf(const ZoneCase& c) {
    const ZoningController* z = Zoning();
    return c.index < 0 ? z->bonusZone : z->zones.at(static_cast<size_t>(c.index));
  }
  std::vector<ZoneCase> Cases() {
    std::vector<ZoneCase> out;
    for (size_t i = 0; i < Zoning()->zones.size(); ++i) out.push_back({static_cast<int>(i), false});
    out.push_back({-1, true});
    return out;
  }
};

TEST_F(ZoneLook, EveryZonesSkyAndFogReachTheSceneItIsAnnouncedIn) {
  LoadScene();
  for (const ZoneCase& c : Cases()) {
    Prefs::SetInt(SavedKeys::ZoneIndex, std::max(c.index, 0));
    Prefs::SetInt(SavedKeys::BonusLevel, c.bonus ? 1 : 0);
    LoadScene();
    Frames(2);
    const TreePreset* zone = PresetOf(c);
    ASSERT_EQ(Get<TreeController>("Tree")->zone, zone);
    const RenderSettings* look = RenderSettings::Current();
    ASSERT_NE(look, nullptr);
    ASSERT_NE(zone->skyMaterial, nullptr);
    EXPECT_EQ(look->skyTop, zone->skyMaterial->color) << zone->Id();
    EXPECT_EQ(look->skyHorizon, zone->skyMaterial->emission) << zone->Id();
    EXPECT_EQ(look->fogColor, zone->fogColor) << zone->Id();
  }
}

TEST_F(ZoneLook, TheRingsStandOutFromEveryZonesFloor) {
  LoadScene();
  Frames(2);
  GameObject* layers = Get<TreeController>("Tree")->layersModel.get();
  ASSERT_NE(layers, nullptr);
  const MeshRenderer* ring = layers->Find("Ring0")->GetComponent<MeshRenderer>();
  ASSERT_NE(ring, nullptr);
  const Material* mat = ring->sharedMaterial();
  ASSERT_NE(mat, nullptr);
  for (const ZoneCase& c : Cases()) {
    const TreePreset* zone = PresetOf(c);
    const Color floor = zone->floorMaterial->color;
    // The ring blends over the floor by its opacity.
    const float a = mat->fade * mat->color.a;
    const Color seen = floor * (1.0f - a) + mat->color * a;
    EXPECT_GE(std::fabs(Luminance(seen) - Luminance(floor)), 0.1f) << zone->Id() << ": the rings vanish on its floor";
  }
}

TEST_F(ZoneLook, EveryZonesTrunksStackWithoutASliverOfTheLowerTopShowing) {
  LoadScene();
  Frames(90);
  TreeController* tree = Get<TreeController>("Tree");
  const Handle<Trunk>& any = tree->pool.get()->GetList().front();
  ASSERT_NE(any.get(), nullptr);
  // The trunks' turn about the stack's axis changes no radius: one pose
  // serves for every variant. Measured about the axis, in the world.
  const Transform& pose = any->transform();
  const Vec3 axis = pose.position();
  struct Ends {
    float topReach = 0;      // the farthest a point of the top comes from the axis
    float bottomInside = 0;  // the nearest an edge of the bottom comes to it
  };
  const auto ends = [&](Mesh* mesh) {
    const MeshData& data = mesh->Data();
    float low = 1e9f, high = -1e9f;
    for (const Vertex& v : data.vertices) {
      const float y = (pose.TransformPoint(v.position) - axis).y;
      low = std::min(low, y);
      high = std::max(high, y);
    }
    Ends e;
    float bottomReach = 0;
    int bottomCorners = 0;
    for (const Vertex& v : data.vertices) {
      const Vec3 p = pose.TransformPoint(v.position) - axis;
      const float r = std::hypot(p.x, p.z);
      if (p.y > high - 1e-4f) e.topReach = std::max(e.topReach, r);
      if (p.y < low + 1e-4f && (pose.rotation() * v.normal).y < -0.5f) {
        bottomReach = std::max(bottomReach, r);
        ++bottomCorners;
      }
    }
    // A regular bottom of n corners comes no nearer the axis than r cos(180° / n).
    if (bottomCorners >= 3) e.bottomInside = bottomReach * std::cos(3.14159265f / static_cast<float>(bottomCorners));
    return e;
  };
  for (const ZoneCase& c : Cases()) {
    const TreePreset* zone = PresetOf(c);
    for (const auto* looks : {&zone->visualVariants, &zone->visualVariantsBoss}) {
      const size_t first = looks == &zone->visualVariants ? 1 : 0;
      for (size_t below = first; below < looks->size(); ++below) {
        for (size_t above = first; above < looks->size(); ++above) {
          Mesh* lower = (*looks)[below].mesh;
          Mesh* upper = (*looks)[above].mesh;
          ASSERT_TRUE(lower != nullptr && upper != nullptr);
          EXPECT_LE(ends(lower).topReach, ends(upper).bottomInside)
              << zone->Id() << ": variant " << below << " under " << above;
        }
      }
    }
  }
}

// Whether the segment from `a` to `b` passes through the triangle (Moller
// and Trumbore's test, the ends excluded).
bool Crosses(Vec3 a, Vec3 b, Vec3 t0, Vec3 t1, Vec3 t2) {
  const Vec3 dir = b - a, e1 = t1 - t0, e2 = t2 - t0;
  const Vec3 p = Vec3::Cross(dir, e2);
  const float det = Vec3::Dot(e1, p);
  if (std::fabs(det) < 1e-9f) return false;
  const Vec3 s = a - t0;
  const float u = Vec3::Dot(s, p) / det;
  if (u < 0.0f || u > 1.0f) return false;
  const Vec3 q = Vec3::Cross(s, e1);
  const float v = Vec3::Dot(dir, q) / det;
  if (v < 0.0f || u + v > 1.0f) return false;
  const float t = Vec3::Dot(e2, q) / det;
  return t > 1e-4f && t < 1.0f - 1e-4f;
}

// Each zone dresses the edge of its field, on every screen shape: the props
// stand outside the floor, carry no collider (a blade cannot strike one),
// and no line from the camera to the rings or the tree passes through one.
TEST_F(ZoneLook, EveryZonesPropsStandOutsideTheFieldAndOutOfTheCamerasView) {
  struct Shape {
    int width, height;
  };
  const Shape shapes[] = {{540, 960}, {1080, 2340}, {768, 1024}, {960, 540}};
  LoadScene();
  for (const ZoneCase& c : Cases()) {
    for (const Shape& shape : shapes) {
      Prefs::SetInt(SavedKeys::ZoneIndex, std::max(c.index, 0));
      Prefs::SetInt(SavedKeys::BonusLevel, c.bonus ? 1 : 0);
      Screen::Set(shape.width, shape.height);
      LoadScene();
      Frames(10);
      Press("PlayButton");
      Seconds(2.5f);
      const std::string where = PresetOf(c)->Id() + " at " + std::to_string(shape.width) + "x" +
                                std::to_string(shape.height);
      TreeController* tree = Get<TreeController>("Tree");
      GameObject* layers = tree->layersModel.get();
      ASSERT_NE(layers, nullptr) << where;
      GameObject* props = layers->Find("Props");
      ASSERT_NE(props, nullptr) << where;
      ASSERT_TRUE(props->activeInHierarchy()) << where;
      const MeshRenderer* r = props->GetComponent<MeshRenderer>();
      ASSERT_TRUE(r != nullptr && r->mesh != nullptr) << where << ": no props";
      EXPECT_EQ(props->GetComponentInChildren<Collider>(true), nullptr) << where;

      const Vec3 centre = layers->transform().position();
      const float floor = layers->GetComponent<MeshRenderer>()->mesh->Bounds().max.x;
      const Vec3 eye = Get<Camera>("MainCamera")->transform().position();
      const Vec3 right = Get<Camera>("MainCamera")->transform().rotation() * Vec3::Right();
      // What the camera must see: the floor's rim all round and the stack
      // with its chest, its outline on both sides and its axis.
      std::vector<Vec3> seen;
      for (int k = 0; k < 48; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / 48.0f;
        seen.push_back(centre + Vec3{std::cos(a) * floor, 0.0f, std::sin(a) * floor});
      }
      const float top = tree->upFactor * static_cast<float>(tree->maxTreeSize) + 1.2f;
      for (int k = 0; k <= 12; ++k)
        for (float side : {-1.0f, 0.0f, 1.0f})
          seen.push_back(centre + Vec3{0, top * static_cast<float>(k) / 12.0f, 0} + right * side);

      const MeshData& m = r->mesh->Data();
      const Transform& pose = props->transform();
      float nearest = 1e9f;
      for (const Vertex& v : m.vertices) {
        const Vec3 p = pose.TransformPoint(v.position) - centre;
        nearest = std::min(nearest, std::hypot(p.x, p.z));
      }
      EXPECT_GT(nearest, floor) << where << ": a prop stands on the field";
      int hidden = 0;
      for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 t0 = pose.TransformPoint(m.vertices[m.indices[t]].position);
        const Vec3 t1 = pose.TransformPoint(m.vertices[m.indices[t + 1]].position);
        const Vec3 t2 = pose.TransformPoint(m.vertices[m.indices[t + 2]].position);
        for (const Vec3& target : seen) hidden += Crosses(eye, target, t0, t1, t2) ? 1 : 0;
      }
      EXPECT_EQ(hidden, 0) << where << ": a prop stands between the camera and the field";
    }
  }
}

// The trunks' looks change only what is drawn: each stands exactly one
// trunk tall, as its collider is deep, and its bark lies just outside the
// collider's sides, so a blade that strikes the bark strikes the trunk.
TEST_F(ZoneLook, EveryZonesTrunksFitTheTrunksCollider) {
  LoadScene();
  Frames(2);
  TreeController* tree = Get<TreeController>("Tree");
  const Trunk* any = tree->pool.get()->GetList().front().get();
  ASSERT_NE(any, nullptr);
  const BoxCollider* box = any->gameObject().GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  ASSERT_FLOAT_EQ(box->size.z, tree->upFactor);
  for (const ZoneCase& c : Cases()) {
    const TreePreset* zone = PresetOf(c);
    for (const auto* looks : {&zone->visualVariants, &zone->visualVariantsBoss}) {
      for (const TreeVariantData& look : *looks) {
        ASSERT_NE(look.mesh, nullptr);
        const MeshBounds b = look.mesh->Bounds();
        const Vec3 size = b.Size();
        EXPECT_NEAR(size.z, box->size.z, 1e-4f) << look.mesh->Id();
        EXPECT_NEAR(b.Center().z, 0.0f, 1e-4f) << look.mesh->Id();
        for (float side : {size.x, size.y}) {
          EXPECT_GE(side, std::max(box->size.x, box->size.y)) << look.mesh->Id();
          EXPECT_LE(side, std::max(box->size.x, box->size.y) * 1.25f) << look.mesh->Id();
        }
      }
    }
  }
}

}  // namespace
}  // namespace tt::testing
