#pragma once
// A push button: a click (a press and a release over it) runs its onClick
// bindings, then the listeners code added.
#include <functional>
#include <vector>

#include "engine/core/method_binding.h"
#include "engine/ui/selectable.h"

namespace tt {

class Button : public Selectable {
 public:
  std::vector<MethodBinding> onClick;

  // Runs the click whether or not the button is interactable, as code that
  // clicks on purpose expects; pointers only reach interactable buttons.
  void Click();
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }

  void OnPointerClick() override;

  static void Reflect(TypeBuilder<Button>& b);

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace tt
