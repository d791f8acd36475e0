// The UI pass: sprites, glyphs and inline coins as quads in one stream
// buffer, in list order; only a clip change splits the batch.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/math/mathf.h"
#include "engine/platform/desktop/gl_program.h"
#include "engine/platform/desktop/gl_render_device.h"

namespace tt {
namespace {

constexpr float kGlyphShape = 100.0f;     // the shader's id for atlas glyphs
constexpr float kGlyphEdge = 0.50196f;    // the atlas value of a glyph's edge, as the shader reads it
constexpr float kAntialiasMargin = 1.5f;  // pixels around a sprite for its soft edge

}  // namespace

// Queues one sprite as four vertices that differ only in position and local coordinate; nothing is
// drawn until FlushUi. A sprite with no width or height is dropped here, which also keeps the
// divisions by hw and hh below away from zero.
void GlRenderDevice::AddSprite(const UiSprite& s) {
  const float hw = s.rect.width * 0.5f, hh = s.rect.height * 0.5f;
  if (hw <= 0.0f || hh <= 0.0f) return;
  const float soft = std::max(s.softness, 0.0f);
  // The quad reaches past the rect so that outline and soft edge have pixels to land on, while u
  // and v stay measured against the rect. With width 40, outline 2 and no softness the margin is
  // 3.5, ex is 23.5 and u runs from -1.175 to 1.175, leaving the sprite's own edge at 1.
  const float margin = std::max(s.outlineWidth, 0.0f) + soft + kAntialiasMargin;
  const float ex = hw + margin, ey = hh + margin;
  const Vec2 centre = s.rect.center();
  const float a = s.rotation * Mathf::Deg2Rad, c = std::cos(a), sn = std::sin(a);
  UiVertex v{};
  v.r = ToUnorm8(s.color.r);
  v.g = ToUnorm8(s.color.g);
  v.b = ToUnorm8(s.color.b);
  v.a = ToUnorm8(s.color.a);
  v.or_ = ToUnorm8(s.outlineColor.r);
  v.og = ToUnorm8(s.outlineColor.g);
  v.ob = ToUnorm8(s.outlineColor.b);
  v.oa = ToUnorm8(s.outlineColor.a);
  v.shape = static_cast<float>(s.shape);
  v.fill = static_cast<float>(s.fill);
  v.amount = Mathf::Clamp01(s.fillAmount);
  v.outline = std::max(s.outlineWidth, 0.0f);
  v.halfW = hw;
  v.halfH = hh;
  v.radius = std::max(s.cornerRadius, 0.0f);
  v.distanceScale = soft;  // glyphs' slot; a sprite's softness
  static constexpr float kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& k : kCorner) {
    // Only the position is turned about the centre. The local coordinates come from the unrotated
    // offsets, so the shape turns along with its quad.
    const float dx = k[0] * ex, dy = k[1] * ey;
    v.x = centre.x + dx * c - dy * sn;
    v.y = centre.y + dx * sn + dy * c;
    v.u = dx / hw;
    v.v = dy / hh;
    uiVertices_.push_back(v);
  }
}

// Layout fills glyphs_, and this loop turns the result into quads in the same queue as the
// sprites, which keeps list order. Inline coins take the AddSprite route. Glyphs without a bitmap
// add no quad but still count in stats_.glyphs.
void GlRenderDevice::AddText(const FrameDesc& f, const UiText& t) {
  const TextBlock block{f.TextOf(t), t.pixelSize, t.rect, t.align, t.verticalAlign, t.wrap, t.color, f.SpansOf(t)};
  layout_.Layout(font_, block, glyphs_);
  stats_.glyphs += static_cast<int>(glyphs_.size());
  const float size = t.pixelSize;
  // Grows in step with the text size, and the reach below with it. If DistanceScale() were 16 and
  // BakeSize() 32, text of size 16 would give about 7.97 and a reach of about 3.5, so an outline
  // of 5 would be cut to 3.5.
  const float distanceScale = 255.0f / font_.DistanceScale() * size / font_.BakeSize();
  const float outline = std::max(t.outlineWidth, 0.0f);
  // The atlas holds distances only as far as its padding: a wider outline
  // would fill the glyph's whole quad, a box behind the letter. The glyph's
  // outline stops half a pixel (its soft edge) inside that reach; at small
  // sizes it thins instead. The inline coin is a shape and keeps its own.
  const float reach = kGlyphEdge * distanceScale - 0.5f;
  // At very small sizes the reach falls below zero; the inner max then gives no outline instead of
  // a negative one.
  const float glyphOutline = std::min(outline, std::max(reach, 0.0f));
  for (const PlacedGlyph& g : glyphs_) {
    if (g.IsCoin()) {
      UiSprite coin;
      const float d = kInlineCoinSize * size;
      // Centres the coin in the advance the layout gave it: an advance of 30 and a diameter of 24
      // leave 3 on either side. Vertically its centre lies kInlineCoinRise * size from the pen.
      coin.rect = {g.pen.x + (g.advance - d) * 0.5f, g.pen.y + kInlineCoinRise * size - d * 0.5f, d, d};
      coin.shape = SpriteShape::Coin;
      coin.color = t.coinColor;
      coin.outlineColor = t.outlineColor;
      coin.outlineWidth = outline;
      AddSprite(coin);
      continue;
    }
    const FontAtlas::Glyph& glyph = font_.Find(g.codepoint);
    if (!glyph.hasBitmap) continue;
    UiVertex v{};
    v.r = ToUnorm8(g.color.r);
    v.g = ToUnorm8(g.color.g);
    v.b = ToUnorm8(g.color.b);
    v.a = ToUnorm8(g.color.a);
    v.or_ = ToUnorm8(t.outlineColor.r);
    v.og = ToUnorm8(t.outlineColor.g);
    v.ob = ToUnorm8(t.outlineColor.b);
    v.oa = ToUnorm8(t.outlineColor.a);
    v.shape = kGlyphShape;
    v.outline = glyphOutline;
    v.halfW = v.halfH = 1.0f;
    v.distanceScale = distanceScale;
    const float x0 = g.pen.x + glyph.x0 * size, x1 = g.pen.x + glyph.x1 * size;
    const float y0 = g.pen.y + glyph.y0 * size, y1 = g.pen.y + glyph.y1 * size;
    // For glyphs u and v are atlas coordinates, not the rect-relative ones AddSprite writes. The
    // corners go round in the same order as kCorner there, since both kinds of quad are drawn by
    // the same DrawQuads call.
    const float corners[4][4] = {{x0, y0, glyph.u0, glyph.v0},
                                 {x1, y0, glyph.u1, glyph.v0},
                                 {x1, y1, glyph.u1, glyph.v1},
                                 {x0, y1, glyph.u0, glyph.v1}};
    for (const auto& k : corners) {
      v.x = k[0];
      v.y = k[1];
      v.u = k[2];
      v.v = k[3];
      uiVertices_.push_back(v);
    }
  }
}

// Draws the queued quads and empties the queue, so flushing twice in a row costs nothing. BeginUi
// must have run first, because the upload goes to whatever buffer is bound. A queue longer than
// kMaxQuadsPerDraw goes out in several draws; one quad over the limit makes a second upload of
// four vertices.
void GlRenderDevice::FlushUi() {
  if (uiVertices_.empty()) return;
  for (size_t start = 0; start < uiVertices_.size(); start += kMaxQuadsPerDraw * 4) {
    const size_t count = std::min<size_t>(uiVertices_.size() - start, kMaxQuadsPerDraw * 4);
    glBufferData(GL_ARRAY_BUFFER, count * sizeof(UiVertex), uiVertices_.data() + start, GL_STREAM_DRAW);
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    // Each pointer names only the first field of a group and reads the following ones by position,
    // such as four floats from shape. Reordering the fields of UiVertex would therefore feed the
    // shader wrong values without a compile error.
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), at(offsetof(UiVertex, x)));
    glVertexAttribPointer(kLocal, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), at(offsetof(UiVertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), at(offsetof(UiVertex, r)));
    glVertexAttribPointer(kOutline, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), at(offsetof(UiVertex, or_)));
    glVertexAttribPointer(kShape, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), at(offsetof(UiVertex, shape)));
    glVertexAttribPointer(kSize, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), at(offsetof(UiVertex, halfW)));
    DrawQuads(static_cast<int>(count / 4));
  }
  uiVertices_.clear();
}

// Sets up the program, texture, buffers and attributes FlushUi relies on. DrawUi calls it at the
// start and again after each mesh.
void GlRenderDevice::BeginUi() {
  UseProgram(ui_);
  // The field may sit centred in a wider window.
  glViewport(offsetX_, 0, width_, height_);
  // Clip space is two units across, so this factor turns pixels into clip units: at width 540, 270
  // pixels become 1, half the screen.
  glUniform2f(ui_.invHalfScreen, 2.0f / width_, 2.0f / height_);
  ApplyState(DrawState{.blend = true});
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
  SetAttributes(AttributeBit(kPosition) | AttributeBit(kLocal) | AttributeBit(kColor) | AttributeBit(kOutline) |
                AttributeBit(kShape) | AttributeBit(kSize));
}

// Walks the commands in list order, queueing sprites and text and flushing before a mesh or a clip
// change. The clip is kept in a local as well, because DrawUiMesh needs it.
void GlRenderDevice::DrawUi(const FrameDesc& f) {
  stats_.uiCommands = static_cast<int>(f.ui.size());
  if (f.ui.empty()) return;
  BeginUi();
  uiVertices_.clear();
  std::optional<Rect> clip;
  for (const UiCommand& command : f.ui) {
    if (const auto* sprite = std::get_if<UiSprite>(&command)) {
      ++stats_.uiSprites;
      AddSprite(*sprite);
    } else if (const auto* text = std::get_if<UiText>(&command)) {
      ++stats_.uiTexts;
      AddText(f, *text);
    } else if (const auto* mesh = std::get_if<UiMesh>(&command)) {
      // Quads queued earlier must be drawn before the mesh, or they would cover it instead of
      // lying beneath.
      FlushUi();
      ++stats_.uiMeshes;
      DrawUiMesh(*mesh, clip);
      BeginUi();
    } else if (const auto* clipCommand = std::get_if<UiClip>(&command)) {
      // The queued quads belong to the previous clip, so they are drawn before the scissor
      // changes. A new clip replaces the old one, with no nesting, and an empty one lifts
      // clipping.
      FlushUi();
      clip = clipCommand->rect;
      if (clip) {
        ScissorTo(*clip);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
    }
  }
  // The last quads still need the current clip, so the scissor goes off only afterwards. Left on,
  // it would also limit later draws and glClear.
  FlushUi();
  glDisable(GL_SCISSOR_TEST);
  ApplyState(DrawState{.depthWrite = true});
}

}  // namespace tt
