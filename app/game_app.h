#pragma once
// The program's run, one frame per Tick(), so that every way of running it
// calls the same step: the desktop and headless loops of RunGame, the tests,
// and the browser's animation-frame callback.
//
//   GameApp app;
//   if (int status = app.Start(options, loop)) return status;
//   while (app.Tick()) {}
//   return app.Finish();
//
// Shutdown (scene, assets, devices, SDKs, saving the preferences, the log)
// runs exactly once: from Finish, from a Start that fails, or from the
// destructor when something unwinds past the app. An exception out of a
// frame or out of start-up is reported as one error and ends the run with a
// status; it never reaches the end of the process with the engine still up.
#include <fstream>
#include <functional>
#include <memory>

#include "app/command_line.h"
#include "app/platform_loop.h"

namespace tt {

class AutoPlayer;
class ScriptRunner;

class GameApp {
 public:
  GameApp();
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Opens the log, the preferences, the SDKs and the loop's devices, loads
  // the data and the first scene. 0 to go on, else the exit status (and
  // everything opened is shut again).
  int Start(const Options& options, std::unique_ptr<PlatformLoop> loop);
  // One whole frame: the script's commands, the per-frame driver, the frame
  // itself, then the frame and second limits. False once the run is over
  // (quit, window closed, script done or failed, a limit reached, an error).
  bool Tick();
  // Frames run so far (none while the loop is not ready).
  long Frames() const { return frames_; }
  // The screenshot asked for on quit, then shutdown. The exit status.
  int Finish();

  // Runs before each frame, right after the script's commands: a driver that
  // plays the game frame by frame.
  std::function<void()> beforeFrame;

 private:
  bool Running() const;
  void Fail(const char* what);
  void Shutdown();

  Options options_;
  std::unique_ptr<PlatformLoop> loop_;
  std::unique_ptr<ScriptRunner> script_;
  std::unique_ptr<AutoPlayer> autoplay_;
  std::ofstream autoplayRecord_;
  std::ofstream autoplayTrace_;
  enum class Phase { Idle, Running, Stopped, Finished } phase_ = Phase::Idle;
  int status_ = 0;
  long frames_ = 0;
};

// Runs the game as the command line asks; returns the exit status
// (0 fine, 1 an unexpected error, 2 bad start-up data or flags, 3 a failed
// script command).
int RunGame(const Options& options);

}  // namespace tt
