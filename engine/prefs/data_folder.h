// One game per data folder. Two games writing one prefs.json race each other
// and can leave a save that the next start cannot read, so the first game
// holds an advisory lock (flock on dataDir/game.lock) for as long as it runs;
// the kernel lets it go when the process ends, however it ends.
#pragma once

#include <filesystem>
#include <string>

namespace tt {

class DataFolder {
 public:
  static constexpr const char* kLockFileName = "game.lock";

  // Makes the folder when missing, checks that it is a folder the game can
  // write in, and takes its lock. False with a one-line reason when it is
  // not a folder, cannot be written, or another game holds it. Claiming the
  // folder already held is a no-op; claiming another one releases the first.
  static bool Claim(const std::filesystem::path& dir, std::string& why);
  static void Release();

  // Whether this process holds the lock of `dir` (the same path as claimed).
  static bool Holds(const std::filesystem::path& dir);
};

}  // namespace tt
