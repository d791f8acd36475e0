#include "game/framework/game_event.h"

#include "engine/reflect/builder.h"

namespace tt {

void EventCallback::Invoke(const Payload& data) const {
  // Indexed: a listener may raise further events, even this one.
  for (size_t i = 0; i < listeners.size(); ++i) listeners[i].Call(data);
}

void GameEvent::Invoke(const Payload& data) const {
  if (response_ == nullptr || !owner_) return;
  response_->Invoke(data);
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
  for (EventData& e : events) e.Setup(this);
}

void GameEventTrigger::Reflect(TypeBuilder<GameEventTrigger>& b) {
  b.Name("GameEventTrigger");
  b.Field("events", &GameEventTrigger::events).WiresEarly();
}

}  // namespace tt
