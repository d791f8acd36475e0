/*
 * Runs an edit from focus to end: focus events set focused_, typed characters pass Accepts into
 * text, and EndEdit reports the result. ShowText brings text, caret and placeholder to the screen,
 * so the methods that change text or focus call it. LateUpdate calls it again, which also picks up
 * direct writes to the public text field.
 */
#include "engine/ui/input_field.h"

#include "engine/reflect/builder.h"
#include "engine/ui/ui_input.h"

namespace tt {

namespace {
// The caret: drawn at the end of the text while the field has focus.
constexpr std::string_view kCaret = "|";

// UTF-8 marks the second and later bytes of a character as 10xxxxxx, so in C3 A9 only A9 matches.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

void InputField::Awake() {
  Selectable::Awake();
  // What the player types is shown as typed, never read as markup.
  if (Text* t = textComponent.get()) t->richText = false;
  ShowText();
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  ShowText();
}

void InputField::SetText(const std::string& value) {
  text = value;
  ShowText();
}

void InputField::ActivateInputField() { UiInput::Focus(this); }

void InputField::DeactivateInputField() {
  // A field without focus must not clear the focus, which another element may hold.
  if (focused_) UiInput::Focus(nullptr);
}

void InputField::OnPointerClick() {
  if (IsInteractable()) ActivateInputField();
}

void InputField::OnSelect() {
  focused_ = true;
  ShowText();
}

void InputField::OnDeselect() {
  if (focused_) EndEdit();
}

bool InputField::Accepts(char c) const {
  if (characterLimit > 0 && !IsContinuationByte(c) && CodePoints() >= static_cast<size_t>(characterLimit)) return false;
  const bool digit = c >= '0' && c <= '9';
  switch (contentType) {
    case InputContentType::IntegerNumber: return digit || (c == '-' && text.empty());
    // The minus sign fits only at the very start, so the text can be a lone "-" while the player
    // is typing.
    case InputContentType::DecimalNumber:
      return digit || (c == '-' && text.empty()) || (c == '.' && text.find('.') == std::string::npos);
    case InputContentType::Standard: break;
  }
  // The cast keeps bytes from 0x80 up from turning negative where char is signed, so UTF-8 text
  // passes.
  return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F;
}

void InputField::ProcessTyping(std::string_view typed, bool backspace, bool submit) {
  if (!focused_) return;
  bool changed = false;
  for (char c : typed) {
    if (c == '\n' || c == '\r') {
      submit = true;
      break;
    }
    if (c == '\b') {
      backspace = true;
      continue;
    }
    if (Accepts(c)) {
      text.push_back(c);
      changed = true;
    }
  }
  // Removes one whole character: for C3 A9 the loop drops A9 and the line after it drops C3.
  if (backspace && !text.empty()) {
    while (!text.empty() && IsContinuationByte(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
    changed = true;
  }
  if (changed) {
    ShowText();
    InvokeAll(onValueChanged, text);
  }
  // Comes last, so characters typed in the same frame ahead of Enter are already in the text and
  // reported.
  if (submit) DeactivateInputField();
}

void InputField::EndEdit() {
  // Cleared first, so ShowText drops the caret and listeners see the field out of focus.
  focused_ = false;
  ShowText();
  InvokeAll(onEndEdit, text);
}

void InputField::ShowText() {
  if (Graphic* p = placeholder.get()) {
    const bool show = text.empty();
    if (p->enabled() != show) p->SetEnabled(show);
  }
  Text* t = textComponent.get();
  if (t == nullptr) return;
  // Rebuilt only when it would differ, so the label is not re-parsed each frame.
  const size_t want = text.size() + (focused_ ? kCaret.size() : 0);
  // Equal sizes are checked first, which also keeps the caret's offset within the label's text for
  // compare.
  if (t->text.size() == want && t->text.compare(0, text.size(), text) == 0 &&
      (!focused_ || t->text.compare(text.size(), kCaret.size(), kCaret) == 0))
    return;
  t->text = text;
  if (focused_) t->text.append(kCaret);
}

size_t InputField::CodePoints() const {
  size_t n = 0;
  for (char c : text)
    if (!IsContinuationByte(c)) ++n;
  return n;
}

void InputField::Reflect(TypeBuilder<InputField>& b) {
  b.Name("InputField");
  b.Base<Selectable>()
      .Field("text", &InputField::text)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("contentType", &InputField::contentType)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Method("SetText", &InputField::SetText)
      .Method("ActivateInputField", &InputField::ActivateInputField)
      .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace tt
