#pragma once
// The event bus. A raiser holds a GameEvent asset and invokes it with a
// payload; the one listener list answering it is configured in the scene's
// GameEventTrigger components, which wire their events before any other
// component of the scene is created.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/method_binding.h"
#include "engine/reflect/data_asset.h"
#include "engine/reflect/value.h"

namespace tt {

// A listener list: entries called in order with the payload.
struct EventCallback {
  std::vector<MethodBinding> listeners;

  void Invoke(const Payload& data) const;
};

template <>
struct Codec<EventCallback> {
  static std::string Name() { return "a list of method calls"; }
  static void Read(EventCallback& out, const Json& j, LoadContext& ctx) {
    Codec<std::vector<MethodBinding>>::Read(out.listeners, j, ctx);
  }
  static void Write(const EventCallback& c, Json& out) { Codec<std::vector<MethodBinding>>::Write(c.listeners, out); }
  static bool HasRefs() { return true; }
  static void Remap(EventCallback& c, const RemapFn& fn) { Codec<std::vector<MethodBinding>>::Remap(c.listeners, fn); }
};

// What an event's payload holds, kind and name by index, as its asset
// declares it ("payload": ["int trees", "int level", "bool bonus"]); the
// slots of event_payloads.h are made from these names. A layout never
// declared checks nothing, and a bare kind ("int") names nothing: both for
// small test events; every event of the game names each index.
struct PayloadLayout {
  std::vector<ValueKind> kinds;
  std::vector<std::string> names;  // one per kind, empty where unnamed
  bool declared = false;

  // `minimum`: payloads may end early after that many values; -1 asks for
  // exactly as many values as kinds.
  bool Fits(const Payload& data, int minimum) const;
  // The line naming the event and the first index that does not fit.
  std::string Mismatch(std::string_view event, const Payload& data, int minimum) const;
};

template <>
struct Codec<PayloadLayout> {
  static std::string Name();
  static void Read(PayloadLayout& out, const Json& j, LoadContext& ctx);
  static void Write(const PayloadLayout& l, Json& out);
  static bool HasRefs() { return false; }
  static void Remap(PayloadLayout&, const RemapFn&) {}
};

class GameEvent : public DataAsset {
 public:
  // configured
  PayloadLayout payload;
  // Payloads may end early after this many values (a power-up pack that
  // cannot be bought raises only its first); -1: the whole layout.
  int payloadMinimum = -1;

  // Calls every listener of the current response, synchronously and in list
  // order. Raising with no data passes the shared empty payload.
  void Invoke(const Payload& data) const;
  void Invoke() const { Invoke(Payload::Empty()); }

  // The write-only `Response`: replaces the listener list as a whole. The
  // list belongs to `owner` (a trigger of the scene) and is heard only while
  // that trigger exists.
  void SetResponse(const EventCallback* response, Component* owner);

  bool HasResponse() const;
  const EventCallback* Response() const { return HasResponse() ? response_ : nullptr; }

  static void Reflect(TypeBuilder<GameEvent>& b);

 private:
  void ReportMismatch(const Payload& data) const;

  const EventCallback* response_ = nullptr;
  Handle<Component> owner_;
  mutable bool reported_ = false;
};

// One wiring record of a trigger.
struct EventData {
  std::string name;  // for authors only
  GameEvent* gameEvent = nullptr;
  EventCallback response;

  // Assigns `response` to `gameEvent`; an entry without an event is skipped.
  void Setup(Component* owner);

  static void Reflect(TypeBuilder<EventData>& b);
};

class GameEventTrigger : public Component {
 public:
  std::vector<EventData> events;

  static void Reflect(TypeBuilder<GameEventTrigger>& b);

 protected:
  void Awake() override;
};

// Raising convention: skip an event that is not configured.
inline void Raise(const GameEvent* e, const Payload& data) {
  if (e != nullptr) e->Invoke(data);
}
inline void Raise(const GameEvent* e) {
  if (e != nullptr) e->Invoke(Payload::Empty());
}

}  // namespace tt
