#pragma once
// The program around the game: quitting, the pause notification the
// platform sends when the app goes to the background and back (a minimised
// window, a hidden tab, a phone switching apps), and the focus notification
// when the player only looks away (another window in front, a phone turned
// to landscape).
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

  // Focus lost or regained: the app still shows, but the player is not on it.
  using FocusListener = std::function<void(bool focused)>;
  static int AddFocusListener(FocusListener listener) {
    focusListeners_.emplace_back(nextToken_, std::move(listener));
    return nextToken_++;
  }
  static void RemoveFocusListener(int token) {
    std::erase_if(focusListeners_, [token](const auto& p) { return p.first == token; });
  }
  static void NotifyFocus(bool focused) {
    auto copy = focusListeners_;
    for (auto& [token, listener] : copy) listener(focused);
  }

  static void Reset() {
    quitRequested_ = false;
    listeners_.clear();
    focusListeners_.clear();
  }

 private:
  static inline bool quitRequested_ = false;
  static inline std::vector<std::pair<int, PauseListener>> listeners_;
  static inline std::vector<std::pair<int, FocusListener>> focusListeners_;
  static inline int nextToken_ = 1;
};

}  // namespace tt
