// Particles and trails: camera-facing quads built on the CPU into one
// stream buffer, drawn in at most two batches (alpha, then additive).
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/math/mathf.h"
#include "engine/platform/desktop/gl_program.h"
#include "engine/platform/desktop/gl_render_device.h"

namespace tt {

void GlRenderDevice::AddParticle(const ParticleQuad& q) {
  const float a = q.rotation * Mathf::Deg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  // Turns the camera's own axes by the particle's angle, so the quad spins yet keeps facing the
  // camera: at 90 degrees, right points along the camera's up. The halved size matches corner
  // factors of -1 and 1.
  const Vec3 right = (cameraRight_ * c + cameraUp_ * s) * (q.size.x * 0.5f);
  const Vec3 up = (cameraUp_ * c - cameraRight_ * s) * (q.size.y * 0.5f);
  const uint8_t r = ToUnorm8(q.color.r), g = ToUnorm8(q.color.g), b = ToUnorm8(q.color.b), al = ToUnorm8(q.color.a);
  const auto shape = static_cast<float>(q.shape);
  static constexpr float kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& k : kCorner) {
    const Vec3 p = q.position + right * k[0] + up * k[1];
    // The corner factors are stored with the shape, giving the shader coordinates from -1 to 1
    // across the quad. Corners run round the quad in the same order as in AddTrail, because both
    // share one index buffer.
    fxVertices_.push_back(FxVertex{p.x, p.y, p.z, r, g, b, al, shape, k[0], k[1], 0});
  }
}

void GlRenderDevice::AddTrail(const FrameDesc& f, const TrailStrip& strip) {
  // A ribbon needs two points to have a length, and a strip that reaches past the frame's point
  // array is dropped whole.
  if (strip.pointCount < 2 || strip.firstPoint + strip.pointCount > f.trailPoints.size()) return;
  const TrailPoint* points = f.trailPoints.data() + strip.firstPoint;
  const int count = static_cast<int>(strip.pointCount);
  // Each point's sideways direction lies across both the ribbon and the view ray.
  auto side = [&](int i) {
    // Takes the direction from the neighbours on both sides, so the ribbon bends evenly at a
    // joint; at the ends the point itself stands in for the missing neighbour.
    const Vec3 along = points[std::min(i + 1, count - 1)].position - points[std::max(i - 1, 0)].position;
    Vec3 across = Vec3::Cross(along, points[i].position - cameraPos_).Normalized();
    // The cross product vanishes when the ribbon runs straight along the view ray or the
    // neighbours coincide.
    if (across == Vec3::Zero()) across = cameraRight_;
    return across * (points[i].width * 0.5f);
  };
  Vec3 previousSide = side(0);
  const float shape = 3.0f;
  for (int i = 0; i + 1 < count; ++i) {
    const Vec3 nextSide = side(i + 1);
    const TrailPoint& a = points[i];
    const TrailPoint& b = points[i + 1];
    const Vec3 corners[4] = {a.position - previousSide, b.position - nextSide, b.position + nextSide,
                             a.position + previousSide};
    const Color colors[4] = {a.color, b.color, b.color, a.color};
    static constexpr float kAcross[4] = {-1, -1, 1, 1};
    for (int k = 0; k < 4; ++k) {
      const Color c = colors[k];
      fxVertices_.push_back(FxVertex{corners[k].x, corners[k].y, corners[k].z, ToUnorm8(c.r), ToUnorm8(c.g),
                                     ToUnorm8(c.b), ToUnorm8(c.a), shape, 0, kAcross[k], 0});
    }
    // Reusing the side makes adjoining quads share the same two corners, which leaves no crack
    // between them.
    previousSide = nextSide;
  }
}

void GlRenderDevice::DrawEffects(const FrameDesc& f) {
  // Counted before the early return, so a frame without effects reports zero.
  stats_.particles = static_cast<int>(f.particles.size());
  stats_.trails = static_cast<int>(f.trails.size());
  for (const TrailStrip& t : f.trails) stats_.trailPoints += static_cast<int>(t.pointCount);
  if (f.particles.empty() && f.trails.empty()) return;

  // Alpha-blended quads first (particles farthest first), additive ones after:
  // additive light does not care about order.
  fxVertices_.clear();
  size_t alphaVertices = 0;
  for (BlendMode mode : {BlendMode::Alpha, BlendMode::Additive}) {
    // Within each blend mode trails go in ahead of the particles and are not sorted, so alpha
    // particles are painted over alpha trails.
    for (const TrailStrip& t : f.trails) {
      if (t.blend == mode) AddTrail(f, t);
    }
    order_.clear();
    for (uint32_t i = 0; i < f.particles.size(); ++i) {
      if (f.particles[i].blend == mode) order_.push_back(i);
    }
    if (mode == BlendMode::Alpha) {
      // Indexed by particle number, not by place in order_, so it is sized for every particle
      // although only the alpha ones are filled in.
      depth_.resize(f.particles.size());
      for (uint32_t i : order_) depth_[i] = Vec3::Dot(f.particles[i].position - cameraPos_, cameraForward_);
      // Equal depths fall back to the index, as std::sort may otherwise swap them from frame to
      // frame and make them flicker.
      std::sort(order_.begin(), order_.end(),
                [&](uint32_t a, uint32_t b) { return depth_[a] != depth_[b] ? depth_[a] > depth_[b] : a < b; });
    }
    for (uint32_t i : order_) AddParticle(f.particles[i]);
    if (mode == BlendMode::Alpha) alphaVertices = fxVertices_.size();
  }

  UseProgram(fx_);
  glUniformMatrix4fv(fx_.viewProj, 1, GL_FALSE, viewProj_.m);
  ApplyState(DrawState{.depthTest = true, .blend = true});
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
  SetAttributes(AttributeBit(kPosition) | AttributeBit(kColor) | AttributeBit(kShape));
  // Vertex ranges of the two batches: 10 alpha quads and 5 additive ones give 0 to 40 and 40 to
  // 60.
  const size_t ranges[2][2] = {{0, alphaVertices}, {alphaVertices, fxVertices_.size()}};
  for (int r = 0; r < 2; ++r) {
    if (ranges[r][1] == ranges[r][0]) continue;
    r == 0 ? glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA) : glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // Steps by whole quads of four vertices. Each chunk is uploaded to the start of the buffer, so
    // the same indices serve all of them.
    for (size_t start = ranges[r][0]; start < ranges[r][1]; start += kMaxQuadsPerDraw * 4) {
      const size_t count = std::min<size_t>(ranges[r][1] - start, kMaxQuadsPerDraw * 4);
      glBufferData(GL_ARRAY_BUFFER, count * sizeof(FxVertex), fxVertices_.data() + start, GL_STREAM_DRAW);
      glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(FxVertex),
                            reinterpret_cast<const void*>(offsetof(FxVertex, x)));
      glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(FxVertex),
                            reinterpret_cast<const void*>(offsetof(FxVertex, r)));
      glVertexAttribPointer(kShape, 4, GL_FLOAT, GL_FALSE, sizeof(FxVertex),
                            reinterpret_cast<const void*>(offsetof(FxVertex, shape)));
      DrawQuads(static_cast<int>(count / 4));
    }
  }
  // Leaves depth writes on for what follows; glClear affects the depth buffer only while they are
  // enabled.
  ApplyState(DrawState{.depthWrite = true});
}

}  // namespace tt
