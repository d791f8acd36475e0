/*
 * Holds the one running scene in static state and swaps it for another by index. A load is asked
 * for through LoadScene, which only records the index; RunPendingLoad later takes that index and
 * hands it to LoadNow, which tears the old scene down, builds and fills the new one and then tells
 * the listeners. Active never comes back empty-handed, since it makes an empty scene when there is
 * none.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/delayed_calls.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "engine/routine/scheduler.h"

namespace tt {

void SceneManager::SetFiller(Filler filler, int sceneCount) {
  filler_ = std::move(filler);
  sceneCount_ = sceneCount;
}

Scene& SceneManager::Active() {
  if (!active_) active_ = std::make_unique<Scene>("empty", true);
  return *active_;
}

// A later valid request replaces an earlier one that has not run yet, while a refused index leaves
// the earlier one standing. Until SetFiller gives a count, every index is refused.
void SceneManager::LoadScene(int index) {
  if (index < 0 || index >= sceneCount_) {
    Log::Error("no scene with index " + std::to_string(index));
    return;
  }
  pendingIndex_ = index;
}

void SceneManager::LoadNow(int index) {
  for (auto& hook : beforeLoad_) hook();
  if (active_) {
    // active_ still points at the old scene while its destruction steps run, so a step that calls
    // Active() gets that scene and not a new empty one.
    active_->DestroyAll();
    active_->CollectGarbage();
    active_.reset();
  }
  active_ = std::make_unique<Scene>("scene-" + std::to_string(index), true);
  activeIndex_ = index;
  if (filler_) filler_(index, *active_);
  // Copy: a listener may subscribe or unsubscribe others.
  auto listeners = listeners_;
  for (auto& [token, listener] : listeners) {
    bool still = false;
    // The token is looked up again in the live list, so a listener removed by an earlier one is
    // skipped. One added during the loop is not in the copy and first hears of the next load.
    for (auto& [t, l] : listeners_) still = still || t == token;
    if (still) listener(index);
  }
}

void SceneManager::RunPendingLoad() {
  if (pendingIndex_ < 0) return;
  int index = pendingIndex_;
  // Cleared before the load, so a LoadScene call made by the filler or a listener is kept for the
  // next run.
  pendingIndex_ = -1;
  LoadNow(index);
}

int SceneManager::AddSceneLoadedListener(Listener listener) {
  int token = nextToken_++;
  listeners_.emplace_back(token, std::move(listener));
  return token;
}

void SceneManager::RemoveSceneLoadedListener(int token) {
  std::erase_if(listeners_, [token](const auto& p) { return p.first == token; });
}

void SceneManager::AddBeforeLoadHook(std::function<void()> hook) { beforeLoad_.push_back(std::move(hook)); }

// The filler, the scene count and nextToken_ stay, so a token from before the reset never matches
// a later listener.
void SceneManager::Reset() {
  if (active_) {
    active_->DestroyAll();
    active_->CollectGarbage();
    active_.reset();
  }
  RoutineScheduler::Clear();
  DelayedCalls::Clear();
  listeners_.clear();
  beforeLoad_.clear();
  pendingIndex_ = -1;
  activeIndex_ = -1;
}

}  // namespace tt
