/*
 * Chooses the zone a level is played in and dresses the tree's layer models with that zone's
 * props. Loading a game reads the saved zone index, announces the preset and swaps the prop
 * meshes; completing a level only moves the saved index on, so the new zone appears at the next
 * load. propsMesh carries the choice from loading to every later dressing pass.
 */
#include "game/tree/zoning_controller.h"

#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/builder.h"
#include "engine/render/mesh_asset.h"
#include "engine/render/mesh_renderer.h"
#include "game/framework/event_payloads.h"
#include "game/framework/pool.h"
#include "game/framework/game_event.h"
#include "game/framework/saved_keys.h"
#include "game/tree/tree_preset.h"

namespace tt {

int ZoningController::SavedZone() const { return Prefs::GetInt(SavedKeys::ZoneIndex, 0); }
void ZoningController::SetSavedZone(int value) { Prefs::SetInt(SavedKeys::ZoneIndex, value); }

// Null when no zones are configured; callers pass that on rather than index an empty list.
TreePreset* ZoningController::Zone(int index) const {
  if (zones.empty()) return nullptr;
  // An index left over from a longer list wraps to the first zone, as the
  // step past the last zone does.
  if (index < 0 || index >= static_cast<int>(zones.size())) index = 0;
  return zones[index];
}

void ZoningController::OnGameLoaded(const Payload& data) {
  TreePreset* zone = data[events::GameLoaded::bonus] ? bonusZone : Zone(SavedZone());
  if (zoneSelectedEvent == nullptr) return;
  // The test zone replaces even the bonus zone, so this comes after the normal choice.
  if (test) zone = Zone(testZoneIndex);
  // Set before the announcement, since building the tree may already lead to a dressing pass that
  // reads it.
  propsMesh = PropsOf(zone);
  Raise(zoneSelectedEvent, Payload{Box(static_cast<DataAsset*>(zone))});
  // The announcement built the first tree, which made the layers models.
  DressLayers();
}

// Repeats the pass for models the pool has gained since the last one; those already dressed are
// skipped.
void ZoningController::OnTreeRiseStart() { DressLayers(); }

Mesh* ZoningController::PropsOf(const TreePreset* zone) const {
  // The bonus zone has its own mesh outside the parallel lists. The null check keeps a missing
  // zone from matching an unset bonusZone.
  if (zone != nullptr && zone == bonusZone) return bonusProps;
  // props[i] belongs to zones[i], so both lists must keep the same order; a zone beyond the end of
  // props gets no mesh.
  for (size_t i = 0; i < zones.size() && i < props.size(); ++i)
    if (zones[i] == zone) return props[i];
  return nullptr;
}

void ZoningController::DressLayers() {
  const LayersPool* pool = layers.get();
  if (pool == nullptr) return;
  for (const Handle<PoolItem>& item : pool->GetList()) {
    const PoolItem* model = item.get();
    GameObject* dressing = model != nullptr ? model->gameObject().Find("Props") : nullptr;
    MeshRenderer* r = dressing != nullptr ? dressing->GetComponent<MeshRenderer>() : nullptr;
    if (r == nullptr || r->mesh == propsMesh) continue;
    r->mesh = propsMesh;
    // Without a mesh the dressing object is switched off, and a later zone with props switches it
    // on again.
    dressing->SetActive(propsMesh != nullptr);
  }
}

void ZoningController::OnLevelCompleted(const Payload& data) {
  const int level = data[events::LevelComplete::nextLevel];
  // With a requirement of 4, levels 4, 8 and 12 pass and 6 does not. Zero or less turns zone
  // changes off and also keeps the remainder from dividing by zero.
  if (levelRequriementForNewZone <= 0 || level % levelRequriementForNewZone != 0) return;
  // The bonus level before a multiple of four keeps its number, so the event
  // carries a qualifying number twice; moving on twice would skip a zone.
  if (Prefs::GetInt(SavedKeys::ZoneLevel, 0) == level) return;
  Prefs::SetInt(SavedKeys::ZoneLevel, level);
  int next = SavedZone() + 1;
  // With three zones the saved index runs 0, 1, 2 and then back to 0.
  if (next >= static_cast<int>(zones.size())) next = 0;
  SetSavedZone(next);
}

void ZoningController::Reflect(TypeBuilder<ZoningController>& b) {
  b.Name("ZoningController");
  b.Field("test", &ZoningController::test)
      .Field("testZoneIndex", &ZoningController::testZoneIndex)
      .Field("levelRequriementForNewZone", &ZoningController::levelRequriementForNewZone)
      .Field("bonusZone", &ZoningController::bonusZone)
      .Field("zoneSelectedEvent", &ZoningController::zoneSelectedEvent)
      .Field("zones", &ZoningController::zones)
      .Field("props", &ZoningController::props)
      .Field("bonusProps", &ZoningController::bonusProps)
      .Field("layers", &ZoningController::layers)
      .Field("propsMesh", &ZoningController::propsMesh)
      .Method("OnGameLoaded", &ZoningController::OnGameLoaded)
      .Method("OnLevelCompleted", &ZoningController::OnLevelCompleted)
      .Method("OnTreeRiseStart", &ZoningController::OnTreeRiseStart);
}

}  // namespace tt
