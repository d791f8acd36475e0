#include "engine/audio/device_ids.h"

#include <gtest/gtest.h>

#include <string>

namespace tt {
namespace {

// A scene reload makes its voices anew: a slot freed is used again, so the
// device stays the size of what it holds at once, and an id kept from before
// never finds the new voice in its old slot.
TEST(DeviceIds, FreedSlotsAreReusedUnderANewGenerationSoStaleIdsFindNothing) {
  DeviceIds<std::string> ids;
  const int first = ids.Add("first");
  ids.Remove(first);
  const int second = ids.Add("second");
  EXPECT_NE(second, first);
  EXPECT_EQ(ids.Find(first), nullptr);
  ASSERT_NE(ids.Find(second), nullptr);
  EXPECT_EQ(*ids.Find(second), "second");
  for (int i = 0; i < 100000; ++i) ids.Remove(ids.Add("voice"));
  EXPECT_EQ(ids.SlotCount(), 2u);
  EXPECT_EQ(*ids.Find(second), "second");
  EXPECT_EQ(ids.Find(-1), nullptr);
  EXPECT_EQ(ids.Find(12345), nullptr);
}

}  // namespace
}  // namespace tt
