/*
 * Holds the by-name access to material floats and the upkeep of a frame's lists. Trails and texts
 * are stored as offset and count into shared arrays, so those records mean something only together
 * with their own frame and until Clear.
 */
#include "engine/render/render_device.h"

namespace tt {

bool MaterialParams::SetFloat(std::string_view name, float value) {
  if (name == kAmbientPower)
    ambientPower = value;
  else if (name == kFade)
    fade = value;
  else
    return false;
  return true;
}

// An empty result marks an unknown name, which keeps it distinct from a stored 0.
std::optional<float> MaterialParams::GetFloat(std::string_view name) const {
  if (name == kAmbientPower) return ambientPower;
  if (name == kFade) return fade;
  return std::nullopt;
}

void FrameDesc::Clear() {
  meshes.clear();
  particles.clear();
  trailPoints.clear();
  trails.clear();
  ui.clear();
  textChars.clear();
  textSpans.clear();
}

void FrameDesc::Reserve() {
  meshes.reserve(512);
  particles.reserve(2048);
  trailPoints.reserve(1024);
  trails.reserve(64);
  ui.reserve(512);
  textChars.reserve(4096);
  textSpans.reserve(512);
}

void FrameDesc::AddTrail(std::span<const TrailPoint> points, BlendMode blend) {
  if (points.size() < 2) return;  // a ribbon needs a segment
  // The offset must be read before the insert: with 5 points stored, a trail of 3 becomes first
  // point 5, count 3.
  trails.push_back(TrailStrip{static_cast<uint32_t>(trailPoints.size()), static_cast<uint32_t>(points.size()), blend});
  trailPoints.insert(trailPoints.end(), points.begin(), points.end());
}

void FrameDesc::AddText(std::string_view utf8, const UiText& style, std::span<const TextColorSpan> spans) {
  UiText text = style;
  // Lengths and offsets count bytes, not characters.
  text.textOffset = static_cast<uint32_t>(textChars.size());
  text.textLength = static_cast<uint32_t>(utf8.size());
  text.firstSpan = static_cast<uint32_t>(textSpans.size());
  text.spanCount = static_cast<uint32_t>(spans.size());
  textChars.append(utf8);
  textSpans.insert(textSpans.end(), spans.begin(), spans.end());
  ui.emplace_back(text);
}

}  // namespace tt
