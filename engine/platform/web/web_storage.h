#pragma once
// The browser's persistent storage for the data folder, and the one running
// game per origin.
//
// The page mounts IndexedDB (emscripten's IDBFS) at kDataDir; files written
// there live in memory until Sync copies the ones that changed back, in one
// transaction. Sync is asynchronous: a second request while one runs is
// queued, so the last write always reaches the storage.
//
// Two tabs of one address share that storage. Each once kept its own copy
// and wrote it whole, so the tab that wrote last (even one merely hidden)
// replaced the other's progress. So:
// - one tab at a time runs the game: Claim takes the origin's lock (the Web
//   Locks API) before the saves are read; a second tab shows a panel saying
//   the game is open elsewhere, with a button that takes it over (the first
//   tab saves, stops and says where the game went, then the second reads
//   the saves and starts);
// - every write carries a generation (a number that grows with each tab
//   that takes the game, and a count within it), checked in the same
//   transaction: an older generation never replaces a newer one, and a tab
//   that finds itself overtaken stops.
#include <functional>

namespace tt {

class WebStorage {
 public:
  static constexpr const char* kDataDir = "/data";

  // Calls `start` once this tab holds the game and has read the saves, at
  // once when no other tab has it, else after the player takes it over.
  // `stop` is called when another tab takes the game (or has written a newer
  // generation): it must end the run; what it saved is then written, the
  // game handed over, and the page says where it went.
  static void Claim(std::function<void()> start, std::function<void()> stop);

  static void Sync();
  // True while a copy to the storage is under way or queued (for tests).
  static bool Syncing();
};

}  // namespace tt
