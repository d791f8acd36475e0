#pragma once
// The headless twin of the GLES2 device: keeps meshes as counts, remembers
// the last frame it was given and what it held, and lays text out with a
// fixed advance so headless layout is the same on every machine.

#include <unordered_map>

#include "engine/render/render_device.h"

namespace tt {

class NullRenderDevice final : public RenderDevice {
 public:
  static constexpr float kGlyphAdvance = 0.55f;  // ems per character

  NullRenderDevice() {
    last_.Reserve();
    glyphs_.reserve(256);
  }

  MeshId CreateMesh(const MeshData& mesh) override;
  void DestroyMesh(MeshId id) override;
  bool HasMesh(MeshId id) const override { return meshes_.count(id) != 0; }

  void Render(const FrameDesc& frame) override;
  bool ReadPixels(int& w, int& h, std::vector<uint8_t>& rgba) override { return false; }
  const FrameStats& LastFrame() const override { return stats_; }
  const GlyphMetrics& Metrics() const override { return metrics_; }

  // A copy of the last frame rendered, for tests that look at what was drawn.
  const FrameDesc& LastFrameDesc() const { return last_; }
  size_t MeshCount() const { return meshes_.size(); }
  // Triangles of a live mesh, 0 for an unknown id.
  size_t TriangleCount(MeshId id) const;

 private:
  std::unordered_map<MeshId, size_t> meshes_;  // id -> triangles
  MeshId nextId_ = 1;
  FixedGlyphMetrics metrics_{kGlyphAdvance};
  TextLayout layout_;
  std::vector<PlacedGlyph> glyphs_;
  FrameDesc last_;
  FrameStats stats_;
};

}  // namespace tt
