/*
 * Adds the rendering components, and the plain data types used with them, to the type registry in
 * a single call. A new type of this kind needs its own line here and its header above.
 */
#include "engine/reflect/builder.h"
#include "engine/register_engine_types.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_asset.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/spin.h"
#include "engine/render/trail_renderer.h"

namespace tt {

// The scene's rendering components and their data assets.
void RegisterRenderTypes() {
  Registry::Add<Material>();
  Registry::Add<NamedFloat>();
  Registry::Add<Mesh>();
  Registry::Add<BarkBandsSpec>();
  Registry::Add<MeshPartSpec>();
  Registry::Add<MeshRenderer>();
  Registry::Add<Camera>();
  Registry::Add<RenderSettings>();
  Registry::Add<Light>();
  Registry::Add<ParticleSystem>();
  // ParticleSystem reflects fields of this type and of ParticleBurst, so both are registered
  // beside it.
  Registry::Add<EmitterShape>();
  Registry::Add<ParticleBurst>();
  Registry::Add<TrailRenderer>();
  Registry::Add<AnimationClip>();
  Registry::Add<ClipCurve>();
  Registry::Add<Animator>();
  // The same Add call serves components and plain structs alike.
  Registry::Add<AnimatorState>();
  Registry::Add<AnimatorTransition>();
  Registry::Add<Spin>();
}

}  // namespace tt
