/*
 * Judges frame times in windows of 30 by their median, so a few long frames alone do not change
 * the scale.
 */
#include "engine/render/resolution_scale.h"

#include <algorithm>

namespace tt {

void ResolutionScale::SetFloor(double floor) {
  floor_ = std::clamp(floor, 0.05, 1.0);
  scale_ = std::max(scale_, floor_);
}

bool ResolutionScale::Frame(double milliseconds) {
  window_[static_cast<size_t>(count_++)] = milliseconds;
  if (count_ < kWindow) return false;
  count_ = 0;
  std::array<double, kWindow> sorted = window_;
  std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
  const double median = sorted[kWindow / 2];
  const double before = scale_;
  if (median > kSlowMs) {
    // A step up that ran long at once waits twice as long next time.
    if (justRose_) riseAfter_ = std::min(riseAfter_ * 2, kWindowsToRise * 16);
    scale_ = std::max(floor_, scale_ * kStep);
    onTime_ = 0;
  } else if (median < kOnTimeMs && scale_ < 1.0 && ++onTime_ >= riseAfter_) {
    scale_ = std::min(1.0, scale_ / kStep);
    onTime_ = 0;
    justRose_ = true;
    return scale_ != before;
  }
  // Reached by windows that did not step up, so only the window right after a rise can lengthen
  // the wait.
  justRose_ = false;
  return scale_ != before;
}

}  // namespace tt
