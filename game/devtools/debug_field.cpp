/*
 * Reads, saves and broadcasts the values of the developer panel's controls. Number fields keep
 * theirs in Prefs and toggles theirs through SavedKeys, both under the key's name. A change is
 * stored first and sent second, because Send and Show read the value back through GetValue. Each
 * control also sends its value once in Awake, so a saved override takes effect without being
 * touched.
 */
#include "game/devtools/debug_field.h"

#include <cmath>
#include <memory>

#include "engine/log/log.h"
#include "engine/math/decimal.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/builder.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "game/framework/game_event.h"
#include "game/framework/saved_keys.h"

namespace tt {

namespace {

// The whole text as one finite float, or nothing.
std::optional<float> ParseNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // Trimming comes first, so outer spaces do not count towards the length limit.
  if (text.empty() || text.size() > DebugInputField::kMaxTextLength) return std::nullopt;
  float v = 0.0f;
  if (!ParseDecimal(text, v) || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

// ---- DebugField -------------------------------------------------------------

void DebugField::Send() const {
  if (dataChangedEvent == nullptr) return;
  // The map is new for each send and is handed over as shared and const, so receivers cannot alter
  // it. GetValue is virtual, so the entry holds a float or a bool depending on the control.
  auto map = std::make_shared<ValueMap>();
  map->emplace(std::string(KeyName()), GetValue());
  dataChangedEvent->Invoke(Payload{Box(std::shared_ptr<const ValueMap>(std::move(map)))});
}

void DebugField::Reflect(TypeBuilder<DebugField>& b) {
  b.Name("DebugField")
      .Field("keyToTarget", &DebugField::keyToTarget)
      .Field("dataChangedEvent", &DebugField::dataChangedEvent)
      .Method("OnFieldInteraction", static_cast<void (DebugField::*)(bool)>(&DebugField::OnFieldInteraction))
      .Method("OnFieldInteraction",
              static_cast<void (DebugField::*)(const std::string&)>(&DebugField::OnFieldInteraction))
      .Method("OnFieldInteraction", static_cast<void (DebugField::*)(int)>(&DebugField::OnFieldInteraction));
}

// ---- DebugInputField --------------------------------------------------------

MapEntry DebugInputField::GetValue() const { return Prefs::GetFloat(KeyName(), defaultValue); }

void DebugInputField::SetValue(MapEntry value) {
  // A value of another type is ignored and the saved number stays.
  if (const float* f = std::get_if<float>(&value)) Prefs::SetFloat(KeyName(), *f);
}

// Relies on this class's GetValue returning a float; std::get throws on any other alternative.
float DebugInputField::Number() const { return std::get<float>(GetValue()); }

std::string DebugInputField::FormatNumber(float v) {
  return std::isfinite(v) ? ShortestDecimalText(v) : std::string("0");
}

void DebugInputField::Show() const {
  if (InputField* field = control.get()) field->SetText(FormatNumber(Number()));
}

void DebugInputField::Awake() {
  Show();
  Send();
}

void DebugInputField::OnFieldInteraction(const std::string& val) {
  const std::optional<float> v = ParseNumber(val);
  if (!v) {
    // Only the first 32 characters of a long entry reach the log.
    const std::string excerpt = val.size() > kMaxTextLength ? val.substr(0, kMaxTextLength) + "..." : val;
    Log::Format("Debug field {}: \"{}\" is not a number; keeping {}", KeyName(), excerpt, FormatNumber(Number()));
    Show();
    return;
  }
  // With "+2.5" typed, 2.5 is saved, the field is rewritten as "2.5" and the same number is sent.
  SetValue(*v);
  Show();
  Send();
}

void DebugInputField::OnFieldInteraction(int direction) {
  const float next = Number() + static_cast<float>(direction);
  // A step that overflows to infinity is dropped: nothing is saved, shown or sent.
  if (!std::isfinite(next)) return;
  SetValue(next);
  Show();
  // A tester who steps a value expects the game to use the value shown.
  Send();
}

void DebugInputField::Reflect(TypeBuilder<DebugInputField>& b) {
  b.Name("DebugInputField")
      .Base<DebugField>()
      .Field("defaultValue", &DebugInputField::defaultValue)
      .Field("control", &DebugInputField::control);
}

// ---- DebugToggleField -------------------------------------------------------

MapEntry DebugToggleField::GetValue() const { return SavedKeys::ReadFlag(KeyName(), defaultValue); }

void DebugToggleField::SetValue(MapEntry value) {
  if (const bool* on = std::get_if<bool>(&value)) SavedKeys::WriteFlag(KeyName(), *on);
}

void DebugToggleField::Awake() {
  const bool on = std::get<bool>(GetValue());
  // The switch is set without notifying because the next line calls the handler itself; a
  // notification as well could send the value twice.
  if (Toggle* t = control.get()) t->SetIsOnWithoutNotify(on);
  // This also writes the flag, so the first run saves defaultValue. DebugInputField::Awake, in
  // contrast, only reads.
  OnFieldInteraction(on);
}

void DebugToggleField::OnFieldInteraction(bool val) {
  SetValue(val);
  Send();
}

void DebugToggleField::Reflect(TypeBuilder<DebugToggleField>& b) {
  b.Name("DebugToggleField")
      .Base<DebugField>()
      .Field("defaultValue", &DebugToggleField::defaultValue)
      .Field("control", &DebugToggleField::control);
}

}  // namespace tt
