/*
 * Looks the component up in the active scene and keeps the result; an empty result is looked up
 * again on the next call.
 */
#include "game/services/analytics.h"

#include "engine/core/scene_manager.h"

namespace tt {

Analytics* Analytics::Instance() {
  if (Analytics* kept = instance.get()) return kept;
  Analytics* found = SceneManager::Active().FindObjectOfType<Analytics>();
  instance = Handle<Analytics>(found);
  return found;
}

}  // namespace tt
