#include "app/game_app.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/game_setup.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "engine/asset/asset_db.h"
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

int RunGame(const Options& options) {
  if (!options.headless) {
    std::cerr << "timbertoss: this build has no window yet; run with --headless\n";
    return 2;
  }
  Log::Open(options.dataDir);
  Prefs::Open(options.dataDir);
  OpenServices(options.dataDir);
  Random::InitState(options.seed ? *options.seed : static_cast<uint32_t>(Rng::FromClock().NextUInt()));
  Screen::Set(options.width, options.height);

  std::vector<ScriptCommand> commands;
  if (!options.script.empty()) {
    std::string why;
    if (!ReadScript(options.script, commands, why)) {
      std::cerr << "timbertoss: script " << options.script.string() << ": " << why << "\n";
      Log::Close();
      return 3;
    }
  }

  int status = 0;
  try {
    SetUpGame(PickAssets(options));
  } catch (const LoadError& e) {
    // One message: on standard error, and in the log without its echo.
    std::cerr << "timbertoss: " << e.what() << "\n";
    Log::SetEcho(false);
    Log::Error(e.what());
    Log::SetEcho(true);
    Prefs::Close();
    Log::Close();
    return 2;
  }

  ScriptRunner script(std::move(commands), std::cout);
  script.press = PressButton;
  bool scripted = !options.script.empty();
  SceneManager::LoadNow(0);
  long frames = 0;
  while (!Application::QuitRequested()) {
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
    FrameLoop::Step(Time::kHeadlessFrame);
    ++frames;
    if (options.frames && frames >= *options.frames) break;
    if (options.seconds && Time::GameTime() + 1e-9 >= *options.seconds) break;
  }
  Log::Info("quit after " + std::to_string(frames) + " frames");
  SceneManager::Reset();
  AssetDb::Clear();
  CloseServices();
  Prefs::Close();
  Log::Close();
  return status;
}

}  // namespace tt
