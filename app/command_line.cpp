/*
 * Turns the program's arguments into an Options value or a single error text, and decides which
 * files and which web page arguments are acceptable. ParseCommandLine walks the arguments once
 * from left to right: Switch handles the on/off flags, TakesValue says whether a value has to be
 * found, and ApplyValue checks that value and stores it. The first error ends the walk, so a
 * caller gets complete options or none. Nothing is kept between calls; the helpers write into the
 * Options passed to them. A new value flag needs an entry in TakesValue, a branch in ApplyValue
 * and a line in Usage.
 */
#include "app/command_line.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "engine/base/outside_input.h"
#include "engine/math/decimal.h"
#include "engine/services/calendar_date.h"

namespace tt {
namespace {

// Window or simulated screen; beyond this a typo, not a monitor, and a
// screenshot of it would cost gigabytes.
constexpr long kMaxSide = 8192;
// The side limit alone would still allow 8192x8192, about 67 million pixels, twice this product of
// 33,177,600. So 8192x4050 lands exactly on the limit and passes, while 8192x4320 is refused.
constexpr long kMaxPixels = 7680L * 4320L;

// Reads a whole number and succeeds only when the entire text was used. Spaces and a leading plus
// sign are refused, and a value too big for T is an error rather than wrapping round. On failure
// `out` may already be changed ("12x" stores 12 and then returns false), so callers parse into a
// local and copy it after their checks. A double argument picks the plain overload below instead.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars stops without an error at the first character it can't use, so the end position has
  // to be compared as well.
  return ec == std::errc{} && end == text.data() + text.size();
}

// Floating point has no from_chars in every standard library we build with.
bool ParseNumber(std::string_view text, double& out) { return ParseDecimal(text, out); }

// Splits at the first x: "540x960" gives 540 and 960. A second x stays in the height part and
// makes that number fail. The outputs are written only after all checks, so a refused size leaves
// the caller's width and height as they were.
bool ParseSize(std::string_view text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  long w = 0, h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  // The side tests come before the product, which is therefore at most 8192 * 8192 and can't
  // overflow a long, even a 32-bit one.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels) return false;
  width = int(w);
  height = int(h);
  return true;
}

// Flags and values are quoted back cut short: a link or a script may pass
// megabytes.
std::string Bad(std::string_view flag, std::string_view value, std::string_view expected) {
  return Excerpt(flag) + ": '" + Excerpt(value) + "' is not " + std::string(expected);
}

// Applies one flag that takes a value; returns an error text or "".
std::string ApplyValue(Options& o, std::string_view flag, std::string_view value) {
  if (flag == "--frames") {
    long n = 0;
    if (!ParseNumber(value, n) || n < 0) return Bad(flag, value, "a whole number >= 0");
    // The field is an optional, so a limit of 0 remains distinct from no limit at all.
    o.frames = n;
  } else if (flag == "--seconds") {
    double s = 0;
    // The finite test is needed beside the range test: a NaN compares false with everything, so `s
    // < 0` alone would let it through.
    if (!ParseNumber(value, s) || !std::isfinite(s) || s < 0) return Bad(flag, value, "a number of seconds >= 0");
    o.seconds = s;
  } else if (flag == "--seed") {
    // The type sets the range: 4294967296 doesn't fit and -1 is refused, because from_chars takes
    // a minus sign only for signed types.
    uint32_t seed = 0;
    if (!ParseNumber(value, seed)) return Bad(flag, value, "a whole number in 0..4294967295");
    o.seed = seed;
  } else if (flag == "--autoplay-skill") {
    double skill = 0;
    if (!ParseNumber(value, skill) || !std::isfinite(skill) || skill < 0 || skill > 1)
      return Bad(flag, value, "a skill from 0 (a beginner) to 1 (perfect)");
    o.autoplaySkill = float(skill);
    // Flags that tune the built-in player also switch it on. No flag switches it off, so their
    // order on the command line doesn't matter.
    o.autoplay = true;
  } else if (flag == "--autoplay-until") {
    long level = 0;
    // Level 0 is refused because 0 in Options means that no level ends the run. The upper bound
    // also keeps the narrowing to int below exact.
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
      return Bad(flag, value, "WIDTHxHEIGHT with both in 1..8192 and at most 7680x4320 pixels (e.g. 540x960)");
    // Lets a size typed as 540x960 be told apart from the same default.
    o.sizeGiven = true;
  } else if (value.empty()) {
    // One test covers the path flags below, for instance when "--script=" is given. A flag that
    // may take an empty value would have to stand above it.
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
  // An empty string means success. A flag listed in TakesValue but lacking a branch above would
  // end here and be accepted without effect, so the two lists change together.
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

// Returns the address of the field inside `o` for the caller to set, or null when the flag is not
// a switch; the pointer is good only as long as `o` lives.
bool* Switch(Options& o, std::string_view flag) {
  if (flag == "--headless") return &o.headless;
  if (flag == "--fixed-frames") return &o.fixedFrames;
  if (flag == "--fullscreen") return &o.fullscreen;
  if (flag == "--autoplay") return &o.autoplay;
  if (flag == "--no-ads") return &o.noAds;
  if (flag == "--dev") return &o.dev;
  if (flag == "--help" || flag == "-h") return &o.help;
  if (flag == "--version") return &o.version;
  return nullptr;
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  // A variable that is set but empty counts as unset; otherwise the path would become a bare
  // "timbertoss" relative to the current folder.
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
    // An optional keeps "--script=" (a value that is present and empty) apart from "--script"
    // (look at the next argument).
    std::optional<std::string_view> inlineValue;
    if (arg.starts_with("--")) {
      // Only the first equals sign splits, so "--script=a=b" names the file "a=b".
      if (const size_t eq = arg.find('='); eq != std::string_view::npos) {
        flag = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
      }
    }

    if (bool* on = Switch(o, flag)) {
      // "--headless=0" is an error, since quietly switching the flag on would do the opposite of
      // what was typed.
      if (inlineValue)
        return {std::nullopt, Excerpt(flag) + ": takes no value, got '" + Excerpt(*inlineValue) + "'"};
      *on = true;
      continue;
    }
    if (!TakesValue(flag)) {
      if (!arg.starts_with("-")) return {std::nullopt, "unexpected argument '" + Excerpt(arg) + "'"};
      return {std::nullopt, "unknown flag '" + Excerpt(arg) + "'"};
    }

    // Only a following word that begins with two dashes is left alone. "--seconds -1" does take
    // "-1" as its value, so the user hears about the range and not about a missing value.
    std::string_view value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
      // "--script --headless" is a forgotten value, not a file named
      // "--headless"; such a name can still be given as --script=--headless.
      value = argv[++i];
    } else {
      return {std::nullopt, Excerpt(flag) + ": needs a value"};
    }
    if (std::string error = ApplyValue(o, flag, value); !error.empty()) return {std::nullopt, std::move(error)};
  }
  // Done after the loop because --data-dir may come anywhere. ApplyValue refuses empty paths, so
  // an empty one here means the flag was not given.
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  return {std::move(o), {}};
}

std::string RefuseOutputFile(const std::filesystem::path& file, const std::filesystem::path& dataDir) {
  namespace fs = std::filesystem;
  // weakly_canonical follows links in the part of the path that exists and keeps the rest, so a
  // file not yet made can be compared too. If that fails, the path is only tidied as text.
  auto resolved = [](const fs::path& p) {
    std::error_code ec;
    fs::path whole = fs::absolute(p, ec);
    if (ec) whole = p;
    fs::path real = fs::weakly_canonical(whole, ec);
    return ec ? whole.lexically_normal() : real;
  };
  // Through links and "..": the folder itself, anything in it, at any depth.
  const fs::path target = resolved(file), data = resolved(dataDir);
  // Compares whole path components, not characters: with the data folder /srv/data,
  // /srv/data/a.png is inside but /srv/data2/a.png is not. The target is inside when the folder's
  // components run out first.
  auto [d, t] = std::mismatch(data.begin(), data.end(), target.begin(), target.end());
  // A folder path that ends in a slash has an empty last component, which must count as the end
  // too.
  if (d == data.end() || (std::next(d) == data.end() && d->empty()))
    return "it is in the data folder " + dataDir.string() + ", whose files are the game's own";

  struct stat info{};
  // lstat looks at the name itself, so a link is seen as a link, even one that points nowhere.
  if (::lstat(file.c_str(), &info) != 0) return {};  // a new file
  if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
  if (S_ISFIFO(info.st_mode)) return "it is a FIFO";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "it is a device";
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  if (!S_ISREG(info.st_mode)) return "it is not a regular file";
  // A second name (a hard link) of one of the data folder's files.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
    struct stat own{};
    // An inode number is unique only within its device, so both have to match before two names
    // count as one file.
    if (::lstat(entry.path().c_str(), &own) == 0 && own.st_dev == info.st_dev && own.st_ino == info.st_ino)
      return "it is another name of " + entry.path().string();
  }
  return {};
}

std::vector<std::string> PageArguments(const std::vector<std::string>& query, bool developerPage,
                                       std::vector<std::string>& refused) {
  // A list of what is allowed, so a newly added flag stays refused from a page until it is entered
  // here.
  static constexpr std::string_view kPlayOptions[] = {
      "--seed",           "--autoplay",           "--autoplay-skill", "--autoplay-until",
      "--autoplay-lose-from", "--frames",         "--seconds",        "--no-ads",
      "--fixed-frames",   "--help",               "--version"};
  std::vector<std::string> kept;
  for (size_t i = 0; i < query.size(); ++i) {
    const std::string& arg = query[i];
    std::string_view flag = arg;
    if (const size_t eq = flag.find('='); eq != std::string_view::npos) flag = flag.substr(0, eq);
    // The value page.js put after a flag goes with its flag.
    const bool valueFollows = flag == arg && i + 1 < query.size() && !query[i + 1].starts_with("--");
    const bool play = std::find(std::begin(kPlayOptions), std::end(kPlayOptions), flag) != std::end(kPlayOptions);
    if (play || developerPage) {
      kept.push_back(arg);
      if (valueFollows) kept.push_back(query[++i]);
      continue;
    }
    refused.push_back("the page's address may not set " + Excerpt(flag) +
                      " (only play options such as seed, autoplay and autoplay-skill); ignored");
    // Skips the refused flag's value; otherwise "--script a.txt" would go on to report "a.txt" as
    // a second refusal.
    if (valueFollows) ++i;
  }
  return kept;
}

std::string Usage() {
  // Written by hand: defaults such as 540x960 and 0.5 repeat the initialisers in Options, and the
  // ranges repeat the checks in ApplyValue, so a change there has to be made here as well.
  return R"(usage: timbertoss [flags]

  --headless           no window and no sound; every frame is exactly 1/60 s
  --fixed-frames       every frame is exactly 1/60 s in a window too, so a
                       script's taps meet the same moments as headless
  --fullscreen         start with the window fullscreen (F11 toggles it)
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
                       0 / 0.5 / 1 (a smooth curve in between): reaction
                       300/150/0 ms; timing noise 140/70/0 ms; allows for
                       75/100/100 % of the animals' seen motion and leaves
                       room for an animal changing pace by 0/31/35 % of its
                       top speed; sees each animal 0.06/0.03/0 rad off and
                       its pace 12/6/0 % off; feels the cooldown 20/10/0 %
                       off (a tap lost to it is tapped again); asks less
                       room after waiting 2/2.5/3 s for a clear lane and
                       throws anyway after 5/5.75/6.5 s; taps on impulse
                       0.07/0.018/0 times a second of waiting; uses a held
                       power-up on a boss tree (or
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

Controls: a click (or a touch) throws, and presses the buttons;
  Space        throw
  Esc, P       pause, or resume from the pause screen
  Enter        press the screen's main button (PLAY, RESUME, PLAY NEXT ...)
  F11          fullscreen on or off
  Ctrl+Q       save and quit
Developer aids (with --dev): F1 the panel, P freezes time (Esc still
pauses), U lets it run, Space's release replays the trunk flash.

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
