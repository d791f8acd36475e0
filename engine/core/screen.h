#pragma once
// The screen in pixels and the device's safe area (the whole screen on
// desktop). Set by the platform; read by layout code.
#include "engine/math/rect.h"

namespace tt {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static Rect safeArea() { return safeArea_.width > 0 ? safeArea_ : Rect{0, 0, float(width_), float(height_)}; }
  static void Set(int w, int h) {
    width_ = w;
    height_ = h;
  }
  static void SetSafeArea(Rect r) { safeArea_ = r; }

  // A window wider than tall (a desktop window) is played across its whole
  // width: the field is framed for it and the HUD laid out for it.
  static bool Landscape() { return width_ > height_; }
  // The portrait shape the game starts in before a platform reports one.
  static void Reset() {
    Set(kDefaultWidth, kDefaultHeight);
    safeArea_ = {};
  }

 private:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;
  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
  static inline Rect safeArea_{};
};

}  // namespace tt
