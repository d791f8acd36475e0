// The tree in the real scene: the first tree of a level, trunks falling one
// by one until the chest is in reach, and the move to every later tree.
#include <algorithm>
#include <set>

#include "game/animals/animal_controller.h"
#include "tests/game/tree/tree_fixture.h"

namespace tt::testing {
namespace {

// Loads the real scene and drives the tree frame by frame, comparing root height, trunk layout and
// recorded events with the controller's own fields. A test clears the record with Forget, acts,
// then calls Collect to gather what the action raised at once, while Step covers what later frames
// raise. Expected values come from upFactor, maxTreeSize and the other live fields, so they follow
// the preset instead of fixed sizes. The checks run from the building of a tree, through hits and
// sinking, to the chest's end and the move onward.
TEST_F(TreeScene, AFreshLevelBuildsTheFirstTreeAtHomeWithADrawnHeight) {
  std::set<int> heights;
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    // Seeded before the load, because the height is already drawn when the scene has loaded. Fixed
    // seeds keep the six draws repeatable.
    Random::InitState(seed);
    Audio::Recorder()->ClearPlays();
    Forget();
    LoadScene();
    Collect();
    TreeController* tree = Tree();
    const TreePreset* zone = tree->zone;
    ASSERT_EQ(zone, AssetDb::Get<TreePreset>("zoneMeadow"));
    EXPECT_GE(tree->maxTreeSize, zone->heightLimits.x);
    // The upper limit is exclusive: with limits of 5 and 8, a height of 8 would fail.
    EXPECT_LT(tree->maxTreeSize, zone->heightLimits.y);
    EXPECT_EQ(tree->treeSize, tree->maxTreeSize);
    EXPECT_FLOAT_EQ(tree->maxHeight, tree->upFactor * tree->maxTreeSize);
    heights.insert(tree->maxTreeSize);
    // It rises out of the ground first.
    EXPECT_LT(RootHeight(), kRestHeight - 0.5f);

    Step(90);
    EXPECT_EQ(Object("Tree")->transform().position(), tree->initialPosition);
    const std::vector<Trunk*> trunks = ShownTrunks();
    ASSERT_EQ(static_cast<int>(trunks.size()), tree->treeSize);
    for (size_t i = 0; i < trunks.size(); ++i) {
      // Local to the stack, so the rise does not matter here: trunk 0 sits at the origin and trunk
      // 3 at three upFactors.
      EXPECT_EQ(trunks[i]->transform().localPosition, (Vec3{0, tree->upFactor * i, 0}));
      EXPECT_EQ(trunks[i]->health, trunks[i]->maxHealth);
      // The random roll turns a trunk about the stack's axis; it never tilts it.
      EXPECT_NEAR(trunks[i]->transform().forward().y, 1.0f, 1e-4f);
    }
    GameObject* floor = tree->layersModel.get();
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(floor->activeSelf());
    EXPECT_EQ(floor->transform().position(), tree->initialPosition - Vec3({0, tree->layerUpFactor, 0}));
    EXPECT_EQ(Get<AnimalController>("Animals")->center.get(), &floor->transform());

    // The first tree's move: no start event, no camera sound, initialStep true.
    EXPECT_TRUE(Of("treeMoveStartEvent").empty());
    EXPECT_FALSE(Played("cam_move"));
    const std::vector<Stamp> moved = Of("treeMovedEvent");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(moved[0].data.Bool(0));
    // The event hands over the same floor transform that the animals take as their centre.
    EXPECT_EQ(moved[0].data.Get<Transform>(1), &floor->transform());
  }
  EXPECT_GT(heights.size(), 1u) << "the height is drawn";
}

TEST_F(TreeScene, DestroyingEveryTrunkSinksTheStackThenAnnouncesTheChest) {
  LoadAndSettle();
  TreeController* tree = Tree();
  const std::vector<Trunk*> trunks = ShownTrunks();
  ASSERT_GT(trunks.size(), 1u);
  for (size_t k = 0; k < trunks.size(); ++k) {
    Forget();
    trunks[k]->TakeDamage(1);
    Collect();
    ASSERT_EQ(Of("damagedEvent").size(), 1u);
    // The payload carries the health before the hit: 2, although the trunk is now at 1.
    EXPECT_FLOAT_EQ(Of("damagedEvent")[0].data.Float(0), 2.0f);
    EXPECT_FALSE(Of("damagedEvent")[0].data.Bool(1));
    Step(15);
    trunks[k]->TakeDamage(1);
    Collect();
    ASSERT_EQ(Of("destroyedEvent").size(), 1u);
    // There was no Forget between the two hits, so the count of 1 is still the first hit's event.
    EXPECT_EQ(Of("damagedEvent").size(), 1u) << "the destroying hit raises no damaged event";
    EXPECT_FALSE(trunks[k]->gameObject().activeSelf());
    // The chest is announced once the last sinking has ended, not before.
    EXPECT_TRUE(Of("topTrunkVisibleEvent").empty());
    Step(15);
    EXPECT_NEAR(RootHeight(), kRestHeight - tree->upFactor * (k + 1), 1e-4f);
    // treeSize counts the trunks left: of five, three remain after k = 1.
    EXPECT_EQ(tree->treeSize, static_cast<int>(trunks.size() - k - 1));
    EXPECT_EQ(Of("topTrunkVisibleEvent").size(), k + 1 == trunks.size() ? 1u : 0u) << "after trunk " << k;
  }
  // The whole stack went down by its height: the chest stands on the ground.
  EXPECT_NEAR(RootHeight(), kRestHeight - tree->maxHeight, 1e-4f);
}

TEST_F(TreeScene, TheChestsDestructionEndsTheTreeAfterItsVictoryAnimation) {
  LoadAndSettle();
  TopTrunk* chest = Tree()->treeTop.get();
  if (chest == nullptr) GTEST_SKIP() << "waits for the chest prefab in the tree's chest slot";
  for (Trunk* t : ShownTrunks()) {
    t->TakeDamage(t->maxHealth);
    Step(10);
  }
  Forget();
  while (chest->health > 0) chest->TakeDamage(1);
  Collect();
  EXPECT_TRUE(Of("treeDestroyedEvent").empty()) << "only at the end of the victory animation";
  // One frame at a time, so the loop stops on the frame the event arrives; the 600-frame bound
  // turns a missing event into a failure instead of a hang.
  for (int i = 0; i < 600 && Of("treeDestroyedEvent").empty(); ++i) Step(1);
  EXPECT_EQ(Of("treeDestroyedEvent").size(), 1u);
  // The level goes on to its next tree.
  EXPECT_EQ(Of("nextTreeEvent").size(), 1u);
}

TEST_F(TreeScene, EveryLaterTreeIsBuiltAheadAndTheMoveIsBroadcastInOrder) {
  LoadAndSettle();
  TreeController* tree = Tree();
  for (int n = 0; n < 4; ++n) {
    const Vec3 before = Object("Tree")->transform().position();
    // Kept before the move, since layersModel refers to the new floor afterwards.
    Handle<GameObject> previousFloor = tree->layersModel;
    Audio::Recorder()->ClearPlays();
    Forget();
    Raise(AssetDb::Get<GameEvent>("nextTreeEvent"), Payload{Box(false)});
    Collect();
    // The new x is already final right after the event; only the height still has to settle.
    const Vec3 at = Object("Tree")->transform().position();
    EXPECT_GE(at.x - before.x, -40.0f);
    EXPECT_LE(at.x - before.x, 40.0f);
    EXPECT_GE(at.z - before.z, 50.0f);
    EXPECT_LE(at.z - before.z, 100.0f);

    Step(100);
    const Vec3 location = Object("Tree")->transform().position();
    EXPECT_FLOAT_EQ(location.y, kRestHeight);
    EXPECT_FLOAT_EQ(location.x, at.x);
    const std::vector<Stamp> moves = Of("treeMoveEvent");
    const std::vector<Stamp> moved = Of("treeMovedEvent");
    ASSERT_GE(moves.size(), 60u);
    ASSERT_EQ(moved.size(), 1u);
    ASSERT_EQ(Of("treeMoveStartEvent").size(), 1u);
    EXPECT_LT(IndexOf("treeMoveEvent"), IndexOf("treeMoveStartEvent"));
    EXPECT_TRUE(Played("cam_move"));
    // Every move event carries the final resting place, not the tree's position on that frame.
    for (const Stamp& m : moves) EXPECT_EQ(m.data.Vector(1), location);
    EXPECT_FLOAT_EQ(moves.back().data.Float(0), 1.0f);
    // Progress reaches 1 on the last move event only, so listeners see the end exactly once.
    EXPECT_LT(moves[moves.size() - 2].data.Float(0), 1.0f);
    EXPECT_EQ(moved[0].frame, moves.back().frame + 1);
    EXPECT_FALSE(moved[0].data.Bool(0));
    // The floor under the tree left behind goes once the move has ended.
    ASSERT_NE(previousFloor.get(), nullptr);
    EXPECT_FALSE(previousFloor->activeSelf());
    ASSERT_NE(tree->layersModel.get(), nullptr);
    EXPECT_TRUE(tree->layersModel->activeSelf());
    EXPECT_EQ(tree->layersModel->transform().position(), location - Vec3({0, tree->layerUpFactor, 0}));
  }
}

TEST_F(TreeScene, ADipGoesAFractionOfATrunkBelowTheDepthAlreadySunk) {
  struct Case {
    float healthBefore;
    int destroyed;
    // Depth is the trunks destroyed plus 1 / healthBefore: health 2 with two destroyed gives 2 +
    // 0.5 = 2.5.
    float depth;  // in trunk heights
  };
  const Case cases[] = {{2, 0, 0.5f}, {4, 0, 0.25f}, {1, 0, 1.0f}, {2, 2, 2.5f}};
  LoadAndSettle();
  TreeController* tree = Tree();
  TreeFXController* fx = Fx();
  for (const Case& c : cases) {
    // Setting the size by hand stands in for destroyed trunks, without waiting for any to sink.
    tree->treeSize = tree->maxTreeSize - c.destroyed;
    tree->OnTrunkDamaged(Payload{Box(c.healthBefore), Box(false)});
    ASSERT_TRUE(fx->currentAnimData.has_value());
    EXPECT_FLOAT_EQ(fx->initialPosition.y - fx->currentAnimData->limits.to.y, c.depth * tree->upFactor)
        << "health " << c.healthBefore << ", " << c.destroyed << " destroyed";
    Step(20);
  }
  // A hit on the chest leaves the stack where it is.
  const float height = RootHeight();
  // Copied first, so that a chest hit starting a new dip would show as a changed target.
  const Vec3 target = fx->currentAnimData->limits.to;
  tree->OnTrunkDamaged(Payload{Box(2.0f), Box(true)});
  Step(20);
  EXPECT_EQ(fx->currentAnimData->limits.to, target);
  EXPECT_FLOAT_EQ(RootHeight(), height);
}

}  // namespace
}  // namespace tt::testing
