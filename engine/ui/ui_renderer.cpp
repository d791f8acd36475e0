/*
 * Turns the collected UI nodes into draw calls on the frame, in the order the tree lists them.
 * Append works out the scale from layout to framebuffer pixels, tracks the clip rectangle, and
 * hands each node to the method for its graphic type. Each of those multiplies in the node's
 * alpha, drops what would not show, and converts positions and sizes with that same scale.
 */
#include "engine/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/math/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_asset.h"
#include "engine/ui/image.h"
#include "engine/ui/model_icon.h"
#include "engine/ui/text.h"

namespace tt {

namespace {

FillMethod FillOf(Image::FillMethod m) {
  switch (m) {
    case Image::FillMethod::Horizontal: return FillMethod::Horizontal;
    case Image::FillMethod::Vertical: return FillMethod::Vertical;
    case Image::FillMethod::Radial360: return FillMethod::Radial;
    case Image::FillMethod::None: break;
  }
  return FillMethod::None;
}

Color Faded(Color c, float alpha) { return c.WithAlpha(c.a * alpha); }

}  // namespace

void UiRenderer::Append(FrameDesc& frame) {
  // A framebuffer 2400 wide on a 1200 wide screen gives a scale of 2; when either width is unknown
  // it falls back to 1.
  const float screenW = float(Screen::width());
  // Layout is in screen pixels; the framebuffer may be larger (HiDPI).
  const float pixels = frame.viewportWidth > 0 && screenW > 0 ? frame.viewportWidth / screenW : 1.0f;
  UiTree& tree = UiTree::Frame();
  tree.Collect();
  bool clipping = false;
  Rect clip;
  for (const UiNode& node : tree.nodes()) {
    if (node.clipped && (node.clip.width <= 0.0f || node.clip.height <= 0.0f)) continue;  // masked away
    // The clip is sent only when it differs from the one in force, so neighbours under the same
    // mask share one call. Nodes skipped above leave the tracked state alone.
    if (node.clipped != clipping || (node.clipped && node.clip != clip)) {
      clipping = node.clipped;
      clip = node.clip;
      if (clipping) {
        frame.SetClip(Rect{clip.x * pixels, clip.y * pixels, clip.width * pixels, clip.height * pixels});
      } else {
        frame.ClearClip();
      }
    }
    if (const auto* image = ComponentCast<const Image>(node.graphic)) {
      AddImage(frame, *image, node, pixels);
    } else if (const auto* text = ComponentCast<const Text>(node.graphic)) {
      AddText(frame, *text, node, pixels);
    } else if (const auto* model = ComponentCast<const ModelIcon>(node.graphic)) {
      AddModel(frame, *model, node, pixels);
    }
  }
  // Ends the last mask so that it does not cut whatever is added to the frame afterwards.
  if (clipping) frame.ClearClip();
}

void UiRenderer::AddImage(FrameDesc& frame, const Image& image, const UiNode& node, float pixels) {
  const Color color = Faded(image.color * image.tint, node.alpha);
  const float outline = image.outlineWidth > 0 ? image.outlineWidth : 0.0f;
  // An image with a clear fill is still drawn when its outline shows.
  if (color.a <= 0.0f && (outline == 0.0f || image.outlineColor.a * node.alpha <= 0.0f)) return;
  const UiSpace& space = node.layout.space;
  const Rect& r = node.layout.rect;
  // Absolute scales keep the size positive for a mirrored rect; the centre goes through the full
  // transform and the rotation is passed separately.
  const Vec2 sx{std::fabs(space.scale.x) * pixels, std::fabs(space.scale.y) * pixels};
  Vec2 size{r.width * sx.x, r.height * sx.y};
  if (size.x <= 0 || size.y <= 0) return;
  // Fits a square around the same centre: 200 by 120 becomes 120 by 120.
  if (image.preserveAspect) size.x = size.y = Mathf::Min(size.x, size.y);
  const Vec2 center = space.ToScreen(r.center()) * pixels;
  // Corner, outline and softness have one value for both axes, so they follow the smaller scale:
  // at (2, 1) a radius of 24 stays 24 rather than 48.
  const float unit = Mathf::Min(sx.x, sx.y);

  UiSprite s;
  s.rect = Rect{center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
  s.color = color;
  s.shape = image.sprite.shape;
  s.cornerRadius = image.sprite.cornerRadius * unit;
  s.fill = FillOf(image.fillMethod);
  s.fillAmount = Mathf::Clamp01(image.fillAmount);
  s.rotation = space.angle;
  s.outlineColor = Faded(image.outlineColor, node.alpha);
  s.outlineWidth = outline * unit;
  s.softness = image.sprite.softness * unit;
  frame.AddSprite(s);
}

void UiRenderer::AddText(FrameDesc& frame, const Text& text, const UiNode& node, float pixels) {
  const RichText& parsed = text.Parsed();
  if (parsed.text.empty()) return;
  const Color color = Faded(text.color * text.tint, node.alpha);
  if (color.a <= 0.0f) return;
  const Rect bounds = node.layout.ScreenBounds();
  // Font and outline sizes follow the vertical scale alone, so stretching a label sideways widens
  // its box and not its letters.
  const float unit = std::fabs(node.layout.space.scale.y) * pixels;
  if (unit <= 0.0f || bounds.width <= 0.0f) return;

  UiText t;
  t.rect = Rect{bounds.x * pixels, bounds.y * pixels, bounds.width * pixels, bounds.height * pixels};
  t.pixelSize = text.fontSize * unit;
  t.color = color;
  t.align = HorizontalOf(text.alignment);
  t.verticalAlign = VerticalOf(text.alignment);
  t.wrap = text.wrap;
  t.outlineColor = Faded(text.outlineColor, node.alpha * text.color.a);
  t.outlineWidth = text.outlineWidth * unit;
  t.coinColor = Faded(text.coinColor, node.alpha * text.color.a);

  // Tag colours fade with the label; untagged stretches take its colour.
  const float fade = node.alpha * text.color.a * text.tint.a;
  // A member reused from label to label, so it must be emptied before each one.
  spans_.clear();
  for (const RichSpan& span : parsed.spans)
    spans_.push_back(TextColorSpan{span.begin, span.base ? color : Faded(span.color, fade)});
  frame.AddText(parsed.text, t, spans_);
}

// Fits the mesh's bounding box, posed and centred, into the node's screen rectangle, then adds one
// draw for each submesh that has a GPU mesh.
void UiRenderer::AddModel(FrameDesc& frame, const ModelIcon& icon, const UiNode& node, float pixels) {
  Mesh* mesh = icon.mesh;
  if (mesh == nullptr) return;
  const Color tint = Faded(icon.color * icon.tint, node.alpha);
  if (tint.a <= 0.0f) return;
  const Rect bounds = node.layout.ScreenBounds();
  const Rect rect{bounds.x * pixels, bounds.y * pixels, bounds.width * pixels, bounds.height * pixels};
  if (rect.width <= 1.0f || rect.height <= 1.0f) return;
  const MeshBounds box = mesh->Bounds();
  if (box.IsEmpty()) return;

  // The fit is worked out over every turn of the spin, so a spinning model
  // keeps one size instead of breathing.
  const Quat pose = Quat::Euler(icon.rotation);
  const Vec3 centre = box.Center();
  float ex = 0.0f, ey = 0.0f, ez = 0.0f;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i choose min or max on x, y and z, which visits all eight corners.
    const Vec3 corner{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                      (i & 4) ? box.max.z : box.min.z};
    const Vec3 p = pose * (corner - centre);
    // The spin is about the vertical axis, so a corner at x = 3, z = 4 sweeps out to sqrt(9 + 16)
    // = 5 on either side.
    const float across = icon.spin != 0.0f ? std::sqrt(p.x * p.x + p.z * p.z) : std::fabs(p.x);
    ex = Mathf::Max(ex, across);
    ey = Mathf::Max(ey, std::fabs(p.y));
    ez = Mathf::Max(ez, icon.spin != 0.0f ? across : std::fabs(p.z));
  }
  if (ex <= 0.0f && ey <= 0.0f) return;
  // Padding is taken from both sides: 0.1 leaves 0.8 of the rectangle. The floor of 0.05 keeps the
  // scale positive when padding reaches 0.5 or more.
  const float room = Mathf::Max(1.0f - 2.0f * Mathf::Clamp01(icon.padding), 0.05f);
  // The tighter axis decides. In a 200 by 200 rectangle with room 0.8 and both extents 1, this
  // gives 200 * 0.8 / 2 = 80 pixels per unit. A flat axis gives infinity and so never decides;
  // both being flat was ruled out above.
  const float perUnit = Mathf::Min(ex > 0.0f ? rect.width * room / (2.0f * ex) : Mathf::Infinity,
                                   ey > 0.0f ? rect.height * room / (2.0f * ey) : Mathf::Infinity);
  // The floor avoids dividing by zero for a model with no depth.
  const float depth = Mathf::Max(ez, 1e-3f) * 2.0f;

  // The remainder is taken before narrowing to float, so the angle stays bounded however long the
  // program runs.
  const float turn = icon.spin * static_cast<float>(std::fmod(Time::UnscaledTime(), 360.0));
  const Quat rotation = Quat::AngleAxis(turn, Vec3::Up()) * pose;
  UiMesh draw;
  draw.rect = rect;
  // The centre is moved to the origin first, so the model turns about its own middle.
  draw.model = Mat4::Rotate(rotation) * Mat4::Translate(-centre);
  // Clip space is 2 wide, so 80 pixels per unit in a width of 200 scales by 0.8, and an extent of
  // 1 ends at 0.8, leaving the padding free. Depth lands within -0.5 to 0.5.
  draw.projection = Mat4::Scale(Vec3{2.0f * perUnit / rect.width, 2.0f * perUnit / rect.height, 1.0f / depth});
  const size_t subMeshes = mesh->SubMeshCount();
  for (size_t i = 0; i < subMeshes; ++i) {
    draw.mesh = mesh->GpuMesh(i);
    if (draw.mesh == kNoMesh) continue;
    // With fewer materials than submeshes, the last one serves the rest; a null entry falls back
    // to default parameters.
    const Material* m = icon.materials.empty() ? nullptr : icon.materials[std::min(i, icon.materials.size() - 1)];
    draw.material = m != nullptr ? m->Params() : MaterialParams{};
    draw.material.baseColor = draw.material.baseColor * tint;
    frame.AddUiMesh(draw);
    // Later submeshes test against the depth already drawn, so parts of one model hide each other
    // correctly. A skipped submesh does not reach this line.
    draw.clearDepth = false;
  }
}

}  // namespace tt
