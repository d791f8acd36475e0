#pragma once
// An on/off switch: a click flips isOn; every change of isOn made through
// SetIsOn runs onValueChanged with the new state. Its `graphic` (a check
// mark) shows only while on.
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/value_callback.h"

namespace tt {

class Toggle : public Selectable {
 public:
  bool isOn = true;
  Handle<Graphic> graphic;
  std::vector<ValueCallback<bool>> onValueChanged;

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick() override;

  static void Reflect(TypeBuilder<Toggle>& b);

 protected:
  void Awake() override;

 private:
  void ShowState();
};

}  // namespace tt
