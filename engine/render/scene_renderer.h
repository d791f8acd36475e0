#pragma once
// Reads a scene into a frame description: the main camera's view and
// projection, the RenderSettings' sky, fog and ambient light, the first
// active Light, and every active, enabled MeshRenderer, ParticleSystem and
// TrailRenderer, with world matrices built down the transform chain.
//
// A frame is put together in two halves:
//   BuildFrame(scene, frame, w, h);   // clears `frame`, then the 3D scene
//   ...the UI renderer appends its commands to frame.ui...
//   device.Render(frame);
// Keep one FrameDesc alive across frames: once its lists have grown to a
// frame's size, building allocates nothing.
#include "engine/render/render_device.h"

namespace tt {

class Scene;

void BuildFrame(const Scene& scene, FrameDesc& out, int viewportW, int viewportH);

}  // namespace tt
