#include "engine/render/scene_renderer.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/trail_renderer.h"

namespace tt {

namespace {

// What a scene without a camera shows: the world from the origin, looking +z.
constexpr float kDefaultFov = 60.0f, kDefaultNear = 0.3f, kDefaultFar = 1000.0f;

struct Walker {
  FrameDesc& out;
  bool lightFound = false;

  void Object(const GameObject& o, const Mat4& parent) {
    if (o.IsDestroyed() || !o.activeSelf()) return;
    const Transform& t = o.transform();
    const Mat4 world = parent * Mat4::TRS(t.localPosition, t.localRotation, t.localScale);
    for (const auto& c : o.components()) {
      Component* component = c.get();
      if (component->IsDestroyed() || !component->enabled()) continue;
      if (auto* r = dynamic_cast<MeshRenderer*>(component)) {
        DrawRenderer(*r, world);
      } else if (auto* ps = dynamic_cast<ParticleSystem*>(component)) {
        ps->AppendQuads(out, world, out.view);
      } else if (auto* trail = dynamic_cast<TrailRenderer*>(component)) {
        trail->AppendStrip(out);
      } else if (auto* light = dynamic_cast<Light*>(component); light != nullptr && !lightFound) {
        out.light = light->Params();
        lightFound = true;
      }
    }
    for (const GameObject* child : o.children()) Object(*child, world);
  }

  void DrawRenderer(MeshRenderer& r, const Mat4& world) {
    if (r.mesh == nullptr) return;
    const size_t count = r.mesh->SubMeshCount();
    for (size_t i = 0; i < count; ++i) {
      const MeshId id = r.mesh->GpuMesh(i);
      if (id == kNoMesh) continue;
      const Material* m = r.DrawnMaterial(i);
      out.AddMesh(id, world, m != nullptr ? m->Params() : MaterialParams{});
    }
  }
};

}  // namespace

void BuildFrame(const Scene& scene, FrameDesc& out, int viewportW, int viewportH) {
  out.Clear();
  out.viewportWidth = viewportW;
  out.viewportHeight = viewportH;
  const float aspect = viewportH > 0 ? static_cast<float>(viewportW) / static_cast<float>(viewportH) : 1.0f;

  if (const Camera* camera = Camera::FindMain(scene)) {
    out.view = camera->worldToCameraMatrix();
    out.projection = camera->ProjectionMatrix(aspect);
  } else {
    out.view = Mat4::Identity();
    out.projection = Mat4::Perspective(kDefaultFov, aspect, kDefaultNear, kDefaultFar);
  }

  if (const RenderSettings* settings = RenderSettings::Find(scene)) {
    out.sky = settings->Sky();
    out.fog = settings->FogParams();
    out.ambient = settings->ambientLight;
    out.clearColor = settings->clearColor;
  } else {
    const FrameDesc defaults;
    out.sky = defaults.sky;
    out.fog = defaults.fog;
    out.ambient = defaults.ambient;
    out.clearColor = defaults.clearColor;
  }
  out.light = DirectionalLight{};

  Walker walker{out};
  for (const GameObject* root : scene.roots()) walker.Object(*root, Mat4::Identity());
}

}  // namespace tt
