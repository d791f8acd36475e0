// Trunks and the chest: health, the events of a hit and of the destroying
// hit, the chest's spin and what it leaves in view.
#include "tests/game/tree/tree_fixture.h"

namespace tt::testing {
namespace {

class Trunks : public TreeScene {
 protected:
  // A chest made in code, without its animations: its tree ends at once.
  TopTrunk* MakeChest(bool boss) {
    GameObject* o = SceneManager::Active().CreateObject("TestChest");
    auto* chest = o->AddComponent<TopTrunk>();
    chest->maxHealth = 1;
    // These are the same event assets the fixture records, so this chest's events are heard along
    // with the scene's.
    chest->damagedEvent = AssetDb::Get<GameEvent>("damagedEvent");
    chest->destroyedEvent = AssetDb::Get<GameEvent>("destroyedEvent");
    chest->Init(Vec3{0, 3, 0}, boss);
    return chest;
  }
};

TEST_F(Trunks, HitsReportTheHealthBeforeEachHitAndTheDestroyingHitOnlyTheDestruction) {
  struct Case {
    float maxHealth;
    std::vector<float> hits;
    std::vector<float> damagedWith;
    float healthLeft;
  };
  // With 3 health, hits of 1 report 3 and 2, and the third only destroys. A hit of 2 on 1 health
  // leaves -1, as health is not clamped. With 2 health the third hit changes nothing.
  const Case cases[] = {{3, {1, 1, 1}, {3, 2}, 0}, {1, {2}, {}, -1}, {2, {1, 1, 1}, {2}, 0}};
  LoadAndSettle();
  for (const Case& c : cases) {
    // Fetched anew for each case, since the trunk of the case before is hidden by its destruction.
    Trunk* trunk = ShownTrunks().front();
    trunk->maxHealth = c.maxHealth;
    // Init refills health from the new maxHealth; passing the current position keeps the trunk in
    // its place.
    trunk->Init(trunk->transform().localPosition);
    Forget();
    for (float h : c.hits) trunk->TakeDamage(h);  // hits after the destruction are ignored
    // The hits are direct calls outside Step, so their events must be collected by hand before Of
    // can find them.
    Collect();
    std::vector<float> damaged;
    for (const Stamp& s : Of("damagedEvent")) damaged.push_back(s.data.Float(0));
    EXPECT_EQ(damaged, c.damagedWith);
    ASSERT_EQ(Of("destroyedEvent").size(), 1u);
    EXPECT_EQ(Of("destroyedEvent")[0].data.Get<Trunk>(0), trunk);
    EXPECT_FALSE(Of("destroyedEvent")[0].data.Bool(1));
    EXPECT_FLOAT_EQ(trunk->health, c.healthLeft);
    EXPECT_TRUE(trunk->destroyed);
    EXPECT_FALSE(trunk->gameObject().activeSelf());
    Step(20);
  }
}

TEST_F(Trunks, TheChestsDestroyingHitRaisesItsDestructionThenItsHit) {
  LoadAndSettle();
  TopTrunk* chest = MakeChest(false);
  Forget();
  chest->TakeDamage(3);
  chest->TakeDamage(1);  // its health is gone: ignored
  Collect();
  ASSERT_EQ(stamps.size(), 2u);
  EXPECT_EQ(stamps[0].event, "destroyedEvent");
  EXPECT_EQ(stamps[0].data.Get<Trunk>(0), chest);
  EXPECT_EQ(stamps[1].event, "damagedEvent");
  // The health before the hit is reported, 1, and not the damage of 3.
  EXPECT_FLOAT_EQ(stamps[1].data.Float(0), 1.0f);
  EXPECT_TRUE(stamps[1].data.Bool(1));
}

TEST_F(Trunks, AChestSpinsAndRestartsAtExactlyZero) {
  LoadAndSettle();
  TopTrunk* chest = MakeChest(false);
  chest->speed = 90;
  chest->rotationPerFrame = 0;
  // 120 frames are 2 s, and 2 * 90 gives 180 degrees.
  Step(120);
  EXPECT_NEAR(chest->rotationPerFrame, 180.0f, 0.01f);
  float highest = 0;
  // The other half turn takes 120 more frames at 1.5 degrees each, so 125 leaves a few to spare.
  // The largest angle before the restart is about 358.5, hence the bound of 358.
  for (int i = 0; i < 125 && chest->rotationPerFrame != 0.0f; ++i) {
    highest = std::max(highest, chest->rotationPerFrame);
    Step(1);
  }
  EXPECT_EQ(chest->rotationPerFrame, 0.0f);
  EXPECT_GT(highest, 358.0f);
}

TEST_F(Trunks, AnOrdinaryChestGoesAndABossChestStaysStillInView) {
  LoadAndSettle();
  for (bool boss : {false, true}) {
    TopTrunk* chest = MakeChest(boss);
    // A starting angle other than zero makes the rotation's return to zero visible.
    chest->rotationPerFrame = 45;
    Step(3);
    chest->TakeDamage(1);
    EXPECT_EQ(chest->gameObject().activeSelf(), boss);
    EXPECT_TRUE(chest->stop == boss);
    EXPECT_EQ(chest->transform().rotation().EulerAngles(), Vec3{});
    const float angle = chest->rotationPerFrame;
    Step(10);
    // The boss chest remains active, so its unchanged angle shows that the spin itself has
    // stopped.
    if (boss) EXPECT_EQ(chest->rotationPerFrame, angle);
  }
}

}  // namespace
}  // namespace tt::testing
