// The program's flags (see README, "Command line"). Parsing never exits or
// prints: main() decides what to do with an error or with --help/--version.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/calendar_date.h"

namespace tt {

struct Options {
  bool headless = false;
  bool fixedFrames = false;  // every frame 1/60 s, in a window too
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

}  // namespace tt
