#include "app/game_app.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/game_setup.h"
#include "app/platform_loop.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "engine/asset/asset_db.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/load_context.h"
#include "engine/ui/ui_input.h"
#include "engine/services/services.h"

namespace tt {

namespace {

std::filesystem::path PickAssets(const Options& o) {
  if (!o.assetsDir.empty()) return o.assetsDir;
  return TT_SOURCE_ASSETS;
}

bool ReadScript(const std::filesystem::path& file, std::vector<ScriptCommand>& out, std::string& why) {
  std::ifstream in(file);
  if (!in) {
    why = "cannot read " + file.string();
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  ScriptParse parsed = ParseScript(text.str());
  if (parsed.error) {
    why = *parsed.error;
    return false;
  }
  out = std::move(parsed.commands);
  return true;
}

}  // namespace

namespace {

void Shutdown(PlatformLoop* loop) {
  FrameLoop::pollInput = nullptr;
  FrameLoop::draw = nullptr;
  SceneManager::Reset();
  AssetDb::Clear();
  if (loop != nullptr) loop->Close();
  Audio::Reset();
  CloseServices();
  Prefs::Close();
  Log::Close();
}

std::unique_ptr<PlatformLoop> ChooseLoop(const Options& options, std::string& why) {
  if (options.headless) return MakeHeadlessLoop();
  std::unique_ptr<PlatformLoop> desktop = MakeDesktopLoop();
  if (!desktop) {
    why = "this build has no window; run with --headless";
  } else if (!DesktopDisplayAvailable()) {
    why = "no display to open a window on; run with --headless, or under xvfb-run";
    desktop.reset();
  }
  return desktop;
}

}  // namespace

int RunGame(const Options& options) {
  std::string why;
  std::unique_ptr<PlatformLoop> loop = ChooseLoop(options, why);
  if (!loop) {
    std::cerr << "timbertoss: " << why << "\n";
    return 2;
  }
  std::vector<ScriptCommand> commands;
  if (!options.script.empty() && !ReadScript(options.script, commands, why)) {
    std::cerr << "timbertoss: script " << options.script.string() << ": " << why << "\n";
    return 3;
  }

  Log::Open(options.dataDir);
  Prefs::Open(options.dataDir);
  OpenServices(options.dataDir);
  Random::InitState(options.seed ? *options.seed : static_cast<uint32_t>(Rng::FromClock().NextUInt()));
  // Devices open before the data loads, so sounds are made once, for the
  // device that plays them.
  if (!loop->Open(options, why)) {
    std::cerr << "timbertoss: cannot open the window: " << why << "\n";
    Log::Error("cannot open the window: " + why);
    Shutdown(loop.get());
    return 2;
  }

  try {
    SetUpGame(PickAssets(options));
  } catch (const LoadError& e) {
    // One message: on standard error, and in the log without its echo.
    std::cerr << "timbertoss: " << e.what() << "\n";
    Log::SetEcho(false);
    Log::Error(e.what());
    Log::SetEcho(true);
    Shutdown(loop.get());
    return 2;
  }

  ScriptRunner script(std::move(commands), std::cout);
  script.press = PressButton;
  script.screenshot = [&loop](const std::string& file, std::string& reason) { return loop->Screenshot(file, reason); };
  bool scripted = !options.script.empty();
  FrameLoop::pollInput = [&loop] { loop->PollInput(); };
  FrameLoop::draw = [&loop] { loop->Present(); };

  int status = 0;
  SceneManager::LoadNow(0);
  long frames = 0;
  while (!Application::QuitRequested() && !loop->CloseRequested()) {
    if (scripted) {
      ScriptRunner::Status s = script.BeforeFrame();
      if (s == ScriptRunner::Status::Failed) {
        std::cerr << "timbertoss: script " << options.script.string() << ": " << script.Error() << "\n";
        Log::Error("script " + script.Error());
        status = 3;
        break;
      }
      if (s == ScriptRunner::Status::Finished) break;
    }
    FrameLoop::Step(loop->NextFrameSeconds());
    ++frames;
    if (options.frames && frames >= *options.frames) break;
    if (options.seconds && Time::GameTime() + 1e-9 >= *options.seconds) break;
  }
  if (status == 0 && !options.screenshot.empty() && !loop->Screenshot(options.screenshot, why)) {
    std::cerr << "timbertoss: --screenshot: " << why << "\n";
    Log::Error("screenshot: " + why);
    status = 2;
  }
  Log::Info("quit after " + std::to_string(frames) + " frames");
  Shutdown(loop.get());
  return status;
}

}  // namespace tt
