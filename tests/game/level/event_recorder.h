#pragma once
// Listens to a game event alongside its configured answers, so a test sees
// what was raised, in which order, with which payload. Attaches in the
// wiring pass, after the scene's own triggers, so even the events raised
// while a scene is created are heard.
#include <string>
#include <vector>

#include "engine/core/method_binding.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/reflect/builder.h"
#include "game/framework/game_event.h"

namespace tt::testing {

struct Heard {
  std::string event;
  Payload data;
};

// Everything every recorder heard, in order.
inline std::vector<Heard>& HeardEvents() {
  static std::vector<Heard> heard;
  return heard;
}

class EventRecorder : public Component {
 public:
  std::string label;
  GameEvent* event = nullptr;
  std::vector<Payload> heard;

  void OnEvent(const Payload& data) {
    heard.push_back(data);
    HeardEvents().push_back({label, data});
  }

  static void Reflect(TypeBuilder<EventRecorder>& b) {
    b.Name("EventRecorder");
    b.Method("OnEvent", &EventRecorder::OnEvent).WiresEarly();
  }

 protected:
  void Awake() override { Attach(); }

 private:
  // Joins the listener list the scene wired for the event (the last trigger
  // entry wins, as in the wiring itself), or wires one of its own.
  void Attach() {
    if (event == nullptr) return;
    MethodBinding self = MethodBinding::Make(this, Registry::Of<EventRecorder>().FindMethods("OnEvent").front());
    std::vector<GameEventTrigger*> triggers;
    SceneManager::Active().FindObjectsOfType(triggers, true);
    EventData* wired = nullptr;
    for (GameEventTrigger* t : triggers)
      for (EventData& e : t->events)
        if (e.gameEvent == event) wired = &e;
    if (wired != nullptr) {
      wired->response.listeners.push_back(self);
      return;
    }
    own_.gameEvent = event;
    own_.response.listeners.push_back(self);
    own_.Setup(this);
  }

  EventData own_;
};

// Adds a recorder for `event` to `holder`; it attaches at once, or with the
// rest of the batch when the holder's scene is being filled.
inline EventRecorder* Record(GameObject* holder, GameEvent* event, std::string label) {
  Scene& scene = holder->scene();
  scene.BeginBatch();
  auto* r = holder->AddComponent<EventRecorder>();
  r->label = std::move(label);
  r->event = event;
  scene.EndBatch({holder});
  return r;
}

}  // namespace tt::testing
