#pragma once
// The controls of the developer panel. Each is bound to one DebugKey, keeps
// its value in the preferences store under the key's name, and sends it on
// the bus as a one-entry map {key name: value}; DebugFieldListener writes it
// into the members tagged with that key.
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"
#include "game/devtools/debug_key.h"

namespace tt {

class GameEvent;
class InputField;
class Toggle;

class DebugField : public Component {
 public:
  // configured
  DebugKey keyToTarget = DebugKey::NoObstacles;
  GameEvent* dataChangedEvent = nullptr;

  // The control's value; the base keeps it in memory.
  virtual MapEntry GetValue() const { return value_; }
  virtual void SetValue(MapEntry value) { value_ = value; }

  virtual void OnFieldInteraction(bool val) {}
  virtual void OnFieldInteraction(const std::string& val) {}
  virtual void OnFieldInteraction(int direction) {}

  // The saved key: the name of `keyToTarget`.
  std::string_view KeyName() const { return EnumName(keyToTarget); }

  static void Reflect(TypeBuilder<DebugField>& b);

 protected:
  // Raises dataChangedEvent with {key name: GetValue()}.
  void Send() const;

 private:
  MapEntry value_ = 0.0f;
};

// A number: typed into `control` or stepped by buttons.
class DebugInputField : public DebugField {
 public:
  // Longer text is not a tuning value; it is refused before parsing.
  static constexpr size_t kMaxTextLength = 32;

  // configured
  float defaultValue = 0.0f;
  Handle<InputField> control;

  // The saved float, or `defaultValue` when none is saved.
  MapEntry GetValue() const override;
  void SetValue(MapEntry value) override;
  float Number() const;

  // Text entered: a number is stored and sent; anything else keeps the last
  // value, puts it back in the field and says so in the log.
  void OnFieldInteraction(const std::string& val) override;
  // A step button: adds `direction`, shows and sends the result.
  void OnFieldInteraction(int direction) override;

  // The shortest text that reads back as `v` ("2.5", "10").
  static std::string FormatNumber(float v);

  static void Reflect(TypeBuilder<DebugInputField>& b);

 protected:
  void Awake() override;

 private:
  void Show() const;
};

// A switch; saved as 1 or 0.
class DebugToggleField : public DebugField {
 public:
  // configured
  bool defaultValue = false;
  Handle<Toggle> control;

  MapEntry GetValue() const override;
  void SetValue(MapEntry value) override;

  void OnFieldInteraction(bool val) override;

  static void Reflect(TypeBuilder<DebugToggleField>& b);

 protected:
  void Awake() override;
};

}  // namespace tt
