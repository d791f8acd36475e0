#include "engine/reflect/builder.h"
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
  Registry::Add<Material>("Material");
  Registry::Add<NamedFloat>("NamedFloat");
  Registry::Add<Mesh>("Mesh");
  Registry::Add<BarkBandsSpec>("BarkBands");
  Registry::Add<MeshPartSpec>("MeshPart");
  Registry::Add<MeshRenderer>("MeshRenderer");
  Registry::Add<Camera>("Camera");
  Registry::Add<RenderSettings>("RenderSettings");
  Registry::Add<Light>("Light");
  Registry::Add<ParticleSystem>("ParticleSystem");
  Registry::Add<EmitterShape>("EmitterShape");
  Registry::Add<ParticleBurst>("ParticleBurst");
  Registry::Add<TrailRenderer>("TrailRenderer");
  Registry::Add<AnimationClip>("AnimationClip");
  Registry::Add<ClipCurve>("ClipCurve");
  Registry::Add<Animator>("Animator");
  Registry::Add<AnimatorState>("AnimatorState");
  Registry::Add<AnimatorTransition>("AnimatorTransition");
  Registry::Add<Spin>("Spin");
}

}  // namespace tt
