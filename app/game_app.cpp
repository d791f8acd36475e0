#include "app/game_app.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/auto_player.h"
#include "app/game_setup.h"
#include "app/install_paths.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "engine/asset/asset_db.h"
#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/base/outside_input.h"
#include "engine/log/journal_file.h"
#include "engine/log/log.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/frame_loop.h"
#include "engine/math/random.h"
#include "engine/math/time.h"
#include "engine/prefs/data_folder.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/load_context.h"
#include "engine/services/ad_sdk.h"
#include "engine/services/calendar_date.h"
#include "engine/services/services.h"
#include "engine/ui/ui_input.h"
#include "game/devtools/developer_mode.h"
#include "game/framework/saved_ranges.h"

namespace tt {

namespace {

std::filesystem::path PickAssets(const Options& o) {
  if (!o.assetsDir.empty()) return o.assetsDir;
  if (const std::filesystem::path installed = InstalledDataDir(); !installed.empty()) return installed / "assets";
  return TT_SOURCE_ASSETS;
}

// One message: on standard error, and in the log without its echo.
void ReportError(const std::string& message) {
  std::cerr << "timbertoss: " << message << "\n";
  Log::SetEcho(false);
  Log::Error(message);
  Log::SetEcho(true);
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

GameApp::GameApp() = default;

GameApp::~GameApp() { Shutdown(); }

int GameApp::Start(const Options& options, std::unique_ptr<PlatformLoop> loop) {
  if (phase_ != Phase::Idle) return 1;
  options_ = options;
  loop_ = std::move(loop);
  if (!loop_) {
    std::cerr << "timbertoss: no way to run the game\n";
    return 2;
  }
  std::vector<ScriptCommand> commands;
  std::string why;
  if (!options_.script.empty()) {
    ScriptParse parsed = ReadScript(options_.script);
    if (parsed.error) {
      std::cerr << "timbertoss: script " << options_.script.string() << ": " << *parsed.error << "\n";
      // A file that cannot be read is bad input, like a bad flag; a refused
      // line is the script's own failure.
      return parsed.unreadable ? 2 : 3;
    }
    commands = std::move(parsed.commands);
  }

  // Developer chatter (what a tap hit, each haptic pulse) only where a
  // developer asked for it.
  Log::SetDeveloper(options_.dev || DeveloperMode::kBuild);
  // From here on something is open, and Shutdown has work to do.
  phase_ = Phase::Running;
  try {
    // The folder is claimed before anything is written in it, so a second
    // game, or a folder that is a file or read-only, stops here with one
    // message and nothing touched.
    if (!DataFolder::Claim(options_.dataDir, why)) {
      std::cerr << "timbertoss: " << why << "\n";
      status_ = 2;
      Shutdown();
      return status_;
    }
    // Outputs are checked before anything is written: a screenshot or a
    // recording aimed at the save (or at a FIFO, which would hang the last
    // frame) stops the run here with nothing touched.
    for (const auto& [flag, file] : {std::pair{"--screenshot", options_.screenshot},
                                     std::pair{"--autoplay-record", options_.autoplayRecord}}) {
      if (file.empty()) continue;
      if (std::string refused = RefuseOutputFile(file, options_.dataDir); !refused.empty()) {
        std::cerr << "timbertoss: " << flag << ": cannot write " << Excerpt(file.string()) << ": " << refused << "\n";
        status_ = 2;
        Shutdown();
        return status_;
      }
    }
    Log::Open(options_.dataDir);
    // A save that cannot be read has had its one error line; the game must
    // not play on and write over it.
    DeclareSavedRanges();
    if (!Prefs::Open(options_.dataDir)) {
      status_ = 2;
      Shutdown();
      return status_;
    }
    OpenServices(options_.dataDir);
    if (options_.noAds) AdSdk::SetFailLoads(true);
    if (options_.date) CalendarClock::Fix(*options_.date);
    Random::InitState(options_.seed ? *options_.seed : static_cast<uint32_t>(Rng::FromClock().NextUInt()));
    // The loop opens before the data loads: the screens lay out for its
    // size.
    if (!loop_->Open(options_, why)) {
      std::cerr << "timbertoss: cannot open the window: " << why << "\n";
      Log::Error("cannot open the window: " + why);
      status_ = 2;
      Shutdown();
      return status_;
    }
    try {
      SetUpGame(PickAssets(options_));
    } catch (const LoadError& e) {
      ReportError(e.what());
      status_ = 2;
      Shutdown();
      return status_;
    }

    if (!options_.script.empty()) {
      script_ = std::make_unique<ScriptRunner>(std::move(commands), std::cout);
      script_->press = [](const std::string& name, Vec2& pixels, std::string& why) {
        return FingerPoint(name, pixels, why);
      };
      script_->screenshot = [this](const std::string& file, std::string& reason) {
        if (std::string refused = RefuseOutputFile(file, options_.dataDir); !refused.empty()) {
          reason = "cannot write " + Excerpt(file) + ": " + refused;
          return false;
        }
        return loop_->Screenshot(file, reason);
      };
    }
    if (options_.autoplay) {
      // Its own generator: its timing must not move the game's random draws.
      const uint64_t seed = options_.seed ? *options_.seed : Rng::FromClock().NextUInt();
      autoplay_ =
          std::make_unique<AutoPlayer>(options_.autoplaySkill, seed ^ 0x9e3779b97f4a7c15ull, options_.autoplayUntil);
      autoplay_->LoseFrom(options_.autoplayLoseFrom);
      if (!options_.autoplayRecord.empty()) {
        // Made (or emptied) through the safe open first: a regular file,
        // never through a link, never waiting on a FIFO.
        const int fd = JournalFile::OpenOutput(options_.autoplayRecord, why);
        if (fd >= 0) {
          ::close(fd);
          autoplayRecord_.open(options_.autoplayRecord, std::ios::trunc);
          if (!autoplayRecord_) why = std::strerror(errno);
        }
        if (fd < 0 || !autoplayRecord_) {
          std::cerr << "timbertoss: --autoplay-record: cannot write " << Excerpt(options_.autoplayRecord.string())
                    << ": " << why << "\n";
          status_ = 2;
          Shutdown();
          return status_;
        }
        autoplayRecord_ << "# The built-in player's taps"
                        << (options_.seed ? ", --seed " + std::to_string(*options_.seed) : "") << "\n";
        autoplay_->RecordTo(&autoplayRecord_);
      }
      if (!options_.autoplayTrace.empty()) {
        autoplayTrace_.open(options_.autoplayTrace, std::ios::trunc);
        if (!autoplayTrace_) {
          std::cerr << "timbertoss: --autoplay-trace: cannot write " << options_.autoplayTrace.string() << "\n";
          status_ = 2;
          Shutdown();
          return status_;
        }
        autoplay_->TraceTo(&autoplayTrace_);
      }
    }
    FrameLoop::pollInput = [this] { loop_->PollInput(); };
    FrameLoop::draw = [this] { loop_->Present(); };
    DeveloperMode::Set(options_.dev);
    SceneManager::LoadNow(0);
  } catch (const std::exception& e) {
    Fail(e.what());
    Shutdown();
    return status_;
  }
  return 0;
}

bool GameApp::Running() const {
  return phase_ == Phase::Running && !Application::QuitRequested() && !loop_->CloseRequested();
}

bool GameApp::Tick() {
  if (!Running()) {
    if (phase_ == Phase::Running) phase_ = Phase::Stopped;
    return false;
  }
  std::string why;
  if (!loop_->Ready(why)) {
    if (why.empty()) return true;
    std::cerr << "timbertoss: cannot open the window: " << why << "\n";
    Log::Error("cannot open the window: " + why);
    status_ = 2;
    phase_ = Phase::Stopped;
    return false;
  }
  if (loop_->Hidden()) {
    loop_->WaitHidden();
    return true;
  }
  try {
    if (script_) {
      ScriptRunner::Status s = script_->BeforeFrame();
      if (s == ScriptRunner::Status::Failed) {
        std::cerr << "timbertoss: script " << options_.script.string() << ": " << script_->Error() << "\n";
        Log::Error("script " + script_->Error());
        status_ = 3;
        phase_ = Phase::Stopped;
        return false;
      }
      if (s == ScriptRunner::Status::Finished) {
        phase_ = Phase::Stopped;
        return false;
      }
    }
    if (autoplay_) {
      autoplay_->BeforeFrame();
      if (autoplay_->Done()) {
        Log::Info("autoplay: level " + std::to_string(options_.autoplayUntil) + " cleared");
        phase_ = Phase::Stopped;
        return false;
      }
    }
    if (beforeFrame) beforeFrame();
    const float dt = loop_->NextFrameSeconds();
    FrameLoop::Step(options_.fixedFrames ? Time::kHeadlessFrame : dt);
    ++frames_;
  } catch (const std::exception& e) {
    Fail(e.what());
    return false;
  }
  const bool limitReached = (options_.frames && frames_ >= *options_.frames) ||
                            (options_.seconds && Time::GameTime() + 1e-9 >= *options_.seconds);
  if (limitReached || !Running()) {
    phase_ = Phase::Stopped;
    return false;
  }
  return true;
}

int GameApp::Finish() {
  if (phase_ == Phase::Running || phase_ == Phase::Stopped) {
    std::string why;
    try {
      if (status_ == 0 && !options_.screenshot.empty() && !loop_->Screenshot(options_.screenshot, why)) {
        std::cerr << "timbertoss: --screenshot: " << Excerpt(why, 300) << "\n";
        Log::Error("screenshot: " + why);
        status_ = 2;
      }
    } catch (const std::exception& e) {
      Fail(e.what());
    }
    // A recording that did not reach the disk (a full disk) is a failed
    // run, not a short script.
    if (autoplayRecord_.is_open()) {
      errno = 0;
      autoplayRecord_.flush();
      autoplayRecord_.close();
      if (autoplayRecord_.fail()) {
        const std::string error = errno ? std::strerror(errno) : "the write failed";
        std::cerr << "timbertoss: --autoplay-record: cannot write " << Excerpt(options_.autoplayRecord.string())
                  << ": " << error << "\n";
        Log::Error("autoplay-record: " + error);
        if (status_ == 0) status_ = 2;
      }
    }
    if (autoplay_)
      Log::Info("autoplay: " + std::to_string(autoplay_->Throws()) + " throws, " +
                std::to_string(autoplay_->Presses()) + " presses");
    Log::Info("quit after " + std::to_string(frames_) + " frames");
  }
  Shutdown();
  return status_;
}

void GameApp::Fail(const char* what) {
  ReportError(what);
  if (status_ == 0) status_ = 1;
  if (phase_ == Phase::Running) phase_ = Phase::Stopped;
}

// The one way down, whatever ended the run. Each step runs even when an
// earlier one threw, so the preferences are saved whatever else failed.
void GameApp::Shutdown() {
  if (phase_ == Phase::Idle || phase_ == Phase::Finished) return;
  phase_ = Phase::Finished;
  auto step = [this](auto&& work) {
    try {
      work();
    } catch (const std::exception& e) {
      std::cerr << "timbertoss: while shutting down: " << e.what() << "\n";
      if (status_ == 0) status_ = 1;
    }
  };
  step([this] { script_.reset(); });
  step([this] { autoplay_.reset(); });
  step([this] { autoplayRecord_.close(); });
  step([this] { autoplayTrace_.close(); });
  // An app that ends goes to the background first, as a phone's does: what
  // settles on a pause (a wheel mid-spin gives its prize) runs while the
  // scene is still whole, and the save below takes it to disk.
  step([] { Application::NotifyPause(true); });
  // The scene and the assets go while the loop's devices still exist.
  step([] {
    FrameLoop::pollInput = nullptr;
    FrameLoop::draw = nullptr;
    SceneManager::Reset();
    AssetDb::Clear();
  });
  // The last write is checked here: a save lost at exit is not a success.
  step([this] {
    if (Prefs::IsDirty() && !Prefs::Save() && status_ == 0) status_ = 2;
  });
  step([this] { loop_->Close(); });
  step(ResetEngine);
  step(Prefs::Close);  // nothing left to do once ResetEngine got that far
  step(Log::Close);
}

int RunGame(const Options& options) {
  std::string why;
  std::unique_ptr<PlatformLoop> loop = ChooseLoop(options, why);
  if (!loop) {
    std::cerr << "timbertoss: " << why << "\n";
    return 2;
  }
  GameApp app;
  if (int status = app.Start(options, std::move(loop)); status != 0) return status;
  while (app.Tick()) {
  }
  return app.Finish();
}

}  // namespace tt
