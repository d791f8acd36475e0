// The power-ups' full-screen effects follow the tree: stopped and moved when
// a move begins, played again at the new place when it ends if the power-up
// still runs.
#include "game/powerups/fullscreen_power_effect.h"

#include "engine/render/particle_system.h"
#include "tests/game/tree/tree_fixture.h"

namespace tt::testing {
namespace {

class PowerEffects : public TreeScene {
 protected:
  static FullscreenPowerEffect* Warp() { return Get<FullscreenPowerEffect>("SpeedWarp"); }
  static FullscreenPowerEffect* Snow() { return Get<FullscreenPowerEffect>("SnowFall"); }
  void NextTree() {
    Raise(AssetDb::Get<GameEvent>("nextTreeEvent"), Payload{Box(false)});
    Collect();
  }
  // Runs until the new tree has grown and its move has begun.
  void UntilMoveStarts() {
    for (int i = 0; i < 60 && Of("treeMoveStartEvent").empty(); ++i) Step(1);
    ASSERT_FALSE(Of("treeMoveStartEvent").empty());
  }
};

TEST_F(PowerEffects, ARunningPowerUpPlaysAgainAtTheNewTree) {
  LoadAndSettle();
  TreeController* tree = Tree();
  tree->OnDoubleDamageActivated();
  tree->OnSlowSpeedActivated();
  Step(10);
  EXPECT_TRUE(Warp()->particle->isPlaying());
  EXPECT_GT(Warp()->particle->particleCount(), 0);
  EXPECT_TRUE(Snow()->particle->isPlaying());

  Forget();
  NextTree();
  const Vec3 location = Fx()->initialPosition;  // the new tree's place; its stack is still below
  EXPECT_TRUE(Warp()->particle->isPlaying()) << "still at the old tree while the new one grows";
  UntilMoveStarts();
  for (FullscreenPowerEffect* e : {Warp(), Snow()}) {
    EXPECT_FALSE(e->particle->isPlaying());
    EXPECT_EQ(e->particle->particleCount(), 0);
    EXPECT_EQ(e->transform().position(), location + e->offset);
  }
  // Slow animals run out during the move; double damage is still on.
  tree->OnSlowSpeedDeactivated();
  Step(70);
  ASSERT_EQ(Of("treeMovedEvent").size(), 1u);
  EXPECT_TRUE(Warp()->particle->isPlaying());
  EXPECT_FALSE(Snow()->particle->isPlaying());
}

}  // namespace
}  // namespace tt::testing
