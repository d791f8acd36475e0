#pragma once
// Pointer, touches and keys as the game reads them. Backends (the window,
// automation scripts) feed events; the frame loop clears the per-frame edges.
// Positions are in screen pixels from the bottom left.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace tt {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Primary pointer (left mouse button or first finger).
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 MousePosition();

  static int TouchCount();
  static Touch GetTouch(int index);

  // Key names: "P", "U", "Space", "Escape", "A".."Z", "0".."9", "F1".."F12".
  static bool GetKeyDown(std::string_view key);
  static bool GetKey(std::string_view key);
  static bool GetKeyUp(std::string_view key);

  // Feeding, from backends.
  static void FeedPointer(Vec2 pixels, bool down);
  static void FeedPointerMove(Vec2 pixels);
  static void FeedTouch(int fingerId, Vec2 pixels, TouchPhase phase);
  static void FeedKey(std::string_view key, bool down);

  // Clears the edges of the frame that just ran; events fed after it count
  // for the next frame.
  static void EndFrame();
  static void Reset();

 private:
  struct KeyState {
    std::string name;
    bool held = false, down = false, up = false;
  };
  static KeyState* Key(std::string_view name, bool create);

  static inline Vec2 pointer_{};
  static inline bool held_ = false, down_ = false, up_ = false;
  static inline std::vector<Touch> touches_;
  static inline std::vector<KeyState> keys_;
};

}  // namespace tt
