#include "engine/render/scene_renderer.h"

#include "engine/core/enabled_list.h"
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

// Root first, as a walk down the tree would multiply it.
Mat4 WorldMatrix(const Transform& t) {
  const Mat4 local = Mat4::TRS(t.localPosition, t.localRotation, t.localScale);
  const Transform* parent = t.parent();
  return parent != nullptr ? WorldMatrix(*parent) * local : local;
}

bool InScene(const Component& c, const Scene& scene) { return &c.gameObject().scene() == &scene; }

void DrawRenderer(FrameDesc& out, const MeshRenderer& r) {
  if (r.mesh == nullptr) return;
  const size_t count = r.mesh->SubMeshCount();
  if (count == 0) return;
  const Mat4 world = WorldMatrix(r.transform());
  for (size_t i = 0; i < count; ++i) {
    const MeshId id = r.mesh->GpuMesh(i);
    if (id == kNoMesh) continue;
    const Material* m = r.DrawnMaterial(i);
    out.AddMesh(id, world, m != nullptr ? m->Params() : MaterialParams{});
  }
}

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
    static const FrameDesc defaults;
    out.sky = defaults.sky;
    out.fog = defaults.fog;
    out.ambient = defaults.ambient;
    out.clearColor = defaults.clearColor;
  }

  // The registered lists hold what is active and enabled, in the order it
  // became so; meshes, particles and trails go to separate lists of the
  // frame, so only the order within each kind follows them.
  out.light = DirectionalLight{};
  for (const Light* light : EnabledList<Light>::Items())
    if (InScene(*light, scene)) {
      out.light = light->Params();
      break;
    }
  for (const MeshRenderer* r : EnabledList<MeshRenderer>::Items())
    if (InScene(*r, scene)) DrawRenderer(out, *r);
  for (const ParticleSystem* ps : EnabledList<ParticleSystem>::Items())
    if (InScene(*ps, scene) && ps->particleCount() > 0) ps->AppendQuads(out, WorldMatrix(ps->transform()), out.view);
  for (const TrailRenderer* trail : EnabledList<TrailRenderer>::Items())
    if (InScene(*trail, scene)) trail->AppendStrip(out);
}

}  // namespace tt
