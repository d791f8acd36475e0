#pragma once
// The real game scene with recorders on the tree's events: each event heard
// is stamped with the frame it came in, so tests can check what follows what.
#include <string>
#include <vector>

#include "engine/asset/asset_db.h"
#include "engine/asset/instantiate.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/transform.h"
#include "engine/math/time.h"
#include "game/framework/game_event.h"
#include "game/framework/pool.h"
#include "game/tree/tree_controller.h"
#include "game/tree/tree_fx_controller.h"
#include "game/tree/tree_preset.h"
#include "game/tree/trunk.h"
#include "game/tree/trunks_pool.h"
#include "tests/game/level/event_recorder.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {

class TreeScene : public Scenario {
 protected:
  static constexpr float kRestHeight = 4.5f;

  struct Stamp {
    std::string event;
    Payload data;
    long frame;
  };

  void SetUp() override {
    Scenario::SetUp();
    RecordEvents({"treeMoveStartEvent", "treeMoveEvent", "treeMovedEvent", "topTrunkVisibleEvent", "damagedEvent",
                  "destroyedEvent", "treeDestroyedEvent", "nextTreeEvent"});
  }

  // Loads the level and lets the first tree rise and settle.
  void LoadAndSettle() {
    LoadScene();
    Collect();
    Step(90);
  }

  // Frames, stamping what each of them raised.
  void Step(int n) {
    for (int i = 0; i < n; ++i) {
      Frames(1);
      Collect();
    }
  }
  // Stamps what was raised outside the frames (direct calls) with the last frame.
  void Collect() {
    for (; seen_ < HeardEvents().size(); ++seen_)
      stamps.push_back({HeardEvents()[seen_].event, HeardEvents()[seen_].data, Time::FrameCount()});
  }
  void Forget() {
    Collect();
    stamps.clear();
  }
  std::vector<Stamp> Of(const std::string& event) const {
    std::vector<Stamp> out;
    for (const Stamp& s : stamps)
      if (s.event == event) out.push_back(s);
    return out;
  }
  int IndexOf(const std::string& event) const {
    for (size_t i = 0; i < stamps.size(); ++i)
      if (stamps[i].event == event) return static_cast<int>(i);
    return -1;
  }

  static TreeController* Tree() { return Get<TreeController>("Tree"); }
  static TreeFXController* Fx() { return Get<TreeFXController>("Tree"); }
  static float RootHeight() { return Object("Tree")->transform().position().y; }
  static std::vector<Trunk*> ShownTrunks() {
    std::vector<Trunk*> out;
    for (const Handle<Trunk>& h : Tree()->pool.get()->GetList())
      if (Trunk* t = h.get(); t != nullptr && t->gameObject().activeSelf()) out.push_back(t);
    return out;
  }
  static bool Played(const std::string& clip) {
    for (const auto& p : Audio::Recorder()->Plays())
      if (p.clip == clip) return true;
    return false;
  }

  std::vector<Stamp> stamps;

 private:
  size_t seen_ = 0;
};

}  // namespace tt::testing
