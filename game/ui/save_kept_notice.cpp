/*
 * Asks Prefs in Start whether a save was kept aside and shows the notice panel only if so; Close
 * dismisses it.
 */
#include "game/ui/save_kept_notice.h"

#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/builder.h"
#include "engine/ui/text.h"

namespace tt {

void SaveKeptNotice::Start() {
  const std::string kept = Prefs::TakeKeptAside();
  if (Text* t = message.get(); t != nullptr && !kept.empty()) t->SetText(kMessage + kept + ".");
  // Set both ways, so a panel left active in the scene is hidden when nothing was kept.
  if (GameObject* p = panel.get()) p->SetActive(!kept.empty());
}

void SaveKeptNotice::Close() {
  if (GameObject* p = panel.get()) p->SetActive(false);
}

void SaveKeptNotice::Reflect(TypeBuilder<SaveKeptNotice>& b) {
  b.Name("SaveKeptNotice");
  b.Field("panel", &SaveKeptNotice::panel).Field("message", &SaveKeptNotice::message).Method("Close", &SaveKeptNotice::Close);
}

}  // namespace tt
