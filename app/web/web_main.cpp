// The browser build's entry: the page's query string becomes the command
// line ("?seed=5&autoplay" reads as --seed 5 --autoplay; play options only),
// the game starts,
// and each animation frame runs one GameApp::Tick.
#include <emscripten/emscripten.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/game_setup.h"
#include "app/script_runner.h"
#include "app/web/web_loop.h"
#include "engine/input/input.h"
#include "engine/platform/web/web_storage.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/json.h"
#include "engine/ui/ui_input.h"
#include "game/devtools/developer_mode.h"

namespace {

tt::GameApp& App() {
  static tt::GameApp app;
  return app;
}

// Tells the page what it shows instead of the game (a line of plain text).
void ShowFailure(const std::string& text) {
  EM_ASM(
      {
        if (Module["ttFailed"]) Module["ttFailed"](UTF8ToString($0));
      },
      text.c_str());
}

bool firstFrame = true;

// A press from the page's hook, held down for one frame.
bool release = false;
tt::Vec2 releaseAt;

void Frame() {
  const bool releasing = release;
  if (App().Tick()) {
    if (releasing) {
      tt::Input::FeedPointer(releaseAt, false);
      release = false;
    }
    if (firstFrame && App().Frames() > 0) {
      firstFrame = false;
      EM_ASM({
        if (Module["ttFirstFrame"]) Module["ttFirstFrame"]();
      });
    }
    return;
  }
  emscripten_cancel_main_loop();
  const int status = App().Finish();
  tt::WebStorage::Sync();
  if (status != 0) ShowFailure("The game stopped (status " + std::to_string(status) + "); the console says why.");
}

std::string reply;  // what the last hook returned; lives until the next call

}  // namespace

// Hooks for the page and for tests driving it (window.timbertoss in the page).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tt_dump_object(const char* path) {
  std::string why;
  reply = tt::DumpObject(path, why);
  // The reason quotes names: it goes into the JSON escaped.
  if (!why.empty())
    reply = tt::Json{{"error", why}}.dump(-1, ' ', false, tt::Json::error_handler_t::replace);
  return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tt_dump_prefs() {
  reply = tt::Prefs::Dump();
  return reply.c_str();
}

// A finger on the button's visible centre: down now, up after the next
// frame, through the pointer like a person's tap; "" when it went down.
EMSCRIPTEN_KEEPALIVE const char* tt_press(const char* name) {
  std::string why;
  tt::Vec2 at;
  if (tt::FingerPoint(name, at, why)) {
    tt::Input::FeedPointer(at, true);
    releaseAt = at;
    release = true;
  }
  reply = why;
  return reply.c_str();
}

// "PATH TYPE.METHOD [ARG]", as the script command `call` takes it; "" when done.
EMSCRIPTEN_KEEPALIVE const char* tt_call(const char* path, const char* method, const char* arg) {
  std::string why;
  const std::string argument = arg ? arg : "";
  reply = tt::CallMethod(path, method, argument.empty() ? nullptr : &argument, why) ? "" : why;
  return reply.c_str();
}

// The text of one of the data folder's own files, "" when it is not there.
// Only those names: the hook reads nothing else of the page's file system.
EMSCRIPTEN_KEEPALIVE const char* tt_data_file(const char* name) {
  reply.clear();
  const std::string file = name ? name : "";
  if (file != "prefs.json" && file != "log.txt" && file != "analytics.jsonl") return reply.c_str();
  std::ifstream in(std::string(tt::WebStorage::kDataDir) + "/" + file, std::ios::binary);
  reply.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE void tt_flush() {
  tt::Prefs::Save();
  tt::WebStorage::Sync();
}

EMSCRIPTEN_KEEPALIVE int tt_syncing() { return tt::WebStorage::Syncing() ? 1 : 0; }

}  // extern "C"

int main(int argc, char** argv) {
  // Anyone can send a link: of the query string only play options count,
  // unless this is a developer's page.
  std::vector<std::string> query(argv + 1, argv + argc), refused;
  std::vector<std::string> kept = tt::PageArguments(query, tt::DeveloperMode::kBuild, refused);
  for (const std::string& line : refused) std::cerr << "timbertoss: " << line << "\n";
  std::vector<const char*> args{argc > 0 ? argv[0] : "timbertoss"};
  for (const std::string& arg : kept) args.push_back(arg.c_str());
  tt::ParseOutcome parsed = tt::ParseCommandLine(static_cast<int>(args.size()), args.data());
  if (!parsed.options) {
    std::cerr << "timbertoss: " << parsed.error << "\n";
    ShowFailure(parsed.error);
    return 2;
  }
  tt::Options options = *parsed.options;
  // The page's own folders: saves in the browser's storage, the data packed
  // with the build.
  options.dataDir = tt::WebStorage::kDataDir;
  options.assetsDir = "/assets";
  options.headless = false;
  // One running game per origin: it starts once this tab holds it (at once,
  // or after the player takes it over from another tab), and ends, saved,
  // when another tab takes it.
  tt::WebStorage::Claim(
      [options] {
        if (const int status = App().Start(options, tt::MakeWebLoop())) {
          ShowFailure("The game could not start (status " + std::to_string(status) + "); the console says why.");
          return;
        }
        emscripten_set_main_loop(Frame, 0, false);
      },
      [] {
        emscripten_cancel_main_loop();
        App().Finish();
      });
  return 0;
}
