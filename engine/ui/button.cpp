#include "engine/ui/button.h"

#include "engine/reflect/builder.h"

namespace tt {

void Button::Click() {
  // A click may rebind the button (a view reused for another item); walk by
  // index so a grown list is not read past its end.
  for (size_t i = 0; i < onClick.size(); ++i) onClick[i].Call(Payload::Empty());
  for (size_t i = 0; i < listeners_.size(); ++i) {
    std::function<void()> listener = listeners_[i];
    listener();
  }
}

void Button::OnPointerClick() {
  if (IsInteractable()) Click();
}

void Button::Reflect(TypeBuilder<Button>& b) {
  b.Name("Button");
  b.Base<Selectable>().Field("onClick", &Button::onClick).Method("Click", &Button::Click);
}

}  // namespace tt
