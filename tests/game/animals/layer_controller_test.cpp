// The rings' capacity rules on their own.
#include "game/animals/layer_controller.h"

#include <gtest/gtest.h>

namespace tt::testing {
namespace {

// Init runs last because it sets each ring's free weight from its capacity; the index it resets
// also starts at ring 0.
LayerController Rings(std::vector<float> capacities) {
  LayerController c;
  for (size_t i = 0; i < capacities.size(); ++i) c.layers.push_back({static_cast<int>(i), capacities[i]});
  c.Init();
  return c;
}

TEST(LayerController, ATooHeavyAnimalMovesOnOneRingWithoutTestingIt) {
  LayerController c = Rings({0.5f, 0.25f, 2.0f});
  EXPECT_EQ(c.GetAvailableLayer(0.5f), &c.layers[0]);  // fits exactly
  LayerData* next = c.GetAvailableLayer(1.0f);
  EXPECT_EQ(next, &c.layers[1]);  // one step only, though ring 1 is smaller still
  EXPECT_FALSE(next->SpaceAvailable(1.0f));
  next->FilLayerForcefully();
  EXPECT_EQ(c.GetAvailableLayer(1.0f), &c.layers[2]);
  c.layers[2].FilLayerForcefully();
  EXPECT_EQ(c.GetAvailableLayer(1.0f), nullptr);  // past the last ring
  EXPECT_EQ(c.GetAvailableLayer(0.1f), nullptr);
}

TEST(LayerController, SpaceIsLeftWhileAllRingsTogetherHoldAFifth) {
  struct Case {
    std::vector<float> left;
    bool space;
  };
  // The sum counts, and 0.2 itself is enough: two rings of 0.1 pass, one of 0.19 does not.
  const Case cases[] = {{{}, false}, {{0.1f, 0.1f}, true}, {{0.19f}, false}, {{0, 0, 0.2f}, true}, {{0, 0}, false}};
  for (const Case& k : cases) {
    LayerController c = Rings(k.left);
    EXPECT_EQ(c.SpaceAvailable(), k.space) << k.left.size();
  }
}

TEST(LayerController, InitRefillsEveryRingAndStartsAtTheFirst) {
  LayerController c = Rings({1.0f, 2.0f});
  c.layers[0].FilLayerForcefully();
  // Too heavy for ring 0, so the index moves to 1 and Init has something to reset.
  c.GetAvailableLayer(5.0f);
  c.Init();
  EXPECT_EQ(c.currentLayerIndex, 0);
  EXPECT_EQ(c.layers[0].CurrentWeight(), 1.0f);
  EXPECT_EQ(c.layers[1].CurrentWeight(), 2.0f);
}

}  // namespace
}  // namespace tt::testing
