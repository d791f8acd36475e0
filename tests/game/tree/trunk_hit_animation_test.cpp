/*
 * Checks the two hit animations, the flash of a trunk and the ghost of a chest, on objects built
 * in code in an otherwise bare scene. A hit call applies its first step at once, stepped frames
 * carry it past its time limit, and the results are read from the transform's scale and from the
 * materials. Those materials belong to the tests and are handed over by pointer, so the
 * animation's writes show up in them directly. One frame is 1/60 s, on which the expected numbers
 * rest.
 */
#include "game/tree/trunk_hit_animation.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/tree/top_trunk_animation.h"
#include "game/tree/tree_variant_data.h"
#include "tests/game/ui/anim_test_support.h"

namespace tt::testing {

class HitAnimationTest : public AnimTest {
 protected:
  TrunkHitAnimation* MakeFlash() {
    auto* flash = scene().CreateObject("HitFlash")->AddComponent<TrunkHitAnimation>();
    flash->timeLimit = 0.3f;
    flash->mat = &flashMat;
    // The glow falls from 1 to 0 over the run, while the fade curve below rises from 0 to 1.
    flash->flashCurve = AnimationCurve::Linear(0, 1, 1, 0);
    flash->fadeCurve = Line();
    return flash;
  }
  // A fixture member outlives TearDown, so the flash's pointer stays valid until the engine has
  // been reset.
  Material flashMat;
};

TEST_F(HitAnimationTest, DoubleDamageMakesTheFlashTallerFromItsFirstFrameUntilItEnds) {
  TrunkHitAnimation* flash = MakeFlash();
  struct Case {
    const char* name;
    void (TrunkHitAnimation::*toggle)();
    Vec3 first, last;
  };
  // Both cases use the same flash in turn, so the second also shows that switching off undoes the
  // taller scale.
  const Case cases[] = {
      {"double damage", &TrunkHitAnimation::OnDoubleDamageActivated, {1, 1.5f, 1}, {1.1f, 1.5f, 1.1f}},
      {"normal again", &TrunkHitAnimation::OnDoubleDamageDeactvated, {1, 1, 1}, {1.1f, 1.1f, 1.1f}},
  };
  for (const Case& c : cases) {
    (flash->*c.toggle)();
    flash->Animate();
    const Vec3 s = flash->transform().localScale;
    EXPECT_NEAR(s.y, c.first.y, 0.01f) << c.name;
    EXPECT_LT(s.x, c.first.x + 0.01f) << c.name;
    // 30 frames are 0.5 s, well past the 0.3 s limit, so the final values are in.
    Frames(30);
    EXPECT_NEAR(flash->transform().localScale.x, c.last.x, 0.01f) << c.name;
    EXPECT_NEAR(flash->transform().localScale.y, c.last.y, 0.01f) << c.name;
  }
}

TEST_F(HitAnimationTest, SecondHitRestartsTheFlashAndTheLastValuesStayAfterIt) {
  TrunkHitAnimation* flash = MakeFlash();
  flash->Animate();
  Frames(2);  // 0.05 s
  const float before = flash->transform().localScale.x;
  flash->Animate();
  EXPECT_LT(flash->transform().localScale.x, before) << "started again from `from`";
  // The restart has already taken one step: 1/60 s of 0.3 s is 1/18, so the glow is 2 * 17/18,
  // about 1.89.
  EXPECT_NEAR(flashMat.ambientPower, 2.0f * (1.0f - 1.0f / 18.0f), 0.01f);
  Frames(60);
  // Ends just past its time: no glow, fully faded, swollen; nothing resets.
  EXPECT_NEAR(flashMat.fade, 0.0f, 1e-5f);
  // The last step can run past the limit, so the glow and the scale are bounded from one side
  // only.
  EXPECT_LE(flashMat.ambientPower, 0.0f + 1e-5f);
  EXPECT_GE(flash->transform().localScale.x, 1.1f - 1e-5f);
}

TEST_F(HitAnimationTest, FlashFollowsTheTreeMoveAtGroundHeight) {
  TrunkHitAnimation* flash = MakeFlash();
  flash->transform().SetPosition({0, 3, 0});
  // x and z come from the payload; neither its height of 4.5 nor the flash's own 3 survives.
  flash->OnTreeMovedToNewLocation(Payload{Box(0.1f), Box(Vec3{12, 4.5f, 80})});
  EXPECT_TRUE(flash->transform().position() == (Vec3{12, 0, 80}));
}

TEST_F(HitAnimationTest, ChestHitTakesTheChestLookThenSwellsFadesAndGlows) {
  Material chestMat, ghostMat;
  Mesh base, lid;
  ChestVariantData look;
  look.materials = {&chestMat};
  look.meshes = {&base, &lid};
  look.ghostMaterials = {&ghostMat};

  GameObject* ghost = scene().CreateObject("Ghost");
  // Kept inactive until its scale and fields are set, so the component starts with them complete.
  ghost->SetActive(false);
  ghost->transform().localScale = {2, 2, 2};
  auto* partA = scene().CreateObject("GhostBase", ghost)->AddComponent<MeshRenderer>();
  auto* partB = scene().CreateObject("GhostLid", ghost)->AddComponent<MeshRenderer>();
  auto* hit = ghost->AddComponent<TopTrunkAnimation>();
  hit->timeLimit = 0.25f;
  hit->scaleFactor = 1.5f;
  hit->flashCurve = Line();
  hit->meshFilters = {partA, partB};
  hit->rends = {partA, partB};
  ghost->SetActive(true);

  hit->Init(look);
  EXPECT_EQ(partA->mesh, &base);
  EXPECT_EQ(partB->mesh, &lid);
  EXPECT_EQ(partB->sharedMaterial(), &ghostMat);
  EXPECT_EQ(hit->flashMat, &chestMat);
  // The target is the rest scale times scaleFactor: 2 * 1.5 = 3.
  EXPECT_TRUE(hit->limits.to == (Vec3{3, 3, 3}));

  hit->AnimateHit();
  // The first step is 1/60 s of 0.25 s, or 1/15. A linear fall leaves about 0.93, and twice that
  // is about 1.87, so both bounds sit just below the values of a fresh start.
  EXPECT_GT(ghostMat.fade, 0.9f);
  EXPECT_GT(chestMat.ambientPower, 1.8f);  // the chest itself glows
  Frames(30);
  EXPECT_FLOAT_EQ(ghostMat.fade, 0.0f);
  EXPECT_FLOAT_EQ(chestMat.ambientPower, 0.0f);
  EXPECT_GT(ghost->transform().localScale.x, 3.0f);

  hit->AnimateHit();  // the next hit starts from the rest scale and full opacity
  // One step from 2 towards 3 gives about 2.07; carrying on from the swollen scale would be above
  // 3.
  EXPECT_LT(ghost->transform().localScale.x, 2.2f);
  EXPECT_GT(ghostMat.fade, 0.9f);
}

}  // namespace tt::testing
