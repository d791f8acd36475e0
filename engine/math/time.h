#pragma once
// Frame time as the game sees it. The platform calls Advance once a frame
// with the real seconds that passed (exactly 1/60 headless).
#include <cstdint>

namespace tt {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kHeadlessFrame = 1.0f / 60.0f;

  static float DeltaTime() { return delta_; }
  static float UnscaledDeltaTime() { return unscaledDelta_; }
  static float FixedDeltaTime() { return kFixedDeltaTime; }
  // Scaled game time since start.
  static double GameTime() { return gameTime_; }
  static double UnscaledTime() { return unscaledTime_; }
  static double RealtimeSinceStartup() { return unscaledTime_; }
  static float TimeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // A hit-stop: scaled time stands still for the next `realSeconds` of real
  // time, whatever the time scale is; a longer hold already running wins.
  static void Hold(float realSeconds) { holdLeft_ = realSeconds > holdLeft_ ? realSeconds : holdLeft_; }
  static float HoldLeft() { return holdLeft_; }
  static long FrameCount() { return frame_; }

  static void Advance(float unscaledSeconds) {
    ++frame_;
    unscaledDelta_ = unscaledSeconds;
    const float held = holdLeft_ < unscaledSeconds ? holdLeft_ : unscaledSeconds;
    holdLeft_ -= held;
    if (holdLeft_ < 1e-4f) holdLeft_ = 0;  // no sliver of a frame held on
    delta_ = (unscaledSeconds - held) * timeScale_;
    unscaledTime_ += unscaledSeconds;
    gameTime_ += delta_;
  }
  static void Reset() {
    delta_ = unscaledDelta_ = 0;
    gameTime_ = unscaledTime_ = 0;
    timeScale_ = 1;
    holdLeft_ = 0;
    frame_ = 0;
  }

 private:
  static inline float delta_ = 0;
  static inline float unscaledDelta_ = 0;
  static inline double gameTime_ = 0;
  static inline double unscaledTime_ = 0;
  static inline float timeScale_ = 1;
  static inline float holdLeft_ = 0;
  static inline long frame_ = 0;
};

}  // namespace tt
