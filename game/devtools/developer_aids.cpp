/*
 * Gives developers a pause key, a log of component life events and a picker that colours the mesh
 * triangle under the pointer. The three components do not depend on each other; what they share is
 * the DeveloperMode check made before they act. The picker casts a ray each frame and passes a
 * newly hit triangle to Paint, which rewrites the mesh.
 */
#include "game/devtools/developer_aids.h"

#include <vector>

#include "engine/core/component_cast.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/math/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/reflect/builder.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_asset.h"
#include "game/devtools/developer_mode.h"

namespace tt {

void PauseEditor::Update() {
  if (!DeveloperMode::Enabled()) return;
  // If both keys go down in the same frame, P wins.
  if (Input::GetKeyDown("P")) {
    Time::SetTimeScale(0.0f);
  } else if (Input::GetKeyDown("U")) {
    Time::SetTimeScale(1.0f);
  }
}

void PauseEditor::Reflect(TypeBuilder<PauseEditor>& b) { b.Name("PauseEditor"); }

namespace {

void LifeLine(const char* point) {
  if (DeveloperMode::Enabled()) Log::Info(point);
}

}  // namespace

void calltest::Awake() { LifeLine("Awake"); }
void calltest::Start() { LifeLine("Start"); }

void calltest::OnEnable() {
  LifeLine("OnEnable");
  // Token 0 means that no listener is registered. The check prevents a second registration, and
  // OnDisable resets the token so that enabling again registers anew.
  if (sceneLoadedToken_ == 0)
    sceneLoadedToken_ = SceneManager::AddSceneLoadedListener([](int) { LifeLine("OnSceneLoaded"); });
}

void calltest::OnDisable() {
  LifeLine("OnDisable");
  if (sceneLoadedToken_ != 0) SceneManager::RemoveSceneLoadedListener(sceneLoadedToken_);
  sceneLoadedToken_ = 0;
}

void calltest::Reflect(TypeBuilder<calltest>& b) { b.Name("calltest"); }

void ExampleClass::Start() { cam_ = Handle<Camera>(GetComponent<Camera>()); }

void ExampleClass::Update() {
  Camera* cam = cam_.get();
  if (!DeveloperMode::Enabled() || cam == nullptr) return;
  const Vec2 pointer = Input::MousePosition();
  RaycastHit hit;
  if (!Physics::Raycast(cam->ScreenPointToRay(Vec3{pointer.x, pointer.y, 0.0f}), hit)) return;
  // Only mesh colliders have triangles to paint; a hit on another kind leaves the last paint in
  // place.
  auto* collider = ComponentCast<MeshCollider>(hit.collider);
  if (collider == nullptr || collider->sharedMesh == nullptr || hit.triangleIndex < 0) return;
  if (collider == lastCollider_.get() && hit.triangleIndex == lastTriangle_) return;
  Paint(*collider, hit.triangleIndex);
}

void ExampleClass::Paint(MeshCollider& collider, int triangle) {
  Mesh& mesh = *collider.sharedMesh;
  // The vertex list is every sub-mesh's in turn, as the triangle index counts
  // every sub-mesh's triangles in turn.
  std::vector<MeshData> parts;
  const size_t count = mesh.SubMeshCount();
  parts.reserve(count);
  for (size_t s = 0; s < count; ++s) parts.push_back(mesh.Data(s));

  // Each triangle owns three entries in a row, so triangle 5 covers entries 15 to 17. If the first
  // sub-mesh has 4 triangles and 12 vertices, that is local triangle 1 of the second, its vertices
  // 3 to 5.
  const size_t first = 3 * static_cast<size_t>(triangle);
  size_t base = 0;
  int local = triangle;
  picked = false;
  for (MeshData& part : parts) {
    for (size_t v = 0; v < part.vertices.size(); ++v) {
      const size_t at = base + v;
      // Entries past the list (a mesh whose triangles share vertices) are
      // dropped rather than written outside it.
      part.vertices[v].color = at >= first && at < first + 3 ? Color::Blue() : Color{0, 0, 0, 0};
    }
    // Once the right sub-mesh is passed, local turns negative, and the test for 0 keeps later ones
    // from matching.
    if (!picked && local >= 0 && static_cast<size_t>(local) < part.TriangleCount()) {
      const Transform& t = collider.transform();
      for (int c = 0; c < 3; ++c)
        corners[c] = t.TransformPoint(part.vertices[part.indices[static_cast<size_t>(local) * 3 + c]].position);
      picked = true;
    }
    local -= static_cast<int>(part.TriangleCount());
    base += part.vertices.size();
  }
  // The colours were changed in copies of the sub-mesh data, so they reach the mesh only through
  // this call.
  mesh.SetSubMeshes(std::move(parts));
  lastCollider_ = Handle<MeshCollider>(&collider);
  lastTriangle_ = triangle;
}

void ExampleClass::Reflect(TypeBuilder<ExampleClass>& b) {
  b.Name("ExampleClass");
  b.Field("picked", &ExampleClass::picked);
}

}  // namespace tt
