#pragma once
// How far below the device's pixel ratio to draw, so a slow GPU (or a
// software one) keeps its frame rate: a step down when frames run long, a
// step back up after a long stretch of frames on time. It never goes below
// its floor, which the page sets so text stays sharp (two device pixels a
// CSS pixel on a phone's dense screen). Fed the time between shown frames;
// allocates nothing.
#include <array>
#include <cstdint>

namespace tt {

class ResolutionScale {
 public:
  static constexpr int kWindow = 30;          // frames judged together
  static constexpr double kSlowMs = 18.5;     // a window's median above this runs long (under 54 fps)
  static constexpr double kOnTimeMs = 17.5;   // a window's median under this is on time (60 fps)
  static constexpr double kStep = 0.8;        // each step down keeps this much of each side
  static constexpr int kWindowsToRise = 20;   // on-time windows (10 s at 60 fps) before a step up

  // Lowest scale, 0 < floor <= 1 (1: never below the device's pixels).
  void SetFloor(double floor);
  // The time since the last shown frame. True when the scale changed.
  bool Frame(double milliseconds);
  double Scale() const { return scale_; }

 private:
  std::array<double, kWindow> window_{};
  int count_ = 0;
  int onTime_ = 0;
  int riseAfter_ = kWindowsToRise;  // grows when a step up ran long at once
  bool justRose_ = false;
  double scale_ = 1.0;
  double floor_ = 1.0;
};

}  // namespace tt
