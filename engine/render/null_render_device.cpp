/*
 * Stands in for a drawing device by counting what a frame holds instead of drawing it. Meshes
 * shrink to an id and a triangle count, and Render rebuilds the statistics from nothing on each
 * call, looks every mesh draw up among the live ids, and keeps a copy of the frame for later
 * inspection.
 */
#include "engine/render/null_render_device.h"

namespace tt {

MeshId NullRenderDevice::CreateMesh(const MeshData& mesh) {
  // Rejected meshes use up no id, and every index must point at an existing vertex.
  if (mesh.indices.empty() || mesh.vertices.empty() || mesh.vertices.size() > kMaxMeshVertices) {
    return kNoMesh;
  }
  for (uint16_t index : mesh.indices) {
    if (index >= mesh.vertices.size()) return kNoMesh;
  }
  // Ids count up from 1 and erased ones are not handed out again, so a stale id is counted as
  // missing.
  const MeshId id = nextId_++;
  meshes_[id] = mesh.TriangleCount();
  return id;
}

void NullRenderDevice::DestroyMesh(MeshId id) { meshes_.erase(id); }

size_t NullRenderDevice::TriangleCount(MeshId id) const {
  const auto it = meshes_.find(id);
  return it == meshes_.end() ? 0 : it->second;
}

void NullRenderDevice::Render(const FrameDesc& frame) {
  // Taken before the reset below, which would otherwise zero the running frame count.
  const uint64_t frameNumber = stats_.frame + 1;
  stats_ = FrameStats{};
  stats_.frame = frameNumber;
  stats_.viewportWidth = frame.viewportWidth;
  stats_.viewportHeight = frame.viewportHeight;
  for (const MeshDraw& draw : frame.meshes) {
    if (!HasMesh(draw.mesh)) {
      ++stats_.missingMeshes;
      continue;
    }
    ++stats_.meshDraws;
    ++(draw.material.IsTransparent() ? stats_.transparentDraws : stats_.opaqueDraws);
  }
  stats_.particles = static_cast<int>(frame.particles.size());
  stats_.trails = static_cast<int>(frame.trails.size());
  for (const TrailStrip& trail : frame.trails) stats_.trailPoints += static_cast<int>(trail.pointCount);
  stats_.uiCommands = static_cast<int>(frame.ui.size());
  for (const UiCommand& command : frame.ui) {
    if (std::holds_alternative<UiSprite>(command)) ++stats_.uiSprites;
    if (std::holds_alternative<UiMesh>(command)) ++stats_.uiMeshes;
    if (const auto* text = std::get_if<UiText>(&command)) {
      ++stats_.uiTexts;
      // Laid out as the real device would, so glyph counts mean the same here.
      TextBlock block{frame.TextOf(*text), text->pixelSize, text->rect,  text->align,
                      text->verticalAlign, text->wrap,      text->color, frame.SpansOf(*text)};
      layout_.Layout(metrics_, block, glyphs_);
      stats_.glyphs += static_cast<int>(glyphs_.size());
    }
  }
  last_ = frame;
}

}  // namespace tt
