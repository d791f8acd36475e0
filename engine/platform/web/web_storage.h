#pragma once
// The browser's persistent storage for the data folder. The page mounts
// IndexedDB (emscripten's IDBFS) at kDataDir and loads it before the game
// starts; files written there live in memory until Sync copies them back.
// Sync is asynchronous: a second request while one runs is queued, so the
// last write always reaches the storage.
namespace tt {

class WebStorage {
 public:
  static constexpr const char* kDataDir = "/data";

  static void Sync();
  // True while a copy to the storage is under way or queued (for tests).
  static bool Syncing();
};

}  // namespace tt
