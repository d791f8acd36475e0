/*
 * Offers a spin without payment and retires it after use. Spin only forwards to the base class;
 * the limits lie in OnSpinned, which uses the option up, and in CheckForExpiration, which
 * withdraws it while the wheel is not due.
 */
#include "game/wheel/free_spin_button.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/reflect/builder.h"
#include "game/level/level_manager.h"

namespace tt {

void FreeSpinButton::Spin(Wheel* wheel, Callback AfterSpin, Callback OnSpinFailed) {
  WheelSpinButton::Spin(wheel, std::move(AfterSpin), std::move(OnSpinFailed));
}

void FreeSpinButton::OnSpinned(Callback OnEnd) {
  // Set before OnEnd runs, so the callback already sees a used option as expired.
  expired = !freeForever;
  SetButtonInteractable(freeForever);
  if (OnEnd) OnEnd();
}

bool FreeSpinButton::CheckForExpiration() {
  if (onlyWhenWheelDue && !freeForever) {
    const LevelManager* level = SceneManager::Active().FindObjectOfType<LevelManager>(true);
    // This check can set expired but does not clear it; with no LevelManager in the scene the flag
    // stays as it was.
    if (level != nullptr && !level->WheelRequirementMet()) {
      expired = true;
      SetButtonInteractable(false);
    }
  }
  return expired;
}

void FreeSpinButton::OnExpiration() { gameObject().SetActive(false); }

void FreeSpinButton::Reflect(TypeBuilder<FreeSpinButton>& b) {
  b.Name("FreeSpinButton");
  b.Base<WheelSpinButton>();
  b.Field("freeForever", &FreeSpinButton::freeForever).Field("onlyWhenWheelDue", &FreeSpinButton::onlyWhenWheelDue);
}

}  // namespace tt
