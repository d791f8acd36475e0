/*
 * Gives tests a component whose callbacks and event methods each append a line such as "Awake A"
 * to a process-wide list, so that order can be checked by comparing text. Its fields cover the
 * kinds a scene file can set: text, handles, an asset pointer and a list. The types must be
 * registered before a scene names them, and the asset folder supplies the files that loading
 * reads.
 */
#pragma once
// Small components for engine tests: they write each step they see into one
// shared journal.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/math/time.h"
#include "engine/reflect/builder.h"
#include "game/framework/game_event.h"
#include "tests/temp_folder.h"

namespace tt::testing {

// An inline function's static is one object across all translation units that include it. It
// outlives each test, so lines stay until someone clears them.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public Component {
 public:
  std::string label;
  Handle<Recorder> other;
  Handle<GameObject> target;
  GameEvent* raiseOnAwake = nullptr;
  std::vector<int> numbers;

  void Ping() { Journal().push_back("Ping " + label); }
  void Take(const Payload& data) { Journal().push_back("Take " + label + " " + std::to_string(data.size())); }
  void Flag(bool v) { Journal().push_back("Flag " + label + (v ? " true" : " false")); }
  void Count(int v) { Journal().push_back("Count " + label + " " + std::to_string(v)); }

  // The strings here are the names that scene files use for the fields and methods.
  static void Reflect(TypeBuilder<Recorder>& b) {
    b.Name("Recorder");
    b.Field("label", &Recorder::label)
        .Field("other", &Recorder::other)
        .Field("target", &Recorder::target)
        .Field("raiseOnAwake", &Recorder::raiseOnAwake)
        .Field("numbers", &Recorder::numbers)
        .Method("Ping", &Recorder::Ping)
        .Method("Take", &Recorder::Take)
        .Method("Flag", &Recorder::Flag)
        .Method("Count", &Recorder::Count);
  }

 protected:
  void Awake() override {
    // Written before the event is raised, so lines from the event's responses come after this
    // Awake.
    Journal().push_back("Awake " + label);
    if (raiseOnAwake) raiseOnAwake->Invoke(Payload{Box(1)});
  }
  void OnEnable() override { Journal().push_back("OnEnable " + label); }
  void Start() override { Journal().push_back("Start " + label); }
  void Update() override { Journal().push_back("Update " + label); }
  void LateUpdate() override { Journal().push_back("LateUpdate " + label); }
  void OnDisable() override { Journal().push_back("OnDisable " + label); }
  void OnDestroy() override { Journal().push_back("OnDestroy " + label); }
};

inline void RegisterTestTypes() {
  Registry::Add<Recorder>();
  Registry::Add<GameEvent>();
  Registry::Add<EventData>();
  Registry::Add<GameEventTrigger>();
}

// A throwaway asset folder written file by file.
class TempAssets {
 public:
  TempAssets() { std::filesystem::create_directories(folder_ / "data"); }
  // Creates missing parent folders and replaces a file of the same name. The temporary stream
  // closes at the end of its statement, so the text is on disk on return.
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((root() / relative).parent_path());
    std::ofstream(root() / relative) << text;
  }
  const std::filesystem::path& root() const { return folder_.path(); }

 private:
  TempFolder folder_{"assets"};
};

}  // namespace tt::testing
