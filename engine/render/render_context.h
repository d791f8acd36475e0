#pragma once
// The render device the scene's meshes upload to. The composition root sets
// it once the window (or the headless twin) exists. Each change bumps a
// generation so that anything cached on the old device is uploaded again to
// the new one rather than used by a stale id.
#include <cstdint>

#include "engine/render/render_device.h"

namespace tt {

class RenderContext {
 public:
  static RenderDevice* Device() { return device_; }
  static void SetDevice(RenderDevice* device) {
    device_ = device;
    ++generation_;
  }
  // Never 0, so a cache that starts at 0 is stale until its first upload.
  static uint32_t Generation() { return generation_; }

 private:
  static inline RenderDevice* device_ = nullptr;
  static inline uint32_t generation_ = 1;
};

}  // namespace tt
