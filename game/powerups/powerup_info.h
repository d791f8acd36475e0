#pragma once
// One power-up kind's charges. The count lives in the preferences store
// ("power-<index>-count", three until first changed), so the power-up, its
// shop pack, its wheel reward and its daily reward all see the same count.
#include <string>

#include "engine/reflect/reflect.h"
#include "engine/reflect/data_asset.h"

namespace tt {

class GameEvent;

class PowerupInfo : public DataAsset {
 public:
  static constexpr int kDefaultCount = 3;

  // configured
  int index = 0;
  std::string name;
  std::string description;
  GameEvent* countUpdateEvent = nullptr;     // [0 int count], after every update
  GameEvent* resourceUpdateEvent = nullptr;  // the resource layout, after a change by non-zero
  // run-time: appended to `name` in the next resource update only
  std::string updateType;

  // Read from and written to the store on every access. Setting raises nothing.
  int Count() const;
  void SetCount(int count);

  // Adds `factor` (never below 0), publishes the count, and reports a
  // non-zero change as a resource update.
  void UpdateCount(int factor);
  void UpdateCount(int factor, const std::string& tag);

  static void Reflect(TypeBuilder<PowerupInfo>& b);
};

}  // namespace tt
