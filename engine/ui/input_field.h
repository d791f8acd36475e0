#pragma once
// A one-line text entry. A click focuses it; while focused, typed
// characters (UiInput::FeedText) are appended when the content type allows
// them, Backspace deletes, and Enter, Escape or a press elsewhere ends the
// edit, which runs onEndEdit with the text. Setting the text from code
// notifies nobody.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/value_callback.h"

namespace tt {

enum class InputContentType : uint8_t { Standard, IntegerNumber, DecimalNumber };

class InputField : public Selectable {
 public:
  std::string text;
  Handle<Text> textComponent;
  Handle<Graphic> placeholder;  // shown while the text is empty
  InputContentType contentType = InputContentType::Standard;
  int characterLimit = 0;  // code points; 0 for none
  std::vector<ValueCallback<std::string>> onValueChanged;
  std::vector<ValueCallback<std::string>> onEndEdit;

  void SetText(const std::string& value);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // One frame of keyboard entry, from UiInput while focused.
  void ProcessTyping(std::string_view typed, bool backspace, bool submit);
  // Whether `c` may follow the current text.
  bool Accepts(char c) const;

  void OnPointerClick() override;
  void OnSelect() override;
  void OnDeselect() override;

  static void Reflect(TypeBuilder<InputField>& b);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void EndEdit();
  void ShowText();
  size_t CodePoints() const;

  bool focused_ = false;
};

}  // namespace tt

TT_ENUM_NAMES(tt::InputContentType, "Standard", "IntegerNumber", "DecimalNumber")
