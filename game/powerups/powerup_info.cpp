/*
 * Keeps a power-up's charges in the saved preferences under a key made from its index, and raises
 * events when they are updated. Count reads the preferences each time, so no copy can go stale.
 */
#include "game/powerups/powerup_info.h"

#include <algorithm>
#include <limits>

#include "engine/prefs/prefs.h"
#include "engine/reflect/builder.h"
#include "game/framework/game_event.h"
#include "game/framework/saved_keys.h"

namespace tt {

int PowerupInfo::Count() const { return Prefs::GetInt(SavedKeys::PowerCount(index), kDefaultCount); }

void PowerupInfo::SetCount(int count) { Prefs::SetInt(SavedKeys::PowerCount(index), count); }

void PowerupInfo::UpdateCount(int factor) {
  // Widened, so a huge reward cannot wrap a held count negative.
  const long long next = static_cast<long long>(Count()) + factor;
  // Held between 0 and the largest int: spending 1 at 0 leaves 0.
  SetCount(next <= 0 ? 0 : static_cast<int>(std::min<long long>(next, std::numeric_limits<int>::max())));
  Raise(countUpdateEvent, Payload{Box(Count())});
  // An update by 0 only republishes the count. Otherwise the first element is true for a spend and
  // false for a gain.
  if (factor != 0)
    Raise(resourceUpdateEvent,
          Payload{Box(factor <= 0), Box("Powers"), Box(1.0f), Box("Powerup"), Box(name + updateType)});
  // Cleared after the event has used it, so a tag marks one update only.
  updateType.clear();
}

void PowerupInfo::UpdateCount(int factor, const std::string& tag) {
  updateType = tag;
  UpdateCount(factor);
}

void PowerupInfo::Reflect(TypeBuilder<PowerupInfo>& b) {
  b.Name("PowerupInfo")
      .Field("index", &PowerupInfo::index)
      .Field("name", &PowerupInfo::name)
      .Field("description", &PowerupInfo::description)
      .Field("countUpdateEvent", &PowerupInfo::countUpdateEvent)
      .Field("resourceUpdateEvent", &PowerupInfo::resourceUpdateEvent);
}

}  // namespace tt
