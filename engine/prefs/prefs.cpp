#include "engine/prefs/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "engine/base/outside_input.h"
#include "engine/log/log.h"
#include "engine/math/decimal.h"
#include "engine/prefs/data_folder.h"

namespace tt {
namespace {

constexpr int kFileVersion = 1;

// The steps from each older layout to the next, oldest first: a save of
// version v is read through steps v-1 .. kFileVersion-2, then written back
// as the current version. Version 1 is the first layout, so there are none
// yet; the next change to the layout adds its step here.
using UpgradeStep = void (*)(nlohmann::json& doc);
constexpr std::array<UpgradeStep, kFileVersion - 1> kUpgrades{};

// Lets find() take a string_view, so a read of an existing key allocates nothing.
struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

template <class V>
using KeyMap = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;

struct PrefsState {
  KeyMap<int> ints;
  KeyMap<float> floats;
  KeyMap<std::string> strings;
  std::filesystem::path file;  // empty: memory only
  bool dirty = false;
  float dirtySeconds = 0.0f;
  bool lastWriteFailed = false;
  std::filesystem::path keptAside;  // a save of a newer or unknown version, set aside at Open
  int saveInTicks = 0;  // 0: no write asked for (SaveAfterTicks)
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

int writes = 0;  // outlives each store: Close resets the state

struct IntRange {
  int min, max;
};

KeyMap<IntRange>& Ranges() {
  static KeyMap<IntRange> ranges;
  return ranges;
}

// The value as its range allows, with one line when it moves.
int Bounded(std::string_view key, int value) {
  const auto& ranges = Ranges();
  auto it = ranges.find(key);
  if (it == ranges.end() || (value >= it->second.min && value <= it->second.max)) return value;
  const int bounded = std::clamp(value, it->second.min, it->second.max);
  Log::Info(Log::FormatText("prefs: {} is {}, outside {}..{}; taken as {}", Excerpt(key), value, it->second.min,
                            it->second.max, bounded));
  return bounded;
}

void MarkDirty(PrefsState& s) {
  // The interval runs from the first unsaved change, so a key that changes
  // every frame still reaches the disk once a second.
  if (!s.dirty) s.dirtySeconds = 0.0f;
  s.dirty = true;
}

template <class V, class In>
void Put(PrefsState& s, KeyMap<V>& map, std::string_view key, const In& value) {
  auto it = map.find(key);
  if (it == map.end()) {
    map.emplace(std::string(key), V(value));
  } else if (it->second == value) {
    return;
  } else {
    it->second = V(value);
  }
  MarkDirty(s);
}

// ---- reading the file --------------------------------------------------

std::string Quote(std::string_view text) { return Excerpt(text); }

// What is wrong with the document, or nothing when it loaded into `s`.
// `otherVersion` says the problem is a version this game cannot read (a
// newer game's, or none it knows), not a broken file.
std::optional<std::string> Load(nlohmann::json& doc, PrefsState& s, bool& otherVersion) {
  if (!doc.is_object()) return "the top level is not an object";
  auto version = doc.find("version");
  if (version == doc.end()) return "\"version\" is missing";
  const bool known = version->is_number_integer() && version->get<int64_t>() >= 1 &&
                     version->get<int64_t>() <= kFileVersion;
  if (!known) {
    otherVersion = true;
    return "\"version\" is " + Quote(version->dump()) + ", and this game reads versions 1 to " +
           std::to_string(kFileVersion);
  }
  for (int from = int(version->get<int64_t>()); from < kFileVersion; ++from) kUpgrades[size_t(from - 1)](doc);

  auto section = [&](const char* name) -> const nlohmann::json* {
    auto it = doc.find(name);
    return it == doc.end() ? nullptr : &*it;
  };
  for (const char* name : {"ints", "floats", "strings"}) {
    const nlohmann::json* map = section(name);
    if (map && !map->is_object()) return std::string("\"") + name + "\" is not an object";
  }

  // Keys and values are quoted back cut short: a broken save may hold megabytes.
  auto bad = [](const char* map, const std::string& key, const nlohmann::json& value, const char* why) {
    return std::string(map) + "/" + Quote(key) + " is " + Quote(value.dump()) + ", " + why;
  };
  if (const nlohmann::json* ints = section("ints")) {
    for (const auto& [key, value] : ints->items()) {
      const bool whole = value.is_number_integer();
      if (!whole) return bad("ints", key, value, "not a whole number");
      // Unsigned JSON numbers above INT64_MAX do not fit get<int64_t>.
      if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max()))
        return bad("ints", key, value, "outside 32-bit range");
      const int64_t v = value.get<int64_t>();
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return bad("ints", key, value, "outside 32-bit range");
      s.ints.emplace(key, int(v));
    }
  }
  if (const nlohmann::json* floats = section("floats")) {
    for (const auto& [key, value] : floats->items()) {
      if (!value.is_number()) return bad("floats", key, value, "not a number");
      const double v = value.get<double>();
      if (!FitsFloat(v)) return bad("floats", key, value, "outside float range");
      s.floats.emplace(key, float(v));
    }
  }
  if (const nlohmann::json* strings = section("strings")) {
    for (const auto& [key, value] : strings->items()) {
      if (!value.is_string()) return bad("strings", key, value, "not a string");
      s.strings.emplace(key, value.get<std::string>());
    }
  }
  return std::nullopt;
}

std::filesystem::path AsideName(const std::filesystem::path& file, const std::string& kind) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path aside = file;
  aside += kind + stamp;
  // Two broken files within a second must not overwrite the first one kept.
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
    aside = file;
    aside += kind + stamp + "-" + std::to_string(n);
  }
  return aside;
}

// The name it was kept under, or empty when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, const std::string& what, const std::string& kind) {
  const std::filesystem::path aside = AsideName(file, kind);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    Log::Error("prefs: " + file.string() + " cannot be used (" + what + "); could not move it to " + aside.string() +
               " (" + ec.message() + "); starting with empty preferences");
    return {};
  }
  Log::Error("prefs: " + file.string() + (kind == ".newer-" ? " is another version's" : " is broken") + " (" + what +
             "); moved it to " + aside.string() + " and starting with empty preferences");
  return aside;
}

// A save that exists but cannot be read (no permission, a directory, a FIFO,
// a device) is left exactly where it is and Open answers false, so the game
// refuses to start. Moving it aside would keep its bytes too, but the game
// would then start a fresh save in its place, and a player who repairs the
// permissions would find the fresh one loaded and the real one buried beside
// it. Only a save that reads but is broken, and so can never load, is moved
// aside for a fresh start.
bool ReadFile(PrefsState& s) {
  const InputFile in = ReadInputFile(s.file, kMaxInputFileBytes);
  switch (in.status) {
    case InputFile::Status::Missing: return true;  // first run
    case InputFile::Status::Unreadable:
    case InputFile::Status::NotRegular:
      Log::Error("prefs: cannot read " + s.file.string() + " (" + in.why +
                 "); leaving it untouched and not starting, so that no progress is written over");
      s.file.clear();  // memory only: nothing can overwrite it
      return false;
    case InputFile::Status::TooBig: MoveAside(s.file, "it is " + in.why, ".corrupt-"); return true;
    case InputFile::Status::Read: break;
  }

  std::string what;
  bool otherVersion = false;
  if (auto where = FindTooDeepJson(in.text, kMaxJsonDepth)) {
    what = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at " + *where;
  } else {
    try {
      nlohmann::json doc = nlohmann::json::parse(in.text);
      if (auto problem = Load(doc, s, otherVersion)) {
        what = *problem;
      } else {
        // Read whole and well formed, but it may still ask for more than
        // the game can give: those values are brought into range and the
        // file is written so at the next save.
        for (auto& [key, value] : s.ints)
          if (const int bounded = Bounded(key, value); bounded != value) {
            value = bounded;
            MarkDirty(s);
          }
      }
    } catch (const nlohmann::json::exception& e) {
      what = Excerpt(e.what(), 200);
    }
  }
  if (what.empty()) return true;

  s.ints.clear();
  s.floats.clear();
  s.strings.clear();
  if (otherVersion) {
    // Not broken: another game's save. Kept whole under its own name, and
    // the player is told (TakeKeptAside) before a new one starts.
    s.keptAside = MoveAside(s.file, what, ".newer-");
  } else {
    MoveAside(s.file, what, ".corrupt-");
  }
  return true;
}

// Temporary files of a game that was killed between creating and renaming
// one. Only the holder of the folder's lock may remove them: another game's
// may still be in use.
void RemoveLeftoverTemporaries(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + ".tmp-";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec))
    if (entry.path().filename().string().starts_with(prefix)) std::filesystem::remove(entry.path(), ec);
}

// ---- writing the file --------------------------------------------------

std::string Serialise(const PrefsState& s) {
  nlohmann::json doc = {{"version", kFileVersion},
                        {"ints", nlohmann::json::object()},
                        {"floats", nlohmann::json::object()},
                        {"strings", nlohmann::json::object()}};
  for (const auto& [key, value] : s.ints) doc["ints"][key] = value;
  for (const auto& [key, value] : s.floats) doc["floats"][key] = ShortestDouble(value);
  for (const auto& [key, value] : s.strings) doc["strings"][key] = value;
  // Text that is not UTF-8 (typed, or passed by a script) would make the
  // writer throw at every save from then on; its bad bytes become U+FFFD.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Write beside, flush to the disk, then rename over: a crash at any point
// leaves either the old file or the new one, never a half-written one. The
// temporary is this process's own (mkstemp), so two writers never share one.
std::optional<std::string> WriteAtomically(const std::filesystem::path& file, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string tmp = file.string() + ".tmp-XXXXXX";
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return "cannot create a temporary file beside " + file.string() + ": " + std::strerror(errno);
  auto fail = [&](const std::string& step, int error, bool open) {
    if (open) ::close(fd);
    ::unlink(tmp.c_str());
    return "cannot " + step + " " + tmp + ": " + std::strerror(error) + "; " + file.string() + " is unchanged";
  };
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail("write", n < 0 ? errno : ENOSPC, true);
    written += size_t(n);
  }
  if (::fsync(fd) != 0) return fail("flush", errno, true);
  if (::close(fd) != 0) return fail("close", errno, false);
  if (::rename(tmp.c_str(), file.c_str()) != 0) return fail("rename", errno, false);

  // The rename itself lives in the folder; sync it too so it survives power
  // loss. The new save is already in place, so a failure here loses nothing.
  const int dir =
      ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return std::nullopt;
}

}  // namespace

bool Prefs::Open(const std::filesystem::path& dataDir) {
  Close();
  PrefsState& s = State();
  s.file = dataDir / "prefs.json";
  if (DataFolder::Holds(dataDir)) RemoveLeftoverTemporaries(s.file);
  return ReadFile(s);
}

bool Prefs::Close() {
  PrefsState& s = State();
  const bool saved = (!s.dirty && s.saveInTicks == 0) || Save();
  s = PrefsState{};
  return saved;
}

int Prefs::GetInt(std::string_view key, int def) {
  const auto& map = State().ints;
  auto it = map.find(key);
  return it == map.end() ? def : it->second;
}

float Prefs::GetFloat(std::string_view key, float def) {
  const auto& map = State().floats;
  auto it = map.find(key);
  return it == map.end() ? def : it->second;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
  const auto& map = State().strings;
  auto it = map.find(key);
  return it == map.end() ? std::string(def) : it->second;
}

void Prefs::SetInt(std::string_view key, int value) {
  PrefsState& s = State();
  Put(s, s.ints, key, Bounded(key, value));
}

void Prefs::DeclareIntRange(std::string_view key, int min, int max) {
  Ranges().insert_or_assign(std::string(key), IntRange{min, std::max(min, max)});
  PrefsState& s = State();
  if (auto it = s.ints.find(key); it != s.ints.end()) Put(s, s.ints, key, Bounded(key, it->second));
}

void Prefs::ClearIntRanges() { Ranges().clear(); }

void Prefs::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Error(Log::FormatText("prefs: refused {} for float key '{}'", value, key));
    return;
  }
  PrefsState& s = State();
  Put(s, s.floats, key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  PrefsState& s = State();
  Put(s, s.strings, key, value);
}

bool Prefs::HasKey(std::string_view key) {
  const PrefsState& s = State();
  return s.ints.find(key) != s.ints.end() || s.floats.find(key) != s.floats.end() ||
         s.strings.find(key) != s.strings.end();
}

void Prefs::DeleteKey(std::string_view key) {
  PrefsState& s = State();
  bool removed = false;
  if (auto it = s.ints.find(key); it != s.ints.end()) s.ints.erase(it), removed = true;
  if (auto it = s.floats.find(key); it != s.floats.end()) s.floats.erase(it), removed = true;
  if (auto it = s.strings.find(key); it != s.strings.end()) s.strings.erase(it), removed = true;
  if (removed) MarkDirty(s);
}

void Prefs::DeleteAll() {
  PrefsState& s = State();
  if (s.ints.empty() && s.floats.empty() && s.strings.empty()) return;
  s.ints.clear();
  s.floats.clear();
  s.strings.clear();
  MarkDirty(s);
}

std::string Prefs::Dump() { return Serialise(State()); }

bool Prefs::Save() {
  PrefsState& s = State();
  // A store that was never written still gets its file, so a fresh data
  // folder always shows the saved state.
  std::error_code ec;
  if (!s.dirty && (s.file.empty() || std::filesystem::exists(s.file, ec))) return true;
  if (s.file.empty()) {
    s.dirty = false;
    return true;
  }
  if (auto problem = WriteAtomically(s.file, Serialise(s))) {
    // Tick retries every interval; one line per failing streak is enough.
    if (!s.lastWriteFailed) Log::Error("prefs: " + *problem);
    s.lastWriteFailed = true;
    s.dirtySeconds = 0.0f;
    return false;
  }
  s.lastWriteFailed = false;
  s.dirty = false;
  ++writes;
  return true;
}

void Prefs::SaveAfterTicks(int ticks) { State().saveInTicks = ticks > 0 ? ticks : 1; }

void Prefs::Tick(float unscaledDeltaSeconds) {
  PrefsState& s = State();
  if (s.saveInTicks > 0 && --s.saveInTicks == 0) {
    Save();
    return;
  }
  if (!s.dirty) return;
  s.dirtySeconds += unscaledDeltaSeconds;
  if (s.dirtySeconds >= kFlushIntervalSeconds) Save();
}

bool Prefs::IsDirty() { return State().dirty; }

std::string Prefs::TakeKeptAside() {
  std::string kept = State().keptAside.string();
  State().keptAside.clear();
  return kept;
}

int Prefs::WriteCount() { return writes; }

std::filesystem::path Prefs::FilePath() { return State().file; }

}  // namespace tt
