#include "game/tree/trunk.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/services/haptics.h"
#include "game/audio/sound_manager.h"
#include "game/camera/camera_shake.h"
#include "game/framework/game_event.h"
#include "game/tree/animation_helper.h"
#include "game/tree/top_trunk_animation.h"
#include "game/tree/tree_controller.h"
#include "game/tree/tree_variant_data.h"

namespace tt {

namespace {
// A stack of identical segments reads as a pole: each trunk takes a roll of
// up to 20 degrees on top of the one it had.
constexpr int kRollMin = -20, kRollMaxExclusive = 20;

// Every hit keeps the rhythm; the hit that breaks a trunk cracks instead of
// knocking and is felt harder, so a break never reads as one more hit.
void HitFeedback(bool breaks) {
  if (breaks) {
    Haptics::Medium();
  } else {
    Haptics::Light();
  }
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlayRhythm(SFX::HitRhythm);
    sound->PlayOneShot(breaks ? SFX::TrunkBreak : SFX::HitTree);
  }
}
}  // namespace

// ---- Trunk

void Trunk::Init(Vec3 position) {
  destroyed = false;
  health = maxHealth;
  Transform& t = transform();
  t.localPosition = position;
  // Whole degrees from -20 to 19, multiplied onto the current rotation, so rolls add up over
  // reuse: 15 and then 10 leave the trunk at 25.
  const float roll = static_cast<float>(Random::Range(kRollMin, kRollMaxExclusive));
  t.SetRotation(t.rotation() * Quat::AngleAxis(roll, Vec3::Forward()));
  // Activated last, so the trunk appears already placed, turned and at full health.
  gameObject().SetActive(true);
}

Trunk* Trunk::OtherTrunkInPlay() {
  TreeController* stack = tree.get();
  Trunk* inPlay = stack != nullptr ? stack->TrunkInPlay() : nullptr;
  return inPlay != this ? inPlay : nullptr;
}

void Trunk::TakeDamage(float amount) {
  // Damage only takes health away: a negative amount (a slip in data or a
  // script) would make a trunk that never breaks.
  if (destroyed || !(amount >= 0)) return;
  if (Trunk* inPlay = OtherTrunkInPlay()) {
    inPlay->TakeDamage(amount);
    return;
  }
  health -= amount;
  HitFeedback(health <= 0);
  if (health <= 0) {
    Destroy();  // the destroying hit raises no damaged event
    return;
  }
  Raise(damagedEvent, Payload{Box(health + amount), Box(false)});
}

void Trunk::Destroy() {
  // Raised while the trunk is still active, before it is given back to the pool.
  Raise(destroyedEvent, Payload{Box(static_cast<Tracked*>(this)), Box(false)});
  destroyed = true;
  gameObject().SetActive(false);  // free in the pool again
}

void Trunk::UpdateVisuals(const TreeVariantData& visualData) {
  if (MeshRenderer* m = meshFilter.get()) m->mesh = visualData.mesh;
  if (MeshRenderer* r = rend.get()) r->SetSharedMaterials(visualData.materials);
}

void Trunk::Reflect(TypeBuilder<Trunk>& b) {
  b.Name("Trunk");
  b.Field("maxHealth", &Trunk::maxHealth)
      .Field("damagedEvent", &Trunk::damagedEvent)
      .Field("destroyedEvent", &Trunk::destroyedEvent)
      .Field("meshFilter", &Trunk::meshFilter)
      .Field("rend", &Trunk::rend)
      .Field("health", &Trunk::health)
      .Field("destroyed", &Trunk::destroyed)
      .Method("TakeDamage", &Trunk::TakeDamage)
      .Method("Destroy", &Trunk::Destroy);
}

// ---- TopTrunk

void TopTrunk::Init(Vec3 position, bool isBoss) {
  boss = isBoss;
  Trunk::Init(position);
  // Lets Update spin the chest again after an earlier Destroy or a boss ending stopped it.
  stop = false;
  // Has to follow Trunk::Init, which has just added a random roll.
  transform().SetRotation(Quat::Identity());  // the chest stands upright
}

void TopTrunk::Update() {
  if (stop) return;
  // Sets the rotation from the stored angle instead of adding to it. Init leaves that angle alone,
  // so the spin resumes where it last stopped; at 90 degrees per second a turn takes 4 seconds.
  transform().localRotation = Quat::AngleAxis(rotationPerFrame, Vec3::Up());
  rotationPerFrame += Time::DeltaTime() * speed;
  if (rotationPerFrame >= 360.0f) rotationPerFrame = 0.0f;
}

void TopTrunk::TakeDamage(float amount) {
  if (health <= 0) return;
  // Within reach only once the last ordinary trunk is gone.
  if (Trunk* inPlay = OtherTrunkInPlay()) {
    inPlay->TakeDamage(amount);
    return;
  }
  health -= amount;
  if (TopTrunkAnimation* hit = hitAnimation.get()) hit->AnimateHit();
  if (CameraShake* shake = CameraShake::Instance()) shake->Shake();
  HitFeedback(health <= 0);
  if (health <= 0) Destroy();
  // Also on the destroying hit, after everything Destroy raised: the player
  // tells chest hits apart by index 1.
  Raise(damagedEvent, Payload{Box(health + amount), Box(true)});
}

void TopTrunk::Destroy() {
  Raise(destroyedEvent, Payload{Box(static_cast<Tracked*>(this)), Box(false)});
  // Stopped before the rotation is reset; otherwise the next Update would turn the chest away from
  // upright during the animation.
  stop = true;
  transform().SetRotation(Quat::Identity());
  // The callback may run after the chest is gone, so it holds a handle and checks it instead of
  // capturing `this`.
  Handle<TopTrunk> self(this);
  auto onEnd = [self] {
    if (TopTrunk* chest = self.get()) chest->OnVictoryAnimationEnded();
  };
  if (AnimationHelper* helper = victoryAnimationHelper.get()) {
    helper->Animate(boss, onEnd);
  } else {
    // A chest without its animations still has to end the tree, or the
    // level would stand still.
    onEnd();
  }
}

void TopTrunk::OnVictoryAnimationEnded() {
  if (!boss) gameObject().SetActive(false);
  stop = boss;  // a boss chest stays in view, still
  // Raised last, so that a listener that calls Init on the chest for the next tree does not have
  // its activation and spin undone by the lines above.
  Raise(treeDestroyedEvent);
}

void TopTrunk::UpdateVisuals(const TreeVariantData& visualData) {
  const auto* chest = dynamic_cast<const ChestVariantData*>(&visualData);
  if (chest == nullptr) return;
  // Takes the shorter list: two renderers and one mesh change only the base, and the lid keeps its
  // mesh.
  const size_t parts = std::min(meshFilters.size(), chest->meshes.size());
  for (size_t i = 0; i < parts; ++i)
    if (MeshRenderer* m = meshFilters[i].get()) m->mesh = chest->meshes[i];
  // Unlike the meshes, the materials are not split by part: each renderer gets the whole list.
  for (Handle<MeshRenderer>& h : rends)
    if (MeshRenderer* r = h.get()) r->SetSharedMaterials(chest->materials);
  if (AnimationHelper* helper = victoryAnimationHelper.get()) helper->Init(*chest);
}

void TopTrunk::Reflect(TypeBuilder<TopTrunk>& b) {
  b.Name("TopTrunk");
  // TakeDamage and Destroy are registered by Trunk; being virtual, they still run the chest's
  // overrides when called on a chest.
  b.Base<Trunk>()
      .Field("rotationPerFrame", &TopTrunk::rotationPerFrame)
      .Field("speed", &TopTrunk::speed)
      .Field("hitAnimation", &TopTrunk::hitAnimation)
      .Field("victoryAnimationHelper", &TopTrunk::victoryAnimationHelper)
      .Field("treeDestroyedEvent", &TopTrunk::treeDestroyedEvent)
      .Field("meshFilters", &TopTrunk::meshFilters)
      .Field("rends", &TopTrunk::rends)
      .Field("stop", &TopTrunk::stop)
      .Field("boss", &TopTrunk::boss);
}

}  // namespace tt
