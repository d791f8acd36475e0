/*
 * Flips a state on a click, shows it through the graphic and tells the listeners. The graphic is
 * updated before the callbacks run, so they see the new state on screen and in isOn.
 */
#include "engine/ui/toggle.h"

#include "engine/reflect/builder.h"

namespace tt {

void Toggle::Awake() {
  Selectable::Awake();
  ShowState();
}

void Toggle::SetIsOn(bool on) {
  // Setting the same value again stops here, so a callback that repeats it does not loop.
  if (on == isOn) return;
  isOn = on;
  ShowState();
  InvokeAll(onValueChanged, isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowState();
}

void Toggle::OnPointerClick() {
  if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::ShowState() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

void Toggle::Reflect(TypeBuilder<Toggle>& b) {
  b.Name("Toggle");
  b.Base<Selectable>()
      .Field("isOn", &Toggle::isOn)
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn)
      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

}  // namespace tt
