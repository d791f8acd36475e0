/*
 * Carries a raised event from its asset to the listeners configured in the scene.
 * GameEventTrigger::Awake hands each event the address of a response list with itself as owner;
 * Invoke later checks the payload against the declared layout and calls that list. Since the list
 * is not copied, the trigger's events vector must not reallocate once wired.
 */
#include "game/framework/game_event.h"

#include "engine/log/log.h"
#include "engine/reflect/builder.h"

namespace tt {

void EventCallback::Invoke(const Payload& data) const {
  // Indexed: a listener may raise further events, even this one.
  for (size_t i = 0; i < listeners.size(); ++i) listeners[i].Call(data);
}

bool PayloadLayout::Fits(const Payload& data, int minimum) const {
  // With three kinds and a minimum of 1, payloads of one to three values pass; with -1 only three
  // do.
  const size_t shortest = minimum < 0 ? kinds.size() : static_cast<size_t>(minimum);
  if (data.size() < shortest || data.size() > kinds.size()) return false;
  for (size_t i = 0; i < data.size(); ++i)
    if (!HasKind(data[i], kinds[i])) return false;
  return true;
}

namespace {
// In the catalogue's own words ("vec3", "ref").
std::string KindOf(const Value& v) {
  // Index 0 is the empty value, so the kinds start one place later.
  return v.index() == 0 ? "nothing" : std::string(EnumName(static_cast<ValueKind>(v.index() - 1)));
}
}  // namespace

std::string PayloadLayout::Mismatch(std::string_view event, const Payload& data, int minimum) const {
  std::string head = "event \"" + std::string(event) + "\" raised with a payload its layout does not allow: ";
  for (size_t i = 0; i < data.size() && i < kinds.size(); ++i)
    if (!HasKind(data[i], kinds[i]))
      return head + "index " + std::to_string(i) + " holds " + KindOf(data[i]) + ", the layout says " +
             std::string(EnumName(kinds[i]));
  // Reached when no kind differs, so the length is at fault. Two values against three kinds with
  // minimum -1 report index 2; four values report index 3, the first one too many.
  const size_t shortest = minimum < 0 ? kinds.size() : static_cast<size_t>(minimum);
  const size_t at = data.size() < shortest ? data.size() : kinds.size();
  return head + "index " + std::to_string(at) + ": " + std::to_string(data.size()) + " values, the layout says " +
         (shortest == kinds.size() ? std::to_string(kinds.size())
                                   : std::to_string(shortest) + " to " + std::to_string(kinds.size()));
}

void GameEvent::Invoke(const Payload& data) const {
  // Checked before the response, so a bad payload is reported even when nobody listens.
  if (payload.declared && !payload.Fits(data, payloadMinimum)) ReportMismatch(data);
  // The owner is tested before response_ is used, because the list dies with its trigger.
  if (response_ == nullptr || !owner_) return;
  response_->Invoke(data);
}

// Thrown in tests; in the game one line per event, and the answers still run:
// each typed read checks its own index.
void GameEvent::ReportMismatch(const Payload& data) const {
  if (Payload::Strict()) throw PayloadError(payload.Mismatch(Id(), data, payloadMinimum));
  if (reported_) return;  // nothing is built again for an event already reported
  reported_ = true;
  Log::Error(payload.Mismatch(Id(), data, payloadMinimum));
}

void GameEvent::Reflect(TypeBuilder<GameEvent>& b) {
  b.Name("GameEvent");
  b.Field("payload", &GameEvent::payload).Field("payloadMinimum", &GameEvent::payloadMinimum);
}

void GameEvent::SetResponse(const EventCallback* response, Component* owner) {
  response_ = response;
  owner_ = Handle<Component>(owner);
}

bool GameEvent::HasResponse() const { return response_ != nullptr && owner_; }

void EventData::Setup(Component* owner) {
  if (gameEvent != nullptr) gameEvent->SetResponse(&response, owner);
}

void EventData::Reflect(TypeBuilder<EventData>& b) {
  b.Name("EventData");
  b.Field("name", &EventData::name).Field("gameEvent", &EventData::gameEvent).Field("response", &EventData::response);
}

void GameEventTrigger::Awake() {
  // When two entries name the same event, the later Setup replaces the earlier list.
  for (EventData& e : events) e.Setup(this);
}

void GameEventTrigger::Reflect(TypeBuilder<GameEventTrigger>& b) {
  b.Name("GameEventTrigger");
  b.Field("events", &GameEventTrigger::events).WiresEarly();
}

}  // namespace tt
