#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "engine/math/decimal.h"
#include "engine/services/calendar_date.h"

namespace tt {
namespace {

// Window or simulated screen; beyond this a typo, not a monitor.
constexpr long kMaxSide = 16384;

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

// Floating point has no from_chars in every standard library we build with.
bool ParseNumber(std::string_view text, double& out) { return ParseDecimal(text, out); }

bool ParseSize(std::string_view text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  long w = 0, h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
  width = int(w);
  height = int(h);
  return true;
}

std::string Bad(std::string_view flag, std::string_view value, std::string_view expected) {
  return std::string(flag) + ": '" + std::string(value) + "' is not " + std::string(expected);
}

// Applies one flag that takes a value; returns an error text or "".
std::string ApplyValue(Options& o, std::string_view flag, std::string_view value) {
  if (flag == "--frames") {
    long n = 0;
    if (!ParseNumber(value, n) || n < 0) return Bad(flag, value, "a whole number >= 0");
    o.frames = n;
  } else if (flag == "--seconds") {
    double s = 0;
    if (!ParseNumber(value, s) || !std::isfinite(s) || s < 0) return Bad(flag, value, "a number of seconds >= 0");
    o.seconds = s;
  } else if (flag == "--seed") {
    uint32_t seed = 0;
    if (!ParseNumber(value, seed)) return Bad(flag, value, "a whole number in 0..4294967295");
    o.seed = seed;
  } else if (flag == "--autoplay-skill") {
    double skill = 0;
    if (!ParseNumber(value, skill) || !std::isfinite(skill) || skill < 0 || skill > 1)
      return Bad(flag, value, "a skill from 0 (a beginner) to 1 (perfect)");
    o.autoplaySkill = float(skill);
    o.autoplay = true;
  } else if (flag == "--autoplay-until") {
    long level = 0;
    if (!ParseNumber(value, level) || level < 1 || level > 1000000) return Bad(flag, value, "a level number >= 1");
    o.autoplayUntil = int(level);
    o.autoplay = true;
  } else if (flag == "--autoplay-lose-from") {
    long level = 0;
    if (!ParseNumber(value, level) || level < 1 || level > 1000000) return Bad(flag, value, "a level number >= 1");
    o.autoplayLoseFrom = int(level);
    o.autoplay = true;
  } else if (flag == "--date") {
    CalendarDate date;
    std::string why;
    if (!ParseDate(value, date, why)) return Bad(flag, value, "a date YYYY-MM-DD (" + why + ")");
    o.date = date;
  } else if (flag == "--size") {
    if (!ParseSize(value, o.width, o.height))
      return Bad(flag, value, "WIDTHxHEIGHT with both in 1..16384 (e.g. 540x960)");
    o.sizeGiven = true;
  } else if (value.empty()) {
    return std::string(flag) + ": needs a non-empty path";
  } else if (flag == "--data-dir") {
    o.dataDir = value;
  } else if (flag == "--assets") {
    o.assetsDir = value;
  } else if (flag == "--script") {
    o.script = value;
  } else if (flag == "--screenshot") {
    o.screenshot = value;
  } else if (flag == "--autoplay-record") {
    o.autoplayRecord = value;
    o.autoplay = true;
  } else if (flag == "--autoplay-trace") {
    o.autoplayTrace = value;
    o.autoplay = true;
  }
  return {};
}

bool TakesValue(std::string_view flag) {
  for (std::string_view f :
       {"--frames", "--seconds", "--seed", "--data-dir", "--assets", "--size", "--script", "--screenshot",
        "--autoplay-skill", "--autoplay-until", "--autoplay-lose-from", "--autoplay-record", "--autoplay-trace",
        "--date"})
    if (flag == f) return true;
  return false;
}

bool* Switch(Options& o, std::string_view flag) {
  if (flag == "--headless") return &o.headless;
  if (flag == "--fixed-frames") return &o.fixedFrames;
  if (flag == "--autoplay") return &o.autoplay;
  if (flag == "--no-ads") return &o.noAds;
  if (flag == "--dev") return &o.dev;
  if (flag == "--help" || flag == "-h") return &o.help;
  if (flag == "--version") return &o.version;
  return nullptr;
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "timbertoss";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "timbertoss";
  return std::filesystem::path("data");
}

ParseOutcome ParseCommandLine(int argc, const char* const* argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view flag = arg;
    std::optional<std::string_view> inlineValue;
    if (arg.starts_with("--")) {
      if (const size_t eq = arg.find('='); eq != std::string_view::npos) {
        flag = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
      }
    }

    if (bool* on = Switch(o, flag)) {
      if (inlineValue)
        return {std::nullopt, std::string(flag) + ": takes no value, got '" + std::string(*inlineValue) + "'"};
      *on = true;
      continue;
    }
    if (!TakesValue(flag)) {
      if (!arg.starts_with("-")) return {std::nullopt, "unexpected argument '" + std::string(arg) + "'"};
      return {std::nullopt, "unknown flag '" + std::string(arg) + "'"};
    }

    std::string_view value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
      // "--script --headless" is a forgotten value, not a file named
      // "--headless"; such a name can still be given as --script=--headless.
      value = argv[++i];
    } else {
      return {std::nullopt, std::string(flag) + ": needs a value"};
    }
    if (std::string error = ApplyValue(o, flag, value); !error.empty()) return {std::nullopt, std::move(error)};
  }
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  return {std::move(o), {}};
}

std::string Usage() {
  return R"(usage: timbertoss [flags]

  --headless           no window and no sound; every frame is exactly 1/60 s
  --fixed-frames       every frame is exactly 1/60 s in a window too, so a
                       script's taps meet the same moments as headless
  --frames N           quit after N frames
  --seconds S          quit after S seconds of game time
  --seed N             seed the run's random generator (0..4294967295)
  --data-dir DIR       where prefs.json, log.txt and analytics.jsonl live
                       (default: $XDG_DATA_HOME/timbertoss,
                        else ~/.local/share/timbertoss)
  --assets DIR         load data from another asset folder
  --size WxH           window or simulated screen size (default 540x960)
  --script FILE        run an automation script
  --autoplay           let the built-in player play: it throws when the lane
                       will be clear and presses the screens' buttons
  --autoplay-skill S   the built-in player's skill, 0 (a beginner) to 1
                       (perfect); default 0.5; implies --autoplay. At skill
                       0 / 0.5 / 1 (linear in between): reaction 300/150/0
                       ms; timing noise 120/60/0 ms; sees each animal
                       0.12/0.06/0 rad off and its pace 25/12/0 % off;
                       feels the cooldown 20/10/0 % off (a tap lost to it
                       is tapped again); asks less room after waiting
                       1/2.5/4 s for a clear lane and throws anyway after
                       3/7.5/12 s; taps on impulse 0.4/0.1/0 times a second
                       of waiting; uses a held power-up on a boss tree (or
                       when it runs out of patience) 25/63/100 % of trees;
                       never sees an animal the stack hides
  --autoplay-until N   quit once the built-in player has cleared level N;
                       implies --autoplay
  --autoplay-lose-from N  from level N the built-in player throws into the
                       animals, to lose the run on purpose; implies --autoplay
  --autoplay-record FILE  write the built-in player's taps as a script of
                       wait and tap lines that replays the run by touch;
                       implies --autoplay
  --autoplay-trace FILE  write a line for each level begun, tree ready,
                       tree down, level cleared or failed and stall (60 s
                       without a hit), with real seconds since the start
                       (scripts/difficulty-curve reads it); implies
                       --autoplay
  --date YYYY-MM-DD    take this as today's local date (the daily rewards
                       count calendar days by it); default: the real date
  --no-ads             every banner request fails (as with the saved setting
                       AdsFail = 1); the game runs on without a banner
  --dev                allow the developer panel (F1 or the DEV button) and
                       the developer aids: P freezes time, U lets it run,
                       a lifecycle log, a triangle picker under the mouse
  --screenshot FILE    write a PNG of the last frame before quitting
  --help               print this and quit
  --version            print the version and quit

Every flag with a value also takes the --flag=value form.

Script commands (one a line, # starts a comment; see README):
  frames N, wait S, tap X Y, down X Y, up X Y, press NAME, key NAME,
  dump prefs, dump object PATH, dump event NAME,
  call PATH TYPE.METHOD [ARG], screenshot FILE, quit

Exit status: 0 when the run ends; 2 for a bad flag, bad data, or a data
folder, save or script the game cannot use (one per data folder at a time);
3 for a script line that is refused or fails; 1 for an unexpected error
during play (progress is still saved).
)";
}

}  // namespace tt
