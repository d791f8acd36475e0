#pragma once
// The running scene, scene loading by index (at the end of the frame it was
// asked for) and the scene-loaded notification.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace tt {

class SceneManager {
 public:
  // Fills a fresh scene for a scene index (set by the composition root).
  using Filler = std::function<void(int index, Scene& into)>;
  static void SetFiller(Filler filler, int sceneCount);

  static Scene& Active();
  static int ActiveIndex() { return activeIndex_; }

  // Asks for a load; it happens at the end of the current frame.
  static void LoadScene(int index);
  static bool LoadPending() { return pendingIndex_ >= 0; }
  // Replaces the running scene now (start-up, and the end-of-frame step).
  static void LoadNow(int index);
  static void RunPendingLoad();

  using Listener = std::function<void(int index)>;
  static int AddSceneLoadedListener(Listener listener);
  static void RemoveSceneLoadedListener(int token);
  static void AddBeforeLoadHook(std::function<void()> hook);

  // Drops the running scene and every listener (tests, shutdown).
  static void Reset();

 private:
  static inline std::unique_ptr<Scene> active_;
  static inline Filler filler_;
  static inline int sceneCount_ = 0;
  static inline int activeIndex_ = -1;
  static inline int pendingIndex_ = -1;
  static inline std::vector<std::pair<int, Listener>> listeners_;
  static inline std::vector<std::function<void()>> beforeLoad_;
  static inline int nextToken_ = 1;
};

}  // namespace tt
