/*
 * Funnels the named pulses through one function that records each, then optionally logs it and
 * passes it to a motor callback. All of them share one state object made on first use. The enabled
 * switch is tested first, so a disabled pulse leaves no trace.
 */
#include "engine/services/haptics.h"

#include <string_view>

#include "engine/log/log.h"

namespace tt {
namespace {

struct PulseLog {
  std::vector<std::string> recorded;
  bool logPulses = false;
  Haptics::Motor motor = nullptr;
  bool enabled = true;
};

PulseLog& State() {
  static PulseLog state;
  return state;
}

// Pulses come with hits, several a second: the buffer is reserved once and
// the short names fit in the strings themselves, so a pulse allocates nothing.
void Pulse(std::string_view name, std::string_view line) {
  PulseLog& s = State();
  if (!s.enabled) return;
  // Covers a pulse that comes before Init.
  if (s.recorded.capacity() < Haptics::kRecordedLimit) s.recorded.reserve(Haptics::kRecordedLimit);
  // At 256 entries the oldest goes first, so the size never passes the reserved room and the
  // buffer is not reallocated.
  if (s.recorded.size() >= Haptics::kRecordedLimit) s.recorded.erase(s.recorded.begin());
  s.recorded.emplace_back(name);
  if (s.logPulses) Log::Dev(line);
  if (s.motor) s.motor(name);
}

}  // namespace

void Haptics::Init() { State().recorded.reserve(kRecordedLimit); }

void Haptics::Light() { Pulse("light", "haptic: light"); }
void Haptics::Medium() { Pulse("medium", "haptic: medium"); }
void Haptics::Peek() { Pulse("peek", "haptic: peek"); }
void Haptics::Pop() { Pulse("pop", "haptic: pop"); }
void Haptics::Success() { Pulse("success", "haptic: success"); }

// A live reference: later pulses and ClearRecorded change what it shows.
const std::vector<std::string>& Haptics::Recorded() { return State().recorded; }

void Haptics::ClearRecorded() { State().recorded.clear(); }

void Haptics::SetLogPulses(bool log) { State().logPulses = log; }

void Haptics::SetMotor(Motor motor) { State().motor = motor; }

void Haptics::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Haptics::Enabled() { return State().enabled; }

}  // namespace tt
