#pragma once
// Runs an automation script against the live game, a few commands before
// each frame. `frames`, `wait`, `tap` and `key` let frames pass; everything
// else happens between two frames.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/script.h"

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
  // Clicks the active button on the object of that name; false with a reason.
  std::function<bool(const std::string& name, std::string& why)> press;

 private:
  bool Run(const ScriptCommand& c, std::string& why, bool& yield);

  std::vector<ScriptCommand> commands_;
  std::ostream& out_;
  size_t next_ = 0;
  long framesLeft_ = 0;
  double waitUntil_ = -1;
  bool releasePointer_ = false;
  std::string releaseKey_;
  float pointerX_ = 0, pointerY_ = 0;
  std::string error_;
};

// The JSON of every registered field of every component on an object.
std::string DumpObject(const std::string& path, std::string& why);
// The payload layout an event declares and the answers wired to it now.
std::string DumpEvent(const std::string& name, std::string& why);
// Calls TYPE.METHOD on the object at `path`, with an optional constant.
bool CallMethod(const std::string& path, const std::string& typeDotMethod, const std::string* arg, std::string& why);

}  // namespace tt
