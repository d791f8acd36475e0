/*
 * Builds a row of dots once, then switches single dots to the reached look. Init clones the prefab
 * under the parent, and UpdateDots counts back from the end of that row, so Init has to come
 * first: with an empty row every index is out of range and ignored.
 */
#include "game/ui/dots_manager.h"

#include "engine/asset/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/reflect/builder.h"

namespace tt {

void GameplayDot::ToggleDotVisual(const Sprite& sprite) {
  if (Image* image = rend.get()) image->sprite = sprite;
}

void GameplayDot::Reflect(TypeBuilder<GameplayDot>& b) {
  b.Name("GameplayDot");
  b.Field("rend", &GameplayDot::rend);
}

void DotsManager::Init(int size) {
  if (initialized) return;
  initialized = true;
  dots.clear();
  const GameplayDot* original = dotPrefab.get();
  RectTransform* parent = dotsParent.get();
  if (original == nullptr || parent == nullptr) return;
  for (int i = 0; i < size; ++i) {
    GameplayDot* dot = Instantiate(original, &parent->gameObject());
    if (dot == nullptr) continue;
    dot->gameObject().SetActive(true);
    // With no sprite configured for this state, the dot keeps the prefab's own look.
    if (kNotReached < dotVisuals.size()) dot->ToggleDotVisual(dotVisuals[kNotReached]);
    dots.emplace_back(dot);
  }
}

void DotsManager::UpdateDots(int dotIndex) {
  // With 5 dots, index 5 gives 0, the first dot, and index 1 gives 4, the last; index 0 gives 5
  // and is refused below.
  const int at = static_cast<int>(dots.size()) - dotIndex;
  // Outside 1..dots the index names no dot.
  if (at < 0 || at >= static_cast<int>(dots.size()) || kReached >= dotVisuals.size()) return;
  if (GameplayDot* dot = dots[static_cast<size_t>(at)].get()) dot->ToggleDotVisual(dotVisuals[kReached]);
}

void DotsManager::Reflect(TypeBuilder<DotsManager>& b) {
  b.Name("DotsManager");
  b.Field("dotPrefab", &DotsManager::dotPrefab)
      .Field("dotsParent", &DotsManager::dotsParent)
      .Field("dotVisuals", &DotsManager::dotVisuals)
      .Field("initialized", &DotsManager::initialized)
      .Field("dots", &DotsManager::dots);
}

}  // namespace tt
