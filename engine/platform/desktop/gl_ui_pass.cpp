// The UI pass: panels, gauges, icons and glyphs as quads in one stream
// buffer. Each kind of quad has its own short program; quads are gathered
// into a batch per kind wherever that cannot change what overlaps what, so a
// screen is a handful of draw calls. A clip change or a model icon ends the
// batches.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/math/mathf.h"
#include "engine/platform/desktop/gl_program.h"
#include "engine/platform/desktop/gl_render_device.h"

namespace tt {
namespace {

constexpr float kGlyphEdge = 0.50196f;    // the atlas value of an edge, as the shaders read it
constexpr float kAntialiasMargin = 1.5f;  // pixels around a panel for its soft edge
constexpr float kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
constexpr size_t kMaxBatchSearch = 512;  // quads looked at to join a quad to an earlier batch

template <typename Vertex>
void SetColours(Vertex& v, Color fill, Color outline) {
  v.r = ToUnorm8(fill.r);
  v.g = ToUnorm8(fill.g);
  v.b = ToUnorm8(fill.b);
  v.a = ToUnorm8(fill.a);
  v.or_ = ToUnorm8(outline.r);
  v.og = ToUnorm8(outline.g);
  v.ob = ToUnorm8(outline.b);
  v.oa = ToUnorm8(outline.a);
}

bool Overlap(const float a[4], float x0, float y0, float x1, float y1) {
  return a[0] < x1 && x0 < a[2] && a[1] < y1 && y0 < a[3];
}

}  // namespace

const GlProgram& GlRenderDevice::UiProgram(UiKind kind) const {
  switch (kind) {
    case UiKind::Flat: return uiFlat_;
    case UiKind::Atlas: return uiAtlas_;
    case UiKind::Panel: break;
  }
  return uiPanel_;
}

void GlRenderDevice::AddQuad(UiKind kind, const UiVertex (&corners)[4]) {
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const UiVertex& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  // The latest batch of this kind takes the quad, unless a quad of a batch
  // drawn after that one overlaps it (that one must stay on top). A batch's
  // bounds answer for most; only where they overlap are its quads looked at,
  // and a search that runs long gives up for a new batch.
  int into = -1;
  for (int b = static_cast<int>(uiBatches_.size()) - 1; b >= 0; --b) {
    if (uiBatches_[static_cast<size_t>(b)].kind == kind) {
      into = b;
      break;
    }
  }
  if (into >= 0) {
    const float bounds[4] = {x0, y0, x1, y1};
    bool blocked = false;
    for (size_t b = static_cast<size_t>(into) + 1; b < uiBatches_.size() && !blocked; ++b) {
      const UiBatch& later = uiBatches_[b];
      const float box[4] = {later.x0, later.y0, later.x1, later.y1};
      if (!Overlap(box, x0, y0, x1, y1)) continue;
      if (uiQuadBatch_.size() - later.firstQuad > kMaxBatchSearch) {
        blocked = true;
        break;
      }
      for (size_t q = later.firstQuad; q < uiQuadBatch_.size(); ++q) {
        if (uiQuadBatch_[q] != b) continue;
        const auto& other = uiQuadBounds_[q];
        if (Overlap(other.data(), bounds[0], bounds[1], bounds[2], bounds[3])) {
          blocked = true;
          break;
        }
      }
    }
    if (blocked) into = -1;
  }
  if (into < 0 && uiBatches_.size() >= 0xffff) FlushUi();  // batch numbers are 16 bits
  if (into < 0) {
    into = static_cast<int>(uiBatches_.size());
    uiBatches_.push_back(UiBatch{kind, 0, 0, static_cast<uint32_t>(uiQuadBatch_.size()), x0, y0, x1, y1});
  }
  UiBatch& batch = uiBatches_[static_cast<size_t>(into)];
  ++batch.quads;
  batch.x0 = std::min(batch.x0, x0);
  batch.y0 = std::min(batch.y0, y0);
  batch.x1 = std::max(batch.x1, x1);
  batch.y1 = std::max(batch.y1, y1);
  uiQuadBatch_.push_back(static_cast<uint16_t>(into));
  uiQuadBounds_.push_back({x0, y0, x1, y1});
  uiVertices_.insert(uiVertices_.end(), corners, corners + 4);
}

void GlRenderDevice::AddSprite(const UiSprite& s) {
  const float hw = s.rect.width * 0.5f, hh = s.rect.height * 0.5f;
  if (hw <= 0.0f || hh <= 0.0f) return;
  if (IconAtlas::Holds(s.shape)) {
    AddIcon(s);
    return;
  }
  if (s.fill == FillMethod::Radial && s.fillAmount <= 0.0f) return;
  const float soft = std::max(s.softness, 0.0f);
  const float outline = std::max(s.outlineWidth, 0.0f);
  const float margin = outline + soft + kAntialiasMargin;
  const float ex = hw + margin, ey = hh + margin;
  const Vec2 centre = s.rect.center();
  const float a = s.rotation * Mathf::Deg2Rad, c = std::cos(a), sn = std::sin(a);
  const float unit = std::min(hw, hh);
  UiVertex v{};
  SetColours(v, s.color, s.outlineColor);
  v.amount = s.fill == FillMethod::Radial ? 1.0f : Mathf::Clamp01(s.fillAmount);
  v.outline = outline;
  v.softness = soft;
  if (s.shape == SpriteShape::RoundedRect) {
    v.s0 = hw;
    v.s1 = hh;
    v.s2 = std::min(std::max(s.cornerRadius, 0.0f), unit);
  } else {
    // A circle is a rounded box that is all corner; a ring is its line.
    v.s0 = v.s1 = v.s2 = unit;
    if (s.shape == SpriteShape::Ring) v.s3 = std::max(s.cornerRadius, 1.0f);
  }
  UiVertex corners[4];
  const auto place = [&](int k, float dx, float dy) {
    v.x = centre.x + dx * c - dy * sn;
    v.y = centre.y + dx * sn + dy * c;
    v.u = dx;
    v.v = dy;
    corners[k] = v;
  };
  if (s.fill == FillMethod::Radial && s.fillAmount < 1.0f) {
    // Clockwise from twelve o'clock, cut by the geometry instead of by an
    // angle at every pixel: the wedge in pieces of at most a quarter turn,
    // each a quad from the centre over its arc (centre, start, the corner
    // that holds the arc, end). The pieces share their edges exactly.
    v.along = -1.0f;
    const float reach = std::sqrt(ex * ex + ey * ey);
    const float turn = Mathf::Clamp01(s.fillAmount) * 2.0f * Mathf::PI;
    const int pieces = std::max(1, static_cast<int>(std::ceil(turn / (0.5f * Mathf::PI) - 1e-4f)));
    const float step = turn / pieces;
    const float corner = reach / std::cos(step * 0.5f);
    for (int p = 0; p < pieces; ++p) {
      const float a0 = step * p, a1 = step * (p + 1), mid = (a0 + a1) * 0.5f;
      place(0, 0.0f, 0.0f);
      place(1, reach * std::sin(a0), reach * std::cos(a0));
      place(2, corner * std::sin(mid), corner * std::cos(mid));
      place(3, reach * std::sin(a1), reach * std::cos(a1));
      AddQuad(UiKind::Panel, corners);
    }
    return;
  }
  // A plain rect whose edges sit on pixel lines needs no edge at all.
  const auto onPixel = [](float x) { return std::fabs(x - std::round(x)) < 0.01f; };
  const bool flat = s.shape == SpriteShape::RoundedRect && v.s2 <= 0.0f && outline == 0.0f && soft == 0.0f &&
                    s.fill == FillMethod::None && std::fmod(std::fabs(s.rotation), 360.0f) == 0.0f &&
                    onPixel(s.rect.x) && onPixel(s.rect.y) && onPixel(s.rect.x + s.rect.width) &&
                    onPixel(s.rect.y + s.rect.height);
  if (flat) {
    v.along = -1.0f;
    for (int k = 0; k < 4; ++k) place(k, kCorner[k][0] * hw, kCorner[k][1] * hh);
    AddQuad(UiKind::Flat, corners);
    return;
  }
  const auto along = [&](float dx, float dy) {
    return s.fill == FillMethod::Horizontal ? dx / hw * 0.5f + 0.5f
           : s.fill == FillMethod::Vertical ? dy / hh * 0.5f + 0.5f
                                            : -1.0f;
  };
  const auto rect = [&](UiKind kind, float x0, float y0, float x1, float y1) {
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    for (int k = 0; k < 4; ++k) {
      v.along = along(xs[k], ys[k]);
      place(k, xs[k], ys[k]);
    }
    AddQuad(kind, corners);
  };
  // A big panel's middle is all fill (or, in a ring, all empty): only the
  // frame around it needs the edge worked out, the middle is a flat quad
  // or nothing.
  const float m = outline + soft + kAntialiasMargin;
  float ix = 0.0f, iy = 0.0f;
  bool empty = false;
  if (s.shape == SpriteShape::Ring) {
    const float inner = unit - v.s3 - m;
    ix = iy = inner * 0.70710678f;
    empty = true;
  } else {
    const float r = v.s2;
    const float a = std::max(m, r - (r - m) * 0.70710678f);
    ix = v.s0 - a;
    iy = v.s1 - a;
  }
  if (s.fill != FillMethod::None || ix * iy < 48.0f * 48.0f) {
    rect(UiKind::Panel, -ex, -ey, ex, ey);
    return;
  }
  rect(UiKind::Panel, -ex, -ey, ex, -iy);
  rect(UiKind::Panel, -ex, iy, ex, ey);
  rect(UiKind::Panel, -ex, -iy, -ix, iy);
  rect(UiKind::Panel, ix, -iy, ex, iy);
  if (!empty) rect(UiKind::Flat, -ix, -iy, ix, iy);
}

// An icon is its atlas cell on a square centred on the rect, as big as the
// rect's smaller side says; the cell's margin holds the outline and the
// soft edge.
void GlRenderDevice::AddIcon(const UiSprite& s) {
  const IconAtlas::Cell& cell = icons_.Find(s.shape);
  if (!cell.baked) return;
  const float unit = std::min(s.rect.width, s.rect.height) * 0.5f;  // pixels per shape unit
  const float pixelsPerTexel = unit / IconAtlas::kTexelsPerUnit;
  const float reach = IconAtlas::kRange * pixelsPerTexel - 0.5f;
  const float soft = std::min(std::max(s.softness, 0.0f), std::max(reach, 0.0f));
  UiVertex v{};
  SetColours(v, s.color, s.outlineColor);
  v.along = s.fill == FillMethod::Horizontal || s.fill == FillMethod::Vertical ? 0.0f : -1.0f;
  v.amount = v.along < 0.0f ? 1.0f : Mathf::Clamp01(s.fillAmount);
  v.outline = std::min(std::max(s.outlineWidth, 0.0f), std::max(reach - soft * 0.5f, 0.0f));
  v.softness = soft;
  v.s0 = 255.0f / IconAtlas::kStepsPerPixel * pixelsPerTexel;
  const float half = unit * IconAtlas::kReach;
  const Vec2 centre = s.rect.center();
  const float a = s.rotation * Mathf::Deg2Rad, c = std::cos(a), sn = std::sin(a);
  const float u0 = static_cast<float>(cell.x) / atlasWidth_;
  const float u1 = static_cast<float>(cell.x + IconAtlas::kCell) / atlasWidth_;
  const float vTop = static_cast<float>(iconsTop_ + cell.y) / atlasHeight_;
  const float vBottom = static_cast<float>(iconsTop_ + cell.y + IconAtlas::kCell) / atlasHeight_;
  UiVertex corners[4];
  for (int k = 0; k < 4; ++k) {
    const float dx = kCorner[k][0] * half, dy = kCorner[k][1] * half;
    v.x = centre.x + dx * c - dy * sn;
    v.y = centre.y + dx * sn + dy * c;
    v.u = kCorner[k][0] < 0 ? u0 : u1;
    v.v = kCorner[k][1] < 0 ? vBottom : vTop;
    if (s.fill == FillMethod::Horizontal) v.along = kCorner[k][0] * 0.5f * half / (s.rect.width * 0.5f) + 0.5f;
    if (s.fill == FillMethod::Vertical) v.along = kCorner[k][1] * 0.5f * half / (s.rect.height * 0.5f) + 0.5f;
    corners[k] = v;
  }
  AddQuad(UiKind::Atlas, corners);
}

void GlRenderDevice::AddText(const FrameDesc& f, const UiText& t) {
  const TextBlock block{f.TextOf(t), t.pixelSize, t.rect, t.align, t.verticalAlign, t.wrap, t.color, f.SpansOf(t)};
  layout_.Layout(font_, block, glyphs_);
  stats_.glyphs += static_cast<int>(glyphs_.size());
  const float size = t.pixelSize;
  const float distanceScale = 255.0f / font_.DistanceScale() * size / font_.BakeSize();
  const float outline = std::max(t.outlineWidth, 0.0f);
  // The atlas holds distances only as far as its padding: a wider outline
  // would fill the glyph's whole quad, a box behind the letter. The glyph's
  // outline stops half a pixel (its soft edge) inside that reach; at small
  // sizes it thins instead. The inline coin is an icon and keeps its own.
  const float reach = kGlyphEdge * distanceScale - 0.5f;
  const float glyphOutline = std::min(outline, std::max(reach, 0.0f));
  for (const PlacedGlyph& g : glyphs_) {
    if (g.IsCoin()) {
      UiSprite coin;
      const float d = kInlineCoinSize * size;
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
    SetColours(v, g.color, t.outlineColor);
    v.along = -1.0f;
    v.amount = 1.0f;
    v.outline = glyphOutline;
    v.s0 = distanceScale;
    const float x0 = g.pen.x + glyph.x0 * size, x1 = g.pen.x + glyph.x1 * size;
    const float y0 = g.pen.y + glyph.y0 * size, y1 = g.pen.y + glyph.y1 * size;
    const float at[4][4] = {{x0, y0, glyph.u0, glyph.v0 * fontV_},
                            {x1, y0, glyph.u1, glyph.v0 * fontV_},
                            {x1, y1, glyph.u1, glyph.v1 * fontV_},
                            {x0, y1, glyph.u0, glyph.v1 * fontV_}};
    UiVertex corners[4];
    for (int k = 0; k < 4; ++k) {
      v.x = at[k][0];
      v.y = at[k][1];
      v.u = at[k][2];
      v.v = at[k][3];
      corners[k] = v;
    }
    AddQuad(UiKind::Atlas, corners);
  }
}

void GlRenderDevice::FlushUi() {
  if (uiBatches_.empty()) return;
  // Batch by batch, each keeping its quads in list order.
  const std::vector<UiVertex>* upload = &uiVertices_;
  if (uiBatches_.size() > 1) {
    uint32_t first = 0;
    for (UiBatch& b : uiBatches_) {
      b.first = first;
      first += b.quads;
    }
    uiOrdered_.resize(uiVertices_.size());
    for (UiBatch& b : uiBatches_) b.quads = 0;
    for (size_t q = 0; q < uiQuadBatch_.size(); ++q) {
      UiBatch& b = uiBatches_[uiQuadBatch_[q]];
      std::copy_n(uiVertices_.begin() + static_cast<std::ptrdiff_t>(q * 4), 4,
                  uiOrdered_.begin() + static_cast<std::ptrdiff_t>((b.first + b.quads) * 4));
      ++b.quads;
    }
    upload = &uiOrdered_;
  }
  glBufferData(GL_ARRAY_BUFFER, upload->size() * sizeof(UiVertex), upload->data(), GL_STREAM_DRAW);
  const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  for (const UiBatch& b : uiBatches_) {
    UseProgram(UiProgram(b.kind));
    for (uint32_t done = 0; done < b.quads; done += kMaxQuadsPerDraw) {
      const uint32_t count = std::min<uint32_t>(b.quads - done, kMaxQuadsPerDraw);
      const size_t base = static_cast<size_t>(b.first + done) * 4 * sizeof(UiVertex);
      glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), at(base + offsetof(UiVertex, x)));
      glVertexAttribPointer(kLocal, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), at(base + offsetof(UiVertex, u)));
      glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), at(base + offsetof(UiVertex, r)));
      glVertexAttribPointer(kOutline, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                            at(base + offsetof(UiVertex, or_)));
      glVertexAttribPointer(kShape, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), at(base + offsetof(UiVertex, along)));
      glVertexAttribPointer(kSize, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), at(base + offsetof(UiVertex, s0)));
      DrawQuads(static_cast<int>(count));
    }
  }
  uiVertices_.clear();
  uiQuadBatch_.clear();
  uiQuadBounds_.clear();
  uiBatches_.clear();
}

void GlRenderDevice::BeginUi() {
  // The field may sit centred in a wider window.
  glViewport(offsetX_, 0, width_, height_);
  for (const GlProgram* p : {&uiFlat_, &uiPanel_, &uiAtlas_}) {
    UseProgram(*p);
    glUniform2f(p->invHalfScreen, 2.0f / width_, 2.0f / height_);
  }
  ApplyState(DrawState{.blend = true});
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
  SetAttributes(AttributeBit(kPosition) | AttributeBit(kLocal) | AttributeBit(kColor) | AttributeBit(kOutline) |
                AttributeBit(kShape) | AttributeBit(kSize));
}

void GlRenderDevice::DrawUi(const FrameDesc& f) {
  stats_.uiCommands = static_cast<int>(f.ui.size());
  if (f.ui.empty()) return;
  BeginUi();
  uiVertices_.clear();
  uiQuadBatch_.clear();
  uiQuadBounds_.clear();
  uiBatches_.clear();
  std::optional<Rect> clip;
  for (const UiCommand& command : f.ui) {
    if (const auto* sprite = std::get_if<UiSprite>(&command)) {
      ++stats_.uiSprites;
      AddSprite(*sprite);
    } else if (const auto* text = std::get_if<UiText>(&command)) {
      ++stats_.uiTexts;
      AddText(f, *text);
    } else if (const auto* mesh = std::get_if<UiMesh>(&command)) {
      FlushUi();
      ++stats_.uiMeshes;
      DrawUiMesh(*mesh, clip);
      BeginUi();
    } else if (const auto* clipCommand = std::get_if<UiClip>(&command)) {
      FlushUi();
      clip = clipCommand->rect;
      if (clip) {
        ScissorTo(*clip);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
    }
  }
  FlushUi();
  glDisable(GL_SCISSOR_TEST);
  ApplyState(DrawState{.depthWrite = true});
}

}  // namespace tt
