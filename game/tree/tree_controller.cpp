/*
 * Selecting a zone builds the first tree at initialPosition, and SetupNewPositionForTree builds
 * each later one at a random offset. Either way Init sets the sizes and models, PlaceTrunks fills
 * the stack and starts the growth, and the end of the growth starts the move with its events.
 * Trunk events then lower treeSize while maxTreeSize stays, and the difference tells how deep the
 * stack must sink. A zone has to be set before Init does anything, and OnGameLoaded has to come
 * before that if the bonus flag is to count for the height.
 */
#include "game/tree/tree_controller.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/routine/timed_run.h"
#include "game/animals/animal_controller.h"
#include "game/audio/sound_manager.h"
#include "game/framework/event_payloads.h"
#include "game/framework/game_event.h"
#include "game/framework/pool.h"
#include "game/tree/tree_fx_controller.h"
#include "game/tree/tree_preset.h"
#include "game/tree/trunk.h"
#include "game/tree/trunk_hit_animation.h"
#include "game/tree/trunks_pool.h"

namespace tt {

namespace {
// How far the next tree stands: sideways in [-40, 40], ahead in [50, 100].
constexpr float kNextTreeSide = 0.4f, kNextTreeAheadMin = 0.5f, kNextTreeAheadMax = 1.0f, kNextTreeScale = 100.0f;

// The horizon and the bottom share the sky material's emission colour. A zone without a sky
// material keeps the former sky colours but still sets its own fog.
void ApplySky(const TreePreset& zone) {
  RenderSettings* settings = RenderSettings::Current();
  if (settings == nullptr) return;
  if (const Material* sky = zone.skyMaterial) {
    settings->skyTop = sky->color;
    settings->skyHorizon = sky->emission;
    settings->skyBottom = sky->emission;
  }
  settings->fogColor = zone.fogColor;
}
}  // namespace

// Builds nothing itself; the flag is used the next time Init draws a height.
void TreeController::OnGameLoaded(const Payload& data) { bonusLevel = data[events::GameLoaded::bonus]; }

void TreeController::OnZoneSelected(const Payload& data) {
  zone = data.Get<TreePreset>(events::ZoneSelected::zone);
  // A payload without a preset also clears the stored zone, so Init returns at once until another
  // one is selected.
  if (zone == nullptr) return;
  if (MeshRenderer* ground = floor.get()) ground->SetMaterial(zone->floorMaterial);
  ApplySky(*zone);
  // `boss` is false for a level's first tree: the level keeps the ordinary chest.
  if (TopTrunk* top = treeTop.get()) top->UpdateVisuals(zone->GetChestVisualVariant(boss));
  Init(initialPosition, true);
}

// Rebuilds at the first position with the zone, boss and bonus flags as they stand.
void TreeController::Init() { Init(initialPosition, true); }

void TreeController::Init(Vec3 location, bool initialStep) {
  if (zone == nullptr) return;
  transform().SetPosition(location);
  // Both start equal. Only treeSize goes down as trunks break, so maxTreeSize - treeSize is the
  // number of trunks gone.
  treeSize = maxTreeSize = zone->GetRandomHeight(boss, bonusLevel);
  TreeFXController* fx = fxController.get();
  // The effects controller records its rest position in this call, so the root must already stand
  // at the new location.
  if (fx != nullptr) fx->Init(bonusLevel);

  TrunksPool* trunks = pool.get();
  if (LayersPool* models = layers.get()) {
    models->Init();
    PoolItem* item = models->GetItem();
    // When the pool gives no item the handle is emptied, so the previous tree's model is not moved
    // along; treeMovedEvent then carries a null transform.
    layersModel = item != nullptr ? Handle<GameObject>(&item->gameObject()) : Handle<GameObject>();
  }
  // Has to come before PlaceTrunks, which takes its trunks from this pool.
  if (trunks != nullptr) trunks->Init(maxTreeSize);

  if (GameObject* model = layersModel.get()) {
    // With the root at height 4.5 and a layerUpFactor of 4.5 the model stands at height 0.
    model->transform().SetPosition(location + Vec3{0, -layerUpFactor, 0});
    if (auto* r = model->GetComponentInChildren<MeshRenderer>(true)) r->SetMaterial(zone->floorMaterial);
    if (AnimalController* animals = animalController.get()) animals->UpdateAnimalsPivot(&model->transform());
  }

  // Five trunks of height 1 give 5, which is both how far the stack rises and the most it can
  // sink.
  maxHeight = upFactor * static_cast<float>(maxTreeSize);
  PlaceTrunks(location, initialStep);

  // Every pooled trunk, shown or not, gets a fresh look: one draw each.
  if (trunks != nullptr)
    for (const Handle<Trunk>& h : trunks->GetList())
      if (Trunk* t = h.get()) t->UpdateVisuals(zone->GetRandomVisualVariant(boss));
}

void TreeController::PlaceTrunks(Vec3 location, bool initialStep) {
  if (TrunksPool* trunks = pool.get()) {
    // With upFactor 1 the trunks get local heights 0, 1, 2 and so on, and the chest below gets
    // maxTreeSize, one step above the last trunk.
    for (int i = 0; i < treeSize; ++i)
      if (Trunk* t = trunks->GetItem()) {
        t->tree = Handle<TreeController>(this);
        t->Init(Vec3{0, upFactor * static_cast<float>(i), 0});
      }
  }
  if (TopTrunk* top = treeTop.get()) {
    top->tree = Handle<TreeController>(this);
    top->Init(Vec3{0, upFactor * static_cast<float>(maxTreeSize), 0}, boss);
  }

  Handle<TreeController> self(this);
  // Runs when the growth ends, perhaps after this component is gone, hence the handle. Without an
  // effects controller it runs at once, so the move does not depend on the animation.
  auto moveIn = [self, location, initialStep] {
    if (TreeController* c = self.get()) c->MoveToNewLocation(location, initialStep);
  };
  Raise(treeRiseStartEvent);
  if (TreeFXController* fx = fxController.get()) {
    fx->AnimateGrow(maxHeight, moveIn);
  } else {
    moveIn();
  }
}

void TreeController::OnTrunkDamaged(const Payload& data) {
  if (data[events::Damaged::topTrunk]) return;  // the chest's hits leave the stack alone
  // This health is the divisor below: with upFactor 1, two trunks gone and 4 health the depth is
  // 1/4 + 2 = 2.25, and with 1 health it is the full 3.
  const float healthBefore = data[events::Damaged::healthBefore];
  if (TrunkHitAnimation* hit = hitAnimation.get()) hit->Animate();
  // A trunk with more health left dips less, below the depth already sunk to.
  const float depth = upFactor / healthBefore + upFactor * static_cast<float>(maxTreeSize - treeSize);
  // Passing true selects the timing and shake of a dip; a destroyed trunk passes false for a sink.
  if (TreeFXController* fx = fxController.get()) fx->AnimateCollapse(depth, true);
}

void TreeController::OnTrunkDestroyed(const Payload& data) {
  // An ignored break must not count, or the stack would sink and the chest be announced too early.
  if (data[events::Destroyed::ignore]) return;
  --treeSize;
  // With five trunks of height 1 and three left the depth is 2. The cap keeps the stack from
  // sinking below its full height should the count fall under zero.
  const float depth = std::min(maxHeight, upFactor * static_cast<float>(maxTreeSize - treeSize));
  Handle<TreeController> self(this);
  // Called when the sink ends or is cut short, and it reads treeSize at that moment, not as it was
  // when the trunk broke.
  auto announceChest = [self] {
    TreeController* c = self.get();
    if (c != nullptr && c->treeSize <= 0) Raise(c->topTrunkVisibleEvent);
  };
  if (TreeFXController* fx = fxController.get()) {
    fx->AnimateCollapse(depth, false, announceChest);
  } else {
    announceChest();
  }
  if (TrunkHitAnimation* hit = hitAnimation.get()) hit->Animate();
}

Trunk* TreeController::TrunkInPlay() const {
  Trunk* lowest = nullptr;
  if (TrunksPool* trunks = pool.get())
    for (const Handle<Trunk>& h : trunks->GetList()) {
      // The pool's list also holds trunks that are not in use, so inactive and destroyed ones are
      // passed over. The lowest is found by height, without relying on the order of the list.
      Trunk* t = h.get();
      if (t == nullptr || t->destroyed || !t->gameObject().activeSelf()) continue;
      if (lowest == nullptr || t->transform().localPosition.y < lowest->transform().localPosition.y) lowest = t;
    }
  if (lowest != nullptr) return lowest;
  TopTrunk* top = treeTop.get();
  return top != nullptr && top->health > 0 && top->gameObject().activeSelf() ? top : nullptr;
}

void TreeController::SetupNewPositionForTree(const Payload& data) {
  // Stored before Init, because the tree's height, the trunk looks and the chest's setup all
  // depend on it.
  boss = data[events::NextTree::boss];
  // Draws of 0.25 and 0.75 place the tree 25 units to the side and 75 ahead of the present root.
  const Vec3 offset =
      Vec3{Random::Range(-kNextTreeSide, kNextTreeSide), 0, Random::Range(kNextTreeAheadMin, kNextTreeAheadMax)} *
      kNextTreeScale;
  // The root is sunk below its rest height now, so every later tree gets a
  // fixed height instead of the root's.
  const Vec3 root = transform().position();
  Init(Vec3{root.x + offset.x, kNextTreeHeight, root.z + offset.z}, false);
}

void TreeController::MoveToNewLocation(Vec3 location, bool initialStep) {
  if (TreeFXController* fx = fxController.get()) fx->OnTreeMovedToNewLocation(location);
  StartRoutine(Move(location, initialStep));  // its first progress goes out now
  // The first tree is given initialPosition itself, so an exact comparison is enough. It still
  // sends progress and arrival events, but no start event and no sound.
  if (location == initialPosition) return;
  // Goes out after the first treeMoveEvent, which StartRoutine has already sent.
  Raise(treeMoveStartEvent);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(SFX::CamMove);
}

// Sends progress each frame for kMoveTime, then announces the arrival once. Listeners get the
// target with each progress value, so they need not remember it.
Routine TreeController::Move(Vec3 location, bool initialStep) {
  for (TimedRun run(kMoveTime); run.Step();) {
    Raise(treeMoveEvent, Payload{Box(Mathf::Clamp01(run.Ratio())), Box(location)});
    co_await NextFrame();
  }
  GameObject* model = layersModel.get();
  Raise(treeMovedEvent, Payload{Box(initialStep), Box(model != nullptr ? &model->transform() : nullptr)});
  // The former tree's model stays visible during the journey and goes off only on arrival. The
  // current one is then remembered for the next move.
  if (GameObject* previous = previousModel.get()) previous->SetActive(false);
  previousModel = layersModel;
  // A power-up still running plays its effect again, now at the new place.
  TreeFXController* fx = fxController.get();
  if (fx != nullptr && doubleDamage) fx->ShowSpeedWarp();
  if (fx != nullptr && slowSpeed) fx->ShowSnowEffect();
}

// The flag is kept besides starting the effect, so that Move can replay it at each new tree until
// the deactivation clears it.
void TreeController::OnDoubleDamageActivated() {
  doubleDamage = true;
  if (TreeFXController* fx = fxController.get()) fx->ShowSpeedWarp();
}
void TreeController::OnDoubleDamageDeactivated() {
  doubleDamage = false;
  if (TreeFXController* fx = fxController.get()) fx->StopSpeedWarp();
}
// The slow-speed flag does the same for the snow effect, and both may be set at once.
void TreeController::OnSlowSpeedActivated() {
  slowSpeed = true;
  if (TreeFXController* fx = fxController.get()) fx->ShowSnowEffect();
}
void TreeController::OnSlowSpeedDeactivated() {
  slowSpeed = false;
  if (TreeFXController* fx = fxController.get()) fx->StopSnowEffect();
}

// Init is overloaded, so the cast is needed to pick the version without parameters. The two model
// handles are not registered.
void TreeController::Reflect(TypeBuilder<TreeController>& b) {
  b.Name("TreeController");
  b.Field("upFactor", &TreeController::upFactor)
      .Field("layerUpFactor", &TreeController::layerUpFactor)
      .Field("floor", &TreeController::floor)
      .Field("treeTop", &TreeController::treeTop)
      .Field("pool", &TreeController::pool)
      .Field("layers", &TreeController::layers)
      .Field("animalController", &TreeController::animalController)
      .Field("fxController", &TreeController::fxController)
      .Field("topTrunkVisibleEvent", &TreeController::topTrunkVisibleEvent)
      .Field("treeMoveStartEvent", &TreeController::treeMoveStartEvent)
      .Field("treeMoveEvent", &TreeController::treeMoveEvent)
      .Field("treeMovedEvent", &TreeController::treeMovedEvent)
      .Field("treeRiseStartEvent", &TreeController::treeRiseStartEvent)
      .Field("hitAnimation", &TreeController::hitAnimation)
      .Field("initialPosition", &TreeController::initialPosition)
      .Field("boss", &TreeController::boss)
      .Field("doubleDamage", &TreeController::doubleDamage)
      .Field("slowSpeed", &TreeController::slowSpeed)
      .Field("bonusLevel", &TreeController::bonusLevel)
      .Field("treeSize", &TreeController::treeSize)
      .Field("maxTreeSize", &TreeController::maxTreeSize)
      .Field("maxHeight", &TreeController::maxHeight)
      .Field("zone", &TreeController::zone)
      .Method("OnGameLoaded", &TreeController::OnGameLoaded)
      .Method("OnZoneSelected", &TreeController::OnZoneSelected)
      .Method("Init", static_cast<void (TreeController::*)()>(&TreeController::Init))
      .Method("OnTrunkDamaged", &TreeController::OnTrunkDamaged)
      .Method("OnTrunkDestroyed", &TreeController::OnTrunkDestroyed)
      .Method("SetupNewPositionForTree", &TreeController::SetupNewPositionForTree)
      .Method("OnDoubleDamageActivated", &TreeController::OnDoubleDamageActivated)
      .Method("OnDoubleDamageDeactivated", &TreeController::OnDoubleDamageDeactivated)
      .Method("OnSlowSpeedActivated", &TreeController::OnSlowSpeedActivated)
      .Method("OnSlowSpeedDeactivated", &TreeController::OnSlowSpeedDeactivated);
}

}  // namespace tt
