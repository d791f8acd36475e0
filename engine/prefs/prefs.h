// The preferences store: ints, floats and texts by key, saved as
// dataDir/prefs.json. Without Open() it lives in memory only (tests).
//
// The three kinds are separate maps, as in the file, so an int and a float
// may share a name. Reads never mark the store dirty: a default returned by a
// Get is not written back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tt {

class Prefs {
 public:
  static constexpr float kFlushIntervalSeconds = 1.0f;

  // Loads dataDir/prefs.json. A missing file is a fresh start; a save of an
  // older layout is read and upgraded (written back as the current version
  // at the next save); one of a newer or unknown version is moved aside to
  // prefs.json.newer-YYYYMMDD-HHMMSS (see TakeKeptAside); a broken one (not
  // JSON, too deep, too big, bad values) is moved aside to
  // prefs.json.corrupt-YYYYMMDD-HHMMSS. Either way the store starts empty,
  // with one error line in the log. A file that exists but cannot be read (no
  // permission, not a regular file) answers false with one error line: it
  // is left untouched and the store stays in memory only, so nothing can
  // overwrite it; the game must not start on it.
  static bool Open(const std::filesystem::path& dataDir);
  // Flushes if dirty, then forgets the file and every key. False when that
  // last write failed: what changed since the last good write is lost.
  static bool Close();

  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static std::string GetString(std::string_view key, std::string_view def = "");

  static void SetInt(std::string_view key, int value);
  // Non-finite values have no JSON form; they are refused with an error line.
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  // Bounds on what a save may ask (a hand-edited or broken prefs.json, an
  // older game's): an int key with a range is brought into it when the file
  // is read, when the range is declared and whenever it is set, with one log
  // line each time a value moves. Ranges outlive Close (they are the game's
  // rules, not the save's); ClearIntRanges is for tests.
  static void DeclareIntRange(std::string_view key, int min, int max);
  static void ClearIntRanges();

  static bool HasKey(std::string_view key);  // in any of the three maps
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the file now if anything changed. False when the write failed
  // (the error is logged, the old file is kept and the store stays dirty).
  static bool Save();
  // Real (unscaled) time: the file is written once the store has been dirty
  // for kFlushIntervalSeconds.
  static void Tick(float unscaledDeltaSeconds);
  // Saves at the `ticks`-th Tick from now (at least the next), or at Close
  // if that comes first. A later call replaces the count.
  static void SaveAfterTicks(int ticks);

  // The store as the file would hold it now (for automation dumps).
  static std::string Dump();

  static bool IsDirty();
  // Where Open kept a save of a newer or unknown version (moved aside as
  // prefs.json.newer-YYYYMMDD-HHMMSS), once, so the game can tell the
  // player; empty when none was.
  static std::string TakeKeptAside();
  // Files written since the process started, failed writes not counted.
  static int WriteCount();
  static std::filesystem::path FilePath();  // empty when in memory only
};

}  // namespace tt
