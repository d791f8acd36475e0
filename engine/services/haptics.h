#pragma once
// Haptic pulses. Every pulse is recorded (headless runs and tests read them);
// the desktop app also logs them ("haptic: success"), since a desk has no
// motor to feel them by; the browser build hands them to the phone's motor.
#include <string>
#include <string_view>
#include <vector>

namespace tt {

class Haptics {
 public:
  // Only the latest pulses are kept, so a long session costs no memory.
  static constexpr size_t kRecordedLimit = 256;

  static void Init();

  static void Light();
  static void Medium();
  static void Peek();
  static void Pop();
  static void Success();

  // Pulse names, oldest first: "light", "medium", "peek", "pop", "success".
  static const std::vector<std::string>& Recorded();
  static void ClearRecorded();
  static void SetLogPulses(bool log);
  // Called with each pulse's name as it happens; null for none. A plain
  // function: a pulse comes with every hit and must not allocate.
  using Motor = void (*)(std::string_view pulse);
  static void SetMotor(Motor motor);
  // The player's vibration switch: off, a pulse does nothing at all (no
  // motor, no record, no log line).
  static void SetEnabled(bool enabled);
  static bool Enabled();
};

}  // namespace tt
