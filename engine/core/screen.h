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

  // The game is a portrait one: a surface wider than 3:4 (a landscape
  // desktop window) gets a play field of that shape, centred, and calm
  // margins at its sides, rather than a stretched world and HUD.
  static constexpr float kWidestField = 0.75f;
  static int FieldWidth(int surfaceWidth, int surfaceHeight) {
    const int widest = static_cast<int>(static_cast<float>(surfaceHeight) * kWidestField + 0.5f);
    return surfaceWidth > widest && widest > 0 ? widest : surfaceWidth;
  }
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
