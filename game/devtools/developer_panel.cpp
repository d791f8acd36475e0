/*
 * Creates the developer panel at scene start and switches it between shown and hidden without
 * deactivating it again. Awake, Update and Show each check DeveloperMode, since Show can also be
 * called through the registry.
 */
#include "game/devtools/developer_panel.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/reflect/builder.h"
#include "engine/ui/canvas_group.h"
#include "game/devtools/developer_mode.h"

namespace tt {

void DeveloperPanel::Awake() {
  const bool dev = DeveloperMode::Enabled();
  if (GameObject* b = openButton.get()) b->SetActive(dev);
  CanvasGroup* group = panel.get();
  if (!dev || group == nullptr) return;
  // Activation comes before Show, so the controls exist even when the panel starts hidden.
  group->gameObject().SetActive(true);
  Show(shownAtStart);
}

void DeveloperPanel::Update() {
  // An empty toggleKey turns the keyboard shortcut off.
  if (!DeveloperMode::Enabled() || toggleKey.empty()) return;
  if (Input::GetKeyDown(toggleKey)) Toggle();
}

void DeveloperPanel::Show(bool shown) {
  CanvasGroup* group = panel.get();
  if (group == nullptr || !DeveloperMode::Enabled()) return;
  shown_ = shown;
  // All three change together; with alpha alone, an invisible panel could still catch input.
  group->SetAlpha(shown ? 1.0f : 0.0f);
  group->SetInteractable(shown);
  group->SetBlocksRaycasts(shown);
}

void DeveloperPanel::Reflect(TypeBuilder<DeveloperPanel>& b) {
  b.Name("DeveloperPanel")
      .Field("panel", &DeveloperPanel::panel)
      .Field("openButton", &DeveloperPanel::openButton)
      .Field("toggleKey", &DeveloperPanel::toggleKey)
      .Field("shownAtStart", &DeveloperPanel::shownAtStart)
      .Method("Toggle", &DeveloperPanel::Toggle)
      .Method("Show", &DeveloperPanel::Show);
}

}  // namespace tt
