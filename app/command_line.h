// The program's flags (see README, "Command line"). Parsing never exits or
// prints: main() decides what to do with an error or with --help/--version.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/calendar_date.h"

namespace tt {

struct Options {
  bool headless = false;
  bool fixedFrames = false;  // every frame 1/60 s, in a window too
  bool fullscreen = false;   // the window starts fullscreen (F11 toggles it)
  std::optional<long> frames;
  std::optional<double> seconds;
  std::optional<uint32_t> seed;
  std::filesystem::path dataDir;    // always set: the flag or the XDG default
  std::filesystem::path assetsDir;  // empty: the app picks its default
  int width = 540, height = 960;
  bool sizeGiven = false;
  std::filesystem::path script;
  bool autoplay = false;
  float autoplaySkill = 0.5f;            // 0 a beginner .. 1 perfect
  int autoplayUntil = 0;                 // 0: no level ends the run
  int autoplayLoseFrom = 0;              // 0: it never throws into the animals
  std::filesystem::path autoplayRecord;  // its taps written as a script
  std::filesystem::path autoplayTrace;   // the moments of its play, a line each
  bool noAds = false;
  std::optional<CalendarDate> date;  // today for the daily rewards; empty: the real date
  bool dev = false;                  // the developer panel (always on in a developer build)
  std::filesystem::path screenshot;
  bool help = false, version = false;
};

struct ParseOutcome {
  std::optional<Options> options;  // empty on error
  std::string error;               // names the flag and the value
};

ParseOutcome ParseCommandLine(int argc, const char* const* argv);

// $XDG_DATA_HOME/timbertoss, else $HOME/.local/share/timbertoss, else ./data.
std::filesystem::path DefaultDataDir();

std::string Usage();

// Why `file` may not take a screenshot or a recording, or "" when it may.
// The data folder's files are the game's own (a link that writes a PNG over
// prefs.json loses the save), and only a regular file, or none yet, takes
// one: a FIFO would hang the write, a device swallow it.
std::string RefuseOutputFile(const std::filesystem::path& file, const std::filesystem::path& dataDir);

// The browser's query string is the command line, and anyone can send a
// link: of it only play options count (the seed, autoplay and its skill,
// frame and second limits, no ads). Flags that name files or folders,
// --date and --dev are dropped, each with a line in `refused`, unless the
// page is a developer's own build.
std::vector<std::string> PageArguments(const std::vector<std::string>& query, bool developerPage,
                                       std::vector<std::string>& refused);

}  // namespace tt
