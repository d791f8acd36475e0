/*
 * Draws a frame through OpenGL ES 2: opaque meshes, the sky, transparent meshes, effects and then
 * the UI. Init has to succeed before meshes can be created or anything is drawn; it builds the
 * programs, the shared quad indices and the texture of glyphs and icons. Render works out the
 * camera and viewport members that the drawing methods read after it. The current program and the
 * enabled attribute arrays are remembered in members to skip needless GL calls, so drawing code
 * changes them through UseProgram and SetAttributes.
 */
#include "engine/platform/desktop/gl_render_device.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/math/mathf.h"
#include "engine/platform/desktop/gl_program.h"
#include "engine/platform/desktop/gl_shaders.h"
#include "engine/platform/desktop/gl_ui_shaders.h"

namespace tt {
namespace {

static_assert(sizeof(Vertex) == 48, "mesh vertices are uploaded as they are");

// Upper 3x3 cofactors: the inverse transpose up to a scale, which the shader
// normalises away. Multiplied by the determinant's sign so mirrored models
// keep their normals pointing out.
void NormalMatrix(const Mat4& m, float out[9]) {
  const Vec3 c0{m.m[0], m.m[1], m.m[2]}, c1{m.m[4], m.m[5], m.m[6]}, c2{m.m[8], m.m[9], m.m[10]};
  // Each column is the cross product of the other two axes. A scale of (2, 1, 1) gives columns of
  // length 1, 2 and 2, so normals lean away from the stretched axis, as a stretched surface needs.
  Vec3 cols[3] = {Vec3::Cross(c1, c2), Vec3::Cross(c2, c0), Vec3::Cross(c0, c1)};
  // This dot product is the determinant of the 3x3 part, negative when the model mirrors.
  const float sign = Vec3::Dot(c0, cols[0]) < 0.0f ? -1.0f : 1.0f;
  for (int c = 0; c < 3; ++c) {
    out[c * 3 + 0] = cols[c].x * sign;
    out[c * 3 + 1] = cols[c].y * sign;
    out[c * 3 + 2] = cols[c].z * sign;
  }
}

// The signed volume spanned by the model's three axes; below zero the model mirrors. The
// translation plays no part.
float Determinant3(const Mat4& m) {
  const Vec3 c0{m.m[0], m.m[1], m.m[2]}, c1{m.m[4], m.m[5], m.m[6]}, c2{m.m[8], m.m[9], m.m[10]};
  return Vec3::Dot(c0, Vec3::Cross(c1, c2));
}

void SetColor3(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }

}  // namespace

GlRenderDevice::GlRenderDevice() = default;

GlRenderDevice::~GlRenderDevice() {
  if (!ready_) return;
  for (GpuMesh& m : meshes_) {
    // Destroyed meshes leave entries whose buffer names are 0.
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
  }
  const GLuint buffers[] = {skyVbo_, quadIbo_, streamVbo_};
  glDeleteBuffers(3, buffers);
  glDeleteTextures(1, &atlasTexture_);
  for (GlProgram* p : {&lit_, &unlit_, &sky_, &fx_, &uiFlat_, &uiPanel_, &uiAtlas_}) glDeleteProgram(p->id);
}

std::filesystem::path GlRenderDevice::DefaultFontAtlas() { return TT_FONT_ATLAS; }

bool GlRenderDevice::Init(std::string& error, const std::filesystem::path& fontAtlas) {
  // A repeated call changes nothing, even with another font path.
  if (ready_) return true;
  if (!font_.LoadBaked(fontAtlas, error)) return false;
  namespace s = gl_shaders;
  if (!BuildGlProgram(lit_, s::kLitVertex, s::kLitFragment, error) ||
      !BuildGlProgram(unlit_, s::kMeshVertex, s::kUnlitFragment, error) ||
      !BuildGlProgram(sky_, s::kSkyVertex, s::kSkyFragment, error) ||
      !BuildGlProgram(fx_, s::kParticleVertex, s::kParticleFragment, error) ||
      !BuildGlProgram(uiPanel_, gl_ui_shaders::kVertex, gl_ui_shaders::kPanelFragment, error) ||
      !BuildGlProgram(uiFlat_, gl_ui_shaders::kVertex, gl_ui_shaders::kFlatFragment, error) ||
      !BuildGlProgram(uiAtlas_, gl_ui_shaders::kVertex, gl_ui_shaders::kAtlasFragment, error)) {
    return false;
  }

  // The sky's polygon: the screen, or the part of it above the horizon.
  glGenBuffers(1, &skyVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  // Five corners of two floats: a quad cut by one line has at most five. DrawSky fills the buffer
  // before each draw.
  glBufferData(GL_ARRAY_BUFFER, 10 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);

  std::vector<uint16_t> quads(static_cast<size_t>(kMaxQuadsPerDraw) * 6);
  for (int q = 0; q < kMaxQuadsPerDraw; ++q) {
    // Quad q owns vertices 4q to 4q + 3. The last one, 16383, starts at 65532 and ends at 65535,
    // the highest index 16 bits can hold.
    const auto v = static_cast<uint16_t>(q * 4);
    // Two triangles share the diagonal from corner 0 to corner 2, so the four vertices of a quad
    // must be written in order around its edge.
    const uint16_t pattern[6] = {v, static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2),
                                 v, static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 3)};
    std::copy(pattern, pattern + 6, quads.begin() + q * 6);
  }
  glGenBuffers(1, &quadIbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, quads.size() * sizeof(uint16_t), quads.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &streamVbo_);

  // Glyphs and icons share one texture, so text and the icons beside it
  // draw in one batch: the font on top, the icons baked below it.
  icons_.Bake(font_.Width());
  atlasWidth_ = font_.Width();
  iconsTop_ = font_.Height();
  atlasHeight_ = font_.Height() + icons_.Height();
  // The font's share of the texture height: 512 rows of font above 128 rows of icons give 0.8.
  fontV_ = static_cast<float>(font_.Height()) / atlasHeight_;
  std::vector<uint8_t> atlas(static_cast<size_t>(atlasWidth_) * atlasHeight_ * 4, 0);
  const std::vector<uint8_t>& glyphs = font_.Pixels();
  // The font has one byte per pixel, which goes into alpha; red is set to 255 and green and blue
  // stay 0.
  for (size_t i = 0; i < glyphs.size(); ++i) {
    atlas[i * 4] = 255;
    atlas[i * 4 + 3] = glyphs[i];
  }
  // Copied as they are, right after the last font row, so the icon pixels must already be four
  // bytes each and as wide as the font.
  std::copy(icons_.Pixels().begin(), icons_.Pixels().end(), atlas.begin() + static_cast<std::ptrdiff_t>(glyphs.size() * 4));
  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlasWidth_, atlasHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // GLES2 samples a texture whose sides are not powers of two only with clamped edges and without
  // mipmaps, and the height here depends on what was baked.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glUseProgram(uiAtlas_.id);
  // The sampler reads texture unit 0. A uniform's value stays with its program, so setting it once
  // is enough.
  glUniform1i(uiAtlas_.atlas, 0);

  // GL holds an error until it is asked for, so one check here covers the setup calls above.
  const GLenum glError = glGetError();
  if (glError != GL_NO_ERROR) {
    error = "OpenGL ES error " + std::to_string(glError) + " while setting up";
    return false;
  }
  glGetIntegerv(GL_SAMPLES, &samples_);
  fxVertices_.reserve(4096);
  uiVertices_.reserve(4096);
  uiOrdered_.reserve(4096);
  uiQuadBatch_.reserve(1024);
  uiQuadBounds_.reserve(1024);
  uiBatches_.reserve(64);
  ready_ = true;
  return true;
}

MeshId GlRenderDevice::CreateMesh(const MeshData& mesh) {
  if (!ready_ || mesh.indices.empty() || mesh.vertices.empty() || mesh.vertices.size() > kMaxMeshVertices) {
    return kNoMesh;
  }
  // An index past the last vertex would have GL read outside the buffer, so one bad index refuses
  // the whole mesh before any buffer is made.
  for (uint16_t index : mesh.indices) {
    if (index >= mesh.vertices.size()) return kNoMesh;
  }
  GpuMesh gpu;
  glGenBuffers(1, &gpu.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(Vertex), mesh.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(uint16_t), mesh.indices.data(), GL_STATIC_DRAW);
  gpu.indexCount = static_cast<int>(mesh.indices.size());
  meshes_.push_back(gpu);
  // The id is the position plus one: the first mesh gets 1, and every lookup subtracts it again.
  return static_cast<MeshId>(meshes_.size());
}

void GlRenderDevice::DestroyMesh(MeshId id) {
  if (!HasMesh(id)) return;
  GpuMesh& m = meshes_[id - 1];
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  // The entry is emptied, not erased, because erasing it would shift the ids of all later meshes.
  // New meshes are appended, so an old id is not handed out again.
  m = GpuMesh{};
}

bool GlRenderDevice::HasMesh(MeshId id) const {
  // The range is tested before the list is indexed; a buffer name of 0 marks a destroyed mesh.
  return id != kNoMesh && id <= meshes_.size() && meshes_[id - 1].vbo != 0;
}

void GlRenderDevice::UseProgram(const GlProgram& p) {
  // Programs are told apart by address, so callers must pass the device's own members and not
  // copies.
  if (current_ == &p) return;
  glUseProgram(p.id);
  current_ = &p;
}

void GlRenderDevice::SetAttributes(int mask) {
  for (GLuint a = 0; a < kGlAttributeCount; ++a) {
    // Only the differences reach GL: going from position, normal and colour to position alone
    // disables two arrays and leaves the first as it is.
    const bool want = (mask >> a) & 1, have = (enabledAttributes_ >> a) & 1;
    if (want && !have) glEnableVertexAttribArray(a);
    if (!want && have) glDisableVertexAttribArray(a);
  }
  enabledAttributes_ = mask;
}

void GlRenderDevice::ApplyState(const DrawState& s) {
  s.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
  // Less-or-equal lets the sky, which lies at the far plane, pass against a depth buffer cleared
  // to 1.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
  s.cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
  if (s.blend) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
}

void GlRenderDevice::BindMesh(const GpuMesh& gpu) {
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  SetAttributes(AttributeBit(kPosition) | AttributeBit(kNormal) | AttributeBit(kColor));
  // Each pointer call captures the array buffer bound at that moment, so the mesh's vertex buffer
  // has to be bound first.
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
}

void GlRenderDevice::SetDrawUniforms(const GlProgram& p, const Mat4& model, const MaterialParams& mat) {
  float normal[9];
  NormalMatrix(model, normal);
  glUniformMatrix4fv(p.model, 1, GL_FALSE, model.m);
  glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normal);
  glUniform4f(p.baseColor, mat.baseColor.r, mat.baseColor.g, mat.baseColor.b, mat.baseColor.a);
  SetColor3(p.emission, mat.emission);
  glUniform1f(p.ambientPower, mat.ambientPower);
  glUniform1f(p.fade, Mathf::Clamp01(mat.fade));
  if (p.specular >= 0) glUniform1f(p.specular, mat.specular);
}

void GlRenderDevice::ScissorTo(const Rect& r) const {
  glEnable(GL_SCISSOR_TEST);
  // The rect is relative to the view, and offsetX_ moves it to surface pixels. Negative sizes
  // become 0, since GL rejects them with an error.
  glScissor(static_cast<GLint>(std::floor(r.x)) + offsetX_, static_cast<GLint>(std::floor(r.y)),
            static_cast<GLsizei>(std::max(0.0f, std::ceil(r.width))),
            static_cast<GLsizei>(std::max(0.0f, std::ceil(r.height))));
}

void GlRenderDevice::Render(const FrameDesc& f) {
  // The counter is carried over the reset of the statistics, and it advances even for a frame that
  // is then skipped.
  const uint64_t frameNumber = stats_.frame + 1;
  stats_ = FrameStats{};
  stats_.frame = frameNumber;
  stats_.viewportWidth = f.viewportWidth;
  stats_.viewportHeight = f.viewportHeight;
  width_ = f.viewportWidth;
  height_ = f.viewportHeight;
  if (!ready_ || width_ <= 0 || height_ <= 0) return;

  // The camera's axes in the world are the rows of the view's rotation.
  const Mat4& v = f.view;
  // Matrices are stored column by column, so the first row sits at 0, 4 and 8.
  cameraRight_ = {v.m[0], v.m[4], v.m[8]};
  cameraUp_ = {v.m[1], v.m[5], v.m[9]};
  cameraForward_ = {v.m[2], v.m[6], v.m[10]};
  // The view takes the camera to the origin, so its inverse takes the origin back to the camera.
  cameraPos_ = v.Inverse().MultiplyPoint3x4(Vec3::Zero());
  viewProj_ = f.projection * f.view;
  viewMirrored_ = viewProj_.Determinant() < 0.0f;

  glDisable(GL_SCISSOR_TEST);
  // Alpha stays 1 in the framebuffer: screenshots and a browser canvas
  // would otherwise show through wherever something blended.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // glClear obeys the depth mask, so writing must be on or the last frame's depth would remain.
  glDepthMask(GL_TRUE);
  glClearDepthf(1.0f);
  // On a surface wider than the view, the view sits at an offset between margins: 1080 pixels at
  // offset 420 on a surface of 1920 leave 420 on either side. Otherwise the offset is dropped and
  // the view starts at 0.
  offsetX_ = f.surfaceWidth > width_ ? f.viewportX : 0;
  surfaceWidth_ = f.surfaceWidth > width_ ? f.surfaceWidth : width_;
  if (surfaceWidth_ > width_) {
    glViewport(0, 0, surfaceWidth_, height_);
    glClearColor(f.marginColor.r, f.marginColor.g, f.marginColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear ignores the viewport, so the scissor is what keeps the second clear from painting
    // over the margins.
    glEnable(GL_SCISSOR_TEST);
    glScissor(offsetX_, 0, width_, height_);
  }
  glViewport(offsetX_, 0, width_, height_);
  // Below the horizon a fogged sky is all fog (see DrawSky).
  const Color clear = !f.sky.enabled ? f.clearColor : (f.fog.enabled ? f.fog.color : f.sky.horizon);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  // The clears have written alpha as 1; from here on drawing cannot change it.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

  DrawMeshes(f);
  DrawEffects(f);
  DrawUi(f);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// With fog on, everything below the horizon is the fog's colour (the sky's
// foot fades into it, as the far ground does), which the clear already
// paints; so the sky is drawn only above the horizon: the screen's quad cut
// by the line where the view ray turns level.
static int SkyAboveHorizon(const Mat4& inverse, float out[10]) {
  // The ray's height at the far plane is linear over the screen, and its
  // w keeps one sign there.
  const float wSign = inverse.m[15] + inverse.m[11] < 0.0f ? -1.0f : 1.0f;
  // The y row of the inverse times the clip point (x, y, 1, 1). Only the sign and the ratios
  // between corners are used, so multiplying by the sign of w can replace the division by w.
  const auto height = [&](float x, float y) {
    return wSign * (inverse.m[1] * x + inverse.m[5] * y + inverse.m[9] + inverse.m[13]);
  };
  static constexpr float kScreen[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  int n = 0;
  // Walks the screen's edges, keeping corners at or above the horizon and adding a point where an
  // edge crosses it. The points come out in order round the polygon, ready for a triangle fan; a
  // view wholly below the horizon gives none.
  for (int i = 0; i < 4; ++i) {
    const float* a = kScreen[i];
    const float* b = kScreen[(i + 1) % 4];
    const float ha = height(a[0], a[1]), hb = height(b[0], b[1]);
    if (ha >= 0.0f) {
      out[n * 2] = a[0];
      out[n * 2 + 1] = a[1];
      ++n;
    }
    if ((ha >= 0.0f) != (hb >= 0.0f)) {
      // The share of the edge before the crossing: heights 1 and -3 give 1 / 4 = 0.25. The two
      // signs differ here, so the divisor cannot be 0.
      const float t = ha / (ha - hb);
      out[n * 2] = a[0] + (b[0] - a[0]) * t;
      out[n * 2 + 1] = a[1] + (b[1] - a[1]) * t;
      ++n;
    }
  }
  return n;
}

void GlRenderDevice::DrawSky(const FrameDesc& f) {
  Mat4 rotation = f.view;
  // Without the translation the sky depends only on where the camera looks, so it never comes
  // nearer as the camera moves.
  rotation.m[12] = rotation.m[13] = rotation.m[14] = 0.0f;
  const Mat4 inverse = (f.projection * rotation).Inverse();
  float corners[10] = {-1, -1, 1, -1, 1, 1, -1, 1};
  const int count = f.fog.enabled ? SkyAboveHorizon(inverse, corners) : 4;
  // Fewer than three points enclose no area: the whole view is below the horizon and the clear
  // colour already covers it.
  if (count < 3) return;
  UseProgram(sky_);
  glUniformMatrix4fv(sky_.invViewProj, 1, GL_FALSE, inverse.m);
  SetColor3(sky_.top, f.sky.top);
  SetColor3(sky_.horizon, f.sky.horizon);
  SetColor3(sky_.bottom, f.sky.bottom);
  glUniform1f(sky_.blendHeight, std::max(f.sky.blendHeight, 0.01f));
  SetColor3(sky_.fogColor, f.fog.color);
  glUniform3f(sky_.fog, 0.0f, 0.0f, f.fog.enabled ? 1.0f : 0.0f);
  // At the far plane, after the opaque meshes: only the pixels they left
  // empty are shaded, which on a software renderer is most of the saving.
  ApplyState(DrawState{.depthTest = true});
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * 2 * sizeof(float)), corners);
  SetAttributes(AttributeBit(kPosition));
  // Each corner has two floats, tightly packed; GL fills in z as 0 and w as 1.
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glDrawArrays(GL_TRIANGLE_FAN, 0, count);
  ++stats_.drawCalls;
}

void GlRenderDevice::DrawMeshes(const FrameDesc& f) {
  // Holds indices into the frame's mesh list, not copies of the draws. The depths are addressed by
  // those same indices, so sorting this list leaves them valid.
  order_.clear();
  size_t opaque = 0;
  for (uint32_t i = 0; i < f.meshes.size(); ++i) {
    if (!HasMesh(f.meshes[i].mesh)) {
      ++stats_.missingMeshes;
      continue;
    }
    order_.push_back(i);
  }
  // Opaque first, grouped by program, culling and mesh; then transparent ones
  // farthest first so each blends over what is behind it.
  depth_.resize(f.meshes.size());
  for (uint32_t i : order_) {
    const Mat4& m = f.meshes[i].model;
    // Measured along the view direction from the model's origin, so a large transparent mesh is
    // sorted by its origin and not by its nearest point.
    depth_[i] = Vec3::Dot(Vec3{m.m[12], m.m[13], m.m[14]} - cameraPos_, cameraForward_);
  }
  // No stable algorithms here: they allocate. Ties fall back to list order.
  const auto split =
      std::partition(order_.begin(), order_.end(), [&](uint32_t i) { return !f.meshes[i].material.IsTransparent(); });
  opaque = static_cast<size_t>(split - order_.begin());
  std::sort(order_.begin(), split, [&](uint32_t a, uint32_t b) {
    const MeshDraw &x = f.meshes[a], &y = f.meshes[b];
    if (x.material.shader != y.material.shader) return x.material.shader < y.material.shader;
    if (x.material.doubleSided != y.material.doubleSided) return x.material.doubleSided < y.material.doubleSided;
    // Falling back to the list position keeps the order the same from frame to frame for equal
    // keys, which an unstable sort alone would not promise.
    return x.mesh != y.mesh ? x.mesh < y.mesh : a < b;
  });
  std::sort(split, order_.end(),
            [&](uint32_t a, uint32_t b) { return depth_[a] != depth_[b] ? depth_[a] > depth_[b] : a < b; });
  stats_.meshDraws = static_cast<int>(order_.size());
  stats_.opaqueDraws = static_cast<int>(opaque);
  stats_.transparentDraws = static_cast<int>(order_.size() - opaque);
  if (order_.empty()) {
    if (f.sky.enabled) DrawSky(f);
    return;
  }

  // Frame-wide uniforms, once per program.
  const Vec3 toLight = (-f.light.direction).Normalized();
  // The shader gets the inverse of the span: fog from 20 to 60 sends 1 / 40 = 0.025. The lower
  // limit avoids dividing by zero when start and end are equal.
  const float fogSpan = std::max(f.fog.end - f.fog.start, 1e-4f);
  for (const GlProgram* p : {&lit_, &unlit_}) {
    UseProgram(*p);
    glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, viewProj_.m);
    glUniform3f(p->toLight, toLight.x, toLight.y, toLight.z);
    const Color light = f.light.color * f.light.intensity;
    SetColor3(p->lightColor, light);
    SetColor3(p->ambient, f.ambient);
    glUniform3f(p->cameraPos, cameraPos_.x, cameraPos_.y, cameraPos_.z);
    SetColor3(p->fogColor, f.fog.color);
    glUniform3f(p->fog, f.fog.start, 1.0f / fogSpan, f.fog.enabled ? 1.0f : 0.0f);
  }
  // The hemisphere of the lit program: the zone's sky above, its haze below.
  UseProgram(lit_);
  SetColor3(lit_.skyTint, f.sky.enabled ? f.sky.top : f.ambient);
  SetColor3(lit_.groundTint, f.fog.color);

  ApplyState(DrawState{.depthTest = true, .depthWrite = true});
  MeshId boundMesh = kNoMesh;
  // -1 equals neither wanted value, so the first draw sets both states.
  int cull = -1, front = -1;
  for (size_t n = 0; n < order_.size(); ++n) {
    // The first transparent draw. The sky goes in just before it, so that transparent meshes blend
    // over the sky while the opaque ones already hide what they cover.
    if (n == opaque) {
      if (f.sky.enabled) {
        DrawSky(f);
        // The sky bound its own vertex buffer and attributes, so even the same mesh must be bound
        // again.
        boundMesh = kNoMesh;
        front = -1;
      }
      ApplyState(DrawState{.depthTest = true, .blend = true});
      // ApplyState sets culling too, so the remembered value no longer holds.
      cull = -1;
    }
    const MeshDraw& draw = f.meshes[order_[n]];
    const MaterialParams& mat = draw.material;
    const GlProgram& p = mat.shader == ShaderKind::Unlit ? unlit_ : lit_;
    UseProgram(p);
    if (draw.mesh != boundMesh) {
      BindMesh(meshes_[draw.mesh - 1]);
      boundMesh = draw.mesh;
    }
    const int wantCull = mat.doubleSided ? 0 : 1;
    if (wantCull != cull) {
      wantCull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
      cull = wantCull;
    }
    // Meshes wind outward in a left-handed world, which the screen shows
    // clockwise; a mirroring model or camera turns that round.
    const bool mirrored = viewMirrored_ != (Determinant3(draw.model) < 0.0f);
    // Two mirrorings cancel out: a mirrored model seen through a mirrored view is clockwise again.
    const int wantFront = mirrored ? GL_CCW : GL_CW;
    if (wantFront != front) {
      glFrontFace(static_cast<GLenum>(wantFront));
      front = wantFront;
    }
    SetDrawUniforms(p, draw.model, mat);
    // With an index buffer bound, the last argument is an offset into it, and null means its
    // start.
    glDrawElements(GL_TRIANGLES, meshes_[draw.mesh - 1].indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
  }
  // Without transparent draws the loop never reaches the point where it draws the sky, so the sky
  // is drawn here. The two conditions exclude each other, so it is not drawn twice.
  if (opaque == order_.size() && f.sky.enabled) DrawSky(f);
  ApplyState(DrawState{.depthWrite = true});
}

// A model icon: its own viewport over the rect, a fresh depth inside it, and
// a fixed light from the upper left and in front, so every icon is lit alike
// whatever the scene's sun does.
void GlRenderDevice::DrawUiMesh(const UiMesh& m, const std::optional<Rect>& clip) {
  if (!HasMesh(m.mesh)) {
    ++stats_.missingMeshes;
    return;
  }
  Rect area = m.rect;
  if (clip) {
    // The part of the rect inside the clip: a rect from 90 to 110 in a clip ending at 100 keeps 90
    // to 100. An empty overlap draws nothing.
    const float x0 = std::max(area.x, clip->x), y0 = std::max(area.y, clip->y);
    const float x1 = std::min(area.x + area.width, clip->x + clip->width);
    const float y1 = std::min(area.y + area.height, clip->y + clip->height);
    if (x1 <= x0 || y1 <= y0) return;
    area = Rect{x0, y0, x1 - x0, y1 - y0};
  }
  // The viewport takes the whole rect and only the scissor takes the clipped area, so a partly
  // hidden icon is cut off and not squeezed.
  glViewport(static_cast<GLint>(std::floor(m.rect.x)) + offsetX_, static_cast<GLint>(std::floor(m.rect.y)),
             static_cast<GLsizei>(std::ceil(m.rect.width)), static_cast<GLsizei>(std::ceil(m.rect.height)));
  ScissorTo(area);
  const MaterialParams& mat = m.material;
  ApplyState(DrawState{.depthTest = true, .depthWrite = true, .blend = mat.IsTransparent()});
  // The clear obeys both the scissor and the depth mask, so it has to follow the two calls above:
  // one keeps it inside the icon, the other turns depth writing on.
  if (m.clearDepth) glClear(GL_DEPTH_BUFFER_BIT);
  const GlProgram& p = mat.shader == ShaderKind::Unlit ? unlit_ : lit_;
  UseProgram(p);
  const Vec3 toLight = Vec3{-0.45f, 0.75f, -0.5f}.Normalized();
  // These overwrite the scene's values in the shared programs. DrawMeshes sets them again before
  // it draws any mesh, so they do not carry over into the next frame's scene.
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, m.projection.m);
  glUniform3f(p.toLight, toLight.x, toLight.y, toLight.z);
  glUniform3f(p.lightColor, 0.85f, 0.85f, 0.85f);
  glUniform3f(p.ambient, 0.42f, 0.42f, 0.47f);
  if (p.skyTint >= 0) glUniform3f(p.skyTint, 1.0f, 1.0f, 1.0f);
  if (p.groundTint >= 0) glUniform3f(p.groundTint, 1.0f, 1.0f, 1.0f);
  glUniform3f(p.cameraPos, 0.0f, 0.0f, -10.0f);
  // The third value is the fog switch, here off; the first two are then only placeholders for
  // start and inverse span.
  glUniform3f(p.fog, 0.0f, 1.0f, 0.0f);
  SetDrawUniforms(p, m.model, mat);
  const GpuMesh& gpu = meshes_[m.mesh - 1];
  BindMesh(gpu);
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_SHORT, nullptr);
  ++stats_.drawCalls;
  // Back to the UI's own clip.
  if (clip) {
    ScissorTo(*clip);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

void GlRenderDevice::DrawQuads(int quadCount) {
  // The indices come from the bound element buffer, so the shared quad buffer must be bound and
  // the vertices described before this. One call can cover at most kMaxQuadsPerDraw quads.
  glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_SHORT, nullptr);
  ++stats_.drawCalls;
}

bool GlRenderDevice::ReadPixels(int& w, int& h, std::vector<uint8_t>& rgba) {
  if (!ready_ || width_ <= 0 || height_ <= 0) return false;
  // The whole surface is read, margins included, so the width can exceed the view's. GL returns
  // the bottom row first.
  w = surfaceWidth_ > width_ ? surfaceWidth_ : width_;
  h = height_;
  rgba.resize(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // Alpha is every fourth byte, from 3 on; it is forced to opaque whatever the framebuffer holds
  // or lacks.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return glGetError() == GL_NO_ERROR;
}

}  // namespace tt
