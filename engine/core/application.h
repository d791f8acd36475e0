#pragma once
// The program around the game: quitting, and the pause notification the
// platform sends when the app goes to the background and back.
#include <functional>
#include <utility>
#include <vector>

namespace tt {

class Application {
 public:
  static void Quit() { quitRequested_ = true; }
  static bool QuitRequested() { return quitRequested_; }

  using PauseListener = std::function<void(bool paused)>;
  static int AddPauseListener(PauseListener listener) {
    listeners_.emplace_back(nextToken_, std::move(listener));
    return nextToken_++;
  }
  static void RemovePauseListener(int token) {
    std::erase_if(listeners_, [token](const auto& p) { return p.first == token; });
  }
  static void NotifyPause(bool paused) {
    auto copy = listeners_;
    for (auto& [token, listener] : copy) listener(paused);
  }

  static void Reset() {
    quitRequested_ = false;
    listeners_.clear();
  }

 private:
  static inline bool quitRequested_ = false;
  static inline std::vector<std::pair<int, PauseListener>> listeners_;
  static inline int nextToken_ = 1;
};

}  // namespace tt
