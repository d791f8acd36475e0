#pragma once
// Runs an automation script against the live game, a few commands before
// each frame. `frames`, `wait`, `tap`, `press` and `key` let frames pass; everything
// else happens between two frames.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/script.h"
#include "engine/math/vec.h"

namespace tt {

class ScriptRunner {
 public:
  enum class Status { Running, Finished, Failed };

  ScriptRunner(std::vector<ScriptCommand> commands, std::ostream& out);

  // Called before every frame.
  Status BeforeFrame();
  // "line N: reason" after a failure.
  const std::string& Error() const { return error_; }

  // Writes a PNG of the last frame; false with a reason when it cannot.
  std::function<bool(const std::string& file, std::string& why)> screenshot;
  // Where a finger would press the button on the object of that name, in
  // screen pixels; false with what would take the tap instead. `press` then
  // taps there like `tap`.
  std::function<bool(const std::string& name, Vec2& pixels, std::string& why)> press;

 private:
  bool Run(const ScriptCommand& c, std::string& why, bool& yield);
  Status StillWaiting();

  static constexpr double kLongestStandstill = 1.0;  // seconds of real time

  std::vector<ScriptCommand> commands_;
  std::ostream& out_;
  size_t next_ = 0;
  long framesLeft_ = 0;
  double waitUntil_ = -1;
  double waitAsked_ = 0;
  int waitLine_ = 0;
  double stillSince_ = 0;  // the game time last seen to move
  double stillFor_ = 0;    // real seconds since then
  bool releasePointer_ = false;
  bool releasedNow_ = false;  // the pointer was let go before this frame
  bool settle_ = false;       // a press: one more frame after the lift
  std::string releaseKey_;
  Vec2 pointer_{};  // pixels
  std::string error_;
};

// The JSON of every registered field of every component on an object.
std::string DumpObject(const std::string& path, std::string& why);
// The payload layout an event declares and the answers wired to it now.
std::string DumpEvent(const std::string& name, std::string& why);
// Calls TYPE.METHOD on the object at `path`, with an optional constant.
bool CallMethod(const std::string& path, const std::string& typeDotMethod, const std::string* arg, std::string& why);

}  // namespace tt
