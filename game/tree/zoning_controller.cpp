#include "game/tree/zoning_controller.h"

#include "engine/prefs/prefs.h"
#include "engine/reflect/builder.h"
#include "game/framework/event_payloads.h"
#include "game/framework/game_event.h"
#include "game/framework/saved_keys.h"
#include "game/tree/tree_preset.h"

namespace tt {

int ZoningController::SavedZone() const { return Prefs::GetInt(SavedKeys::ZoneIndex, 0); }
void ZoningController::SetSavedZone(int value) { Prefs::SetInt(SavedKeys::ZoneIndex, value); }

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
  if (test) zone = Zone(testZoneIndex);
  Raise(zoneSelectedEvent, Payload{Box(static_cast<DataAsset*>(zone))});
}

void ZoningController::OnLevelCompleted(const Payload& data) {
  const int level = data[events::LevelComplete::nextLevel];
  if (levelRequriementForNewZone <= 0 || level % levelRequriementForNewZone != 0) return;
  // The bonus level before a multiple of four keeps its number, so the event
  // carries a qualifying number twice; moving on twice would skip a zone.
  if (Prefs::GetInt(SavedKeys::ZoneLevel, 0) == level) return;
  Prefs::SetInt(SavedKeys::ZoneLevel, level);
  int next = SavedZone() + 1;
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
      .Method("OnGameLoaded", &ZoningController::OnGameLoaded)
      .Method("OnLevelCompleted", &ZoningController::OnLevelCompleted);
}

}  // namespace tt
