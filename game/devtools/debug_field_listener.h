#pragma once
// Writes the developer panel's values into its target components: every
// configured member whose declaration carries the debug tag of a key in the
// payload takes that key's value. The members are found through the type
// registry, so a new tunable needs nothing but its tag.
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"

namespace tt {

struct FieldInfo;

class DebugFieldListener : public Component {
 public:
  // configured
  std::vector<Handle<Component>> targets;

  // Element 0: the map of key names to values.
  void OnDebugDataUpdated(const Payload& data);

  // Assigns `value` to the member `field` of `target` when it has the
  // member's type; otherwise logs the mismatch and leaves the member alone.
  static bool Assign(Component& target, const FieldInfo& field, const MapEntry& value);

  static void Reflect(TypeBuilder<DebugFieldListener>& b);
};

}  // namespace tt
