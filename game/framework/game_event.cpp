/*
 * Checks a raised event's payload against the layout its asset declares, then runs the listener
 * list wired to that event. Triggers do the wiring in Awake: each entry passes the address of its
 * own list, with the trigger as owner, to its event. Invoke reports a payload that does not fit
 * and calls the list only while the owner's handle still holds. The layout's codec turns entries
 * such as "int level" into parallel arrays of kinds and names, and back.
 */
#include "game/framework/game_event.h"

#include <cctype>

#include "engine/log/log.h"
#include "engine/reflect/builder.h"

namespace tt {

void EventCallback::Invoke(const Payload& data) const {
  // Indexed: a listener may raise further events, even this one.
  for (size_t i = 0; i < listeners.size(); ++i) listeners[i].Call(data);
}

// With three kinds and a minimum of 1, payloads of one to three values pass; with -1, exactly
// three must be given.
bool PayloadLayout::Fits(const Payload& data, int minimum) const {
  const size_t shortest = minimum < 0 ? kinds.size() : static_cast<size_t>(minimum);
  if (data.size() < shortest || data.size() > kinds.size()) return false;
  // The size check above keeps i inside kinds; values left out at the end are not checked.
  for (size_t i = 0; i < data.size(); ++i)
    if (!HasKind(data[i], kinds[i])) return false;
  return true;
}

namespace {
bool IsName(std::string_view text) {
  // The casts matter: isalpha and isalnum are undefined for a negative char.
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}
}  // namespace

std::string Codec<PayloadLayout>::Name() {
  return "a list of payload entries: one of " + EnumNames<ValueKind>::List() +
         ", then a space and a name (\"int level\")";
}

void Codec<PayloadLayout>::Read(PayloadLayout& out, const Json& j, LoadContext& ctx) {
  const size_t count = ReadArrayLength(j, ctx, Name());
  out.kinds.assign(count, ValueKind::Int);
  out.names.assign(count, std::string());
  for (size_t i = 0; i < count; ++i) {
    auto scope = ctx.Enter(i);
    const Json& element = JsonElement(j, i);
    std::string text;
    Codec<std::string>::Read(text, element, ctx);
    const size_t space = text.find(' ');
    // For "int level" space is 3, giving "int" and "level". Without a space it is npos, and substr
    // takes the whole text as the kind.
    const std::string_view kind = std::string_view(text).substr(0, space);
    const std::string_view name =
        space == std::string::npos ? std::string_view() : std::string_view(text).substr(space + 1);
    bool known = false;
    for (size_t k = 0; k < EnumNames<ValueKind>::Count(); ++k)
      if (EnumNames<ValueKind>::names[k] == kind) {
        out.kinds[i] = static_cast<ValueKind>(k);
        known = true;
      }
    // A bare "int" passes, but "int " fails: once there is a space, a valid name must follow.
    if (!known || (space != std::string::npos && !IsName(name))) ctx.Fail(Name(), element);
    for (size_t before = 0; before < i && !name.empty(); ++before)
      if (out.names[before] == name) ctx.Fail("a name not used before in this payload", element);
    out.names[i] = std::string(name);
  }
  // Set for an empty list too, so an event declared with [] is still checked.
  out.declared = true;
}

void Codec<PayloadLayout>::Write(const PayloadLayout& l, Json& out) {
  WriteArray(out, l.kinds.size());
  for (size_t i = 0; i < l.kinds.size(); ++i) {
    std::string text(EnumName(l.kinds[i]));
    // A layout filled in code may have fewer names than kinds. An unnamed kind gets no trailing
    // space, which Read would refuse.
    if (i < l.names.size() && !l.names[i].empty()) text += " " + l.names[i];
    WriteText(JsonElement(out, i), text);
  }
}

namespace {
// In the catalogue's own words ("vec3", "ref").
std::string KindOf(const Value& v) {
  // Index 0 is the empty value, so the kinds sit one higher than in ValueKind: index 1 is the
  // enum's 0.
  return v.index() == 0 ? "nothing" : std::string(EnumName(static_cast<ValueKind>(v.index() - 1)));
}
}  // namespace

std::string PayloadLayout::Mismatch(std::string_view event, const Payload& data, int minimum) const {
  std::string head = "event \"" + std::string(event) + "\" raised with a payload its layout does not allow: ";
  for (size_t i = 0; i < data.size() && i < kinds.size(); ++i)
    if (!HasKind(data[i], kinds[i]))
      return head + "index " + std::to_string(i) + " holds " + KindOf(data[i]) + ", the layout says " +
             std::string(EnumName(kinds[i]));
  const size_t shortest = minimum < 0 ? kinds.size() : static_cast<size_t>(minimum);
  // Too few values point at the first missing index, too many at the first surplus one. For three
  // kinds and minimum -1, two values give index 2 and four give index 3.
  const size_t at = data.size() < shortest ? data.size() : kinds.size();
  return head + "index " + std::to_string(at) + ": " + std::to_string(data.size()) + " values, the layout says " +
         (shortest == kinds.size() ? std::to_string(kinds.size())
                                   : std::to_string(shortest) + " to " + std::to_string(kinds.size()));
}

void GameEvent::Invoke(const Payload& data) const {
  // Comes before the response test, so a bad payload is reported even when nobody listens.
  if (payload.declared && !payload.Fits(data, payloadMinimum)) ReportMismatch(data);
  if (response_ == nullptr || !owner_) return;
  const Payload::Answering answering(data, Id(), payload.names.data(), payload.names.size());
  response_->Invoke(data);
}

// Thrown in tests; in the game one line per event, and the answers still run:
// each typed read checks its own index.
void GameEvent::ReportMismatch(const Payload& data) const {
  // Throws before reported_ is touched, so in strict mode every bad raise throws and no listener
  // runs.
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
  // Only the address is kept, so the list must not move while its owner lives; growing a trigger's
  // events after Awake could move it.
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
  // Entries naming the same event do not add up: the last one replaces the others.
  for (EventData& e : events) e.Setup(this);
}

void GameEventTrigger::Reflect(TypeBuilder<GameEventTrigger>& b) {
  b.Name("GameEventTrigger");
  b.Field("events", &GameEventTrigger::events).WiresEarly();
}

}  // namespace tt
