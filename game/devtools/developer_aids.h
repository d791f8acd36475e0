#pragma once
// Small aids for trying the game on a desktop machine. They act only in a
// developer build or a run started with --dev; in a player's run they sit
// in the scene and do nothing.
//   PauseEditor  P freezes the game (time scale 0), U lets it run again.
//   calltest     logs each point of its life: "Awake", "Start",
//                "OnEnable", "OnDisable", and "OnSceneLoaded" at every scene
//                load while it is active.
//   ExampleClass on a camera: the mesh triangle under the pointer turns
//                blue (the mesh's other vertices transparent black) and its
//                world corners are kept in `corners`.
#include <array>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Camera;
class MeshCollider;

class PauseEditor final : public Component {
 public:
  static void Reflect(TypeBuilder<PauseEditor>& b);

 protected:
  void Update() override;
};

class calltest final : public Component {
 public:
  static void Reflect(TypeBuilder<calltest>& b);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sceneLoadedToken_ = 0;
};

class ExampleClass final : public Component {
 public:
  // run-time: the picked triangle's corners in world space, when `picked`.
  bool picked = false;
  std::array<Vec3, 3> corners{};

  static void Reflect(TypeBuilder<ExampleClass>& b);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Paint(MeshCollider& collider, int triangle);

  Handle<Camera> cam_;
  // The triangle painted last, so that a still pointer does not repaint
  // (and re-upload) the mesh every frame.
  Handle<MeshCollider> lastCollider_;
  int lastTriangle_ = -1;
};

}  // namespace tt
