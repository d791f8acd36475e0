#include "engine/platform/desktop/gl_render_device.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <GLES2/gl2.h>

#include "engine/math/mathf.h"
#include "engine/platform/desktop/gl_shaders.h"

namespace tt {
namespace {

static_assert(sizeof(Vertex) == 48, "mesh vertices are uploaded as they are");

constexpr int kMaxQuadsPerDraw = 16384;  // 4 vertices each: the 16-bit index limit
constexpr float kGlyphShape = 100.0f;
constexpr float kAntialiasMargin = 1.5f;  // pixels around a sprite for its soft edge

enum Attribute : GLuint { kPosition, kNormal, kColor, kShape, kLocal, kOutline, kSize, kAttributeCount };
constexpr const char* kAttributeNames[kAttributeCount] = {
    "aPosition", "aNormal", "aColor", "aShape", "aLocal", "aOutline", "aSize"};
constexpr int Bit(Attribute a) { return 1 << a; }

uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

std::string ShaderLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data())
          : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log;
}

GLuint Compile(GLenum type, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + ShaderLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Upper 3x3 cofactors: the inverse transpose up to a scale, which the shader
// normalises away. Multiplied by the determinant's sign so mirrored models
// keep their normals pointing out.
void NormalMatrix(const Mat4& m, float out[9]) {
  const Vec3 c0{m.m[0], m.m[1], m.m[2]}, c1{m.m[4], m.m[5], m.m[6]}, c2{m.m[8], m.m[9], m.m[10]};
  Vec3 cols[3] = {Vec3::Cross(c1, c2), Vec3::Cross(c2, c0), Vec3::Cross(c0, c1)};
  const float sign = Vec3::Dot(c0, cols[0]) < 0.0f ? -1.0f : 1.0f;
  for (int c = 0; c < 3; ++c) {
    out[c * 3 + 0] = cols[c].x * sign;
    out[c * 3 + 1] = cols[c].y * sign;
    out[c * 3 + 2] = cols[c].z * sign;
  }
}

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
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
  }
  const GLuint buffers[] = {skyVbo_, quadIbo_, streamVbo_};
  glDeleteBuffers(3, buffers);
  glDeleteTextures(1, &atlasTexture_);
  for (Program* p : {&lit_, &unlit_, &sky_, &fx_, &ui_}) glDeleteProgram(p->id);
}

bool GlRenderDevice::BuildProgram(Program& p, const char* vs, const char* fs, std::string& error) {
  const GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return false;
  const GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return false;
  }
  p.id = glCreateProgram();
  glAttachShader(p.id, v);
  glAttachShader(p.id, f);
  // One attribute layout for every program, so switching programs never
  // needs the arrays re-described.
  for (GLuint a = 0; a < kAttributeCount; ++a) glBindAttribLocation(p.id, a, kAttributeNames[a]);
  glLinkProgram(p.id);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = GL_FALSE;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = "link: " + ShaderLog(p.id, true);
    return false;
  }
  const auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  p.viewProj = at("uViewProj");
  p.model = at("uModel");
  p.normalMatrix = at("uNormalMatrix");
  p.baseColor = at("uBaseColor");
  p.emission = at("uEmission");
  p.ambientPower = at("uAmbientPower");
  p.fade = at("uFade");
  p.toLight = at("uToLight");
  p.lightColor = at("uLightColor");
  p.ambient = at("uAmbient");
  p.cameraPos = at("uCameraPos");
  p.fogColor = at("uFogColor");
  p.fog = at("uFog");
  p.invViewProj = at("uInvViewProj");
  p.top = at("uTop");
  p.horizon = at("uHorizon");
  p.bottom = at("uBottom");
  p.blendHeight = at("uBlendHeight");
  p.invHalfScreen = at("uInvHalfScreen");
  p.atlas = at("uAtlas");
  return true;
}

bool GlRenderDevice::Init(std::string& error, const std::filesystem::path& font) {
  if (ready_) return true;
  if (!font_.Load(font, error)) return false;
  namespace s = gl_shaders;
  if (!BuildProgram(lit_, s::kMeshVertex, s::kLitFragment, error) ||
      !BuildProgram(unlit_, s::kMeshVertex, s::kUnlitFragment, error) ||
      !BuildProgram(sky_, s::kSkyVertex, s::kSkyFragment, error) ||
      !BuildProgram(fx_, s::kParticleVertex, s::kParticleFragment, error) ||
      !BuildProgram(ui_, s::kUiVertex, s::kUiFragment, error)) {
    return false;
  }

  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, 1};
  glGenBuffers(1, &skyVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);

  std::vector<uint16_t> quads(static_cast<size_t>(kMaxQuadsPerDraw) * 6);
  for (int q = 0; q < kMaxQuadsPerDraw; ++q) {
    const auto v = static_cast<uint16_t>(q * 4);
    const uint16_t pattern[6] = {v, static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2),
                                 v, static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 3)};
    std::copy(pattern, pattern + 6, quads.begin() + q * 6);
  }
  glGenBuffers(1, &quadIbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, quads.size() * sizeof(uint16_t), quads.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &streamVbo_);

  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, font_.Width(), font_.Height(), 0, GL_ALPHA,
               GL_UNSIGNED_BYTE, font_.Pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glUseProgram(ui_.id);
  glUniform1i(ui_.atlas, 0);

  const GLenum glError = glGetError();
  if (glError != GL_NO_ERROR) {
    error = "OpenGL ES error " + std::to_string(glError) + " while setting up";
    return false;
  }
  fxVertices_.reserve(4096);
  uiVertices_.reserve(4096);
  ready_ = true;
  return true;
}

MeshId GlRenderDevice::CreateMesh(const MeshData& mesh) {
  if (!ready_ || mesh.indices.empty() || mesh.vertices.empty() ||
      mesh.vertices.size() > kMaxMeshVertices) {
    return kNoMesh;
  }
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
  return static_cast<MeshId>(meshes_.size());
}

void GlRenderDevice::DestroyMesh(MeshId id) {
  if (!HasMesh(id)) return;
  GpuMesh& m = meshes_[id - 1];
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  m = GpuMesh{};
}

bool GlRenderDevice::HasMesh(MeshId id) const {
  return id != kNoMesh && id <= meshes_.size() && meshes_[id - 1].vbo != 0;
}

void GlRenderDevice::UseProgram(const Program& p) {
  if (current_ == &p) return;
  glUseProgram(p.id);
  current_ = &p;
}

void GlRenderDevice::SetAttributes(int mask) {
  for (GLuint a = 0; a < kAttributeCount; ++a) {
    const bool want = (mask >> a) & 1, have = (enabledAttributes_ >> a) & 1;
    if (want && !have) glEnableVertexAttribArray(a);
    if (!want && have) glDisableVertexAttribArray(a);
  }
  enabledAttributes_ = mask;
}

void GlRenderDevice::Render(const FrameDesc& f) {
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
  cameraRight_ = {v.m[0], v.m[4], v.m[8]};
  cameraUp_ = {v.m[1], v.m[5], v.m[9]};
  cameraForward_ = {v.m[2], v.m[6], v.m[10]};
  cameraPos_ = v.Inverse().MultiplyPoint3x4(Vec3::Zero());
  viewProj_ = f.projection * f.view;
  viewMirrored_ = viewProj_.Determinant() < 0.0f;

  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  // Alpha stays 1 in the framebuffer: screenshots and a browser canvas
  // would otherwise show through wherever something blended.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const Color clear = f.sky.enabled ? f.sky.horizon : f.clearColor;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

  if (f.sky.enabled) DrawSky(f);
  DrawMeshes(f);
  DrawEffects(f);
  DrawUi(f);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GlRenderDevice::DrawSky(const FrameDesc& f) {
  Mat4 rotation = f.view;
  rotation.m[12] = rotation.m[13] = rotation.m[14] = 0.0f;
  const Mat4 inverse = (f.projection * rotation).Inverse();
  UseProgram(sky_);
  glUniformMatrix4fv(sky_.invViewProj, 1, GL_FALSE, inverse.m);
  SetColor3(sky_.top, f.sky.top);
  SetColor3(sky_.horizon, f.sky.horizon);
  SetColor3(sky_.bottom, f.sky.bottom);
  glUniform1f(sky_.blendHeight, std::max(f.sky.blendHeight, 0.01f));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  SetAttributes(Bit(kPosition));
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  ++stats_.drawCalls;
}

void GlRenderDevice::DrawMeshes(const FrameDesc& f) {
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
    depth_[i] = Vec3::Dot(Vec3{m.m[12], m.m[13], m.m[14]} - cameraPos_, cameraForward_);
  }
  const auto split = std::stable_partition(order_.begin(), order_.end(), [&](uint32_t i) {
    return !f.meshes[i].material.IsTransparent();
  });
  opaque = static_cast<size_t>(split - order_.begin());
  std::sort(order_.begin(), split, [&](uint32_t a, uint32_t b) {
    const MeshDraw &x = f.meshes[a], &y = f.meshes[b];
    if (x.material.shader != y.material.shader) return x.material.shader < y.material.shader;
    if (x.material.doubleSided != y.material.doubleSided) return x.material.doubleSided < y.material.doubleSided;
    return x.mesh < y.mesh;
  });
  std::stable_sort(split, order_.end(), [&](uint32_t a, uint32_t b) { return depth_[a] > depth_[b]; });
  stats_.meshDraws = static_cast<int>(order_.size());
  stats_.opaqueDraws = static_cast<int>(opaque);
  stats_.transparentDraws = static_cast<int>(order_.size() - opaque);
  if (order_.empty()) return;

  // Frame-wide uniforms, once per program.
  const Vec3 toLight = (-f.light.direction).Normalized();
  const float fogSpan = std::max(f.fog.end - f.fog.start, 1e-4f);
  for (const Program* p : {&lit_, &unlit_}) {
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

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  SetAttributes(Bit(kPosition) | Bit(kNormal) | Bit(kColor));
  MeshId boundMesh = kNoMesh;
  int cull = -1, front = -1;
  for (size_t n = 0; n < order_.size(); ++n) {
    if (n == opaque) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    const MeshDraw& draw = f.meshes[order_[n]];
    const MaterialParams& mat = draw.material;
    const Program& p = mat.shader == ShaderKind::Unlit ? unlit_ : lit_;
    UseProgram(p);
    if (draw.mesh != boundMesh) {
      const GpuMesh& gpu = meshes_[draw.mesh - 1];
      glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
      glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, position)));
      glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, normal)));
      glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, color)));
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
    const int wantFront = mirrored ? GL_CCW : GL_CW;
    if (wantFront != front) {
      glFrontFace(static_cast<GLenum>(wantFront));
      front = wantFront;
    }
    float normal[9];
    NormalMatrix(draw.model, normal);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, draw.model.m);
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normal);
    glUniform4f(p.baseColor, mat.baseColor.r, mat.baseColor.g, mat.baseColor.b, mat.baseColor.a);
    SetColor3(p.emission, mat.emission);
    glUniform1f(p.ambientPower, mat.ambientPower);
    glUniform1f(p.fade, Mathf::Clamp01(mat.fade));
    glDrawElements(GL_TRIANGLES, meshes_[draw.mesh - 1].indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
  }
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

void GlRenderDevice::AddParticle(const ParticleQuad& q) {
  const float a = q.rotation * Mathf::Deg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  const Vec3 right = (cameraRight_ * c + cameraUp_ * s) * (q.size.x * 0.5f);
  const Vec3 up = (cameraUp_ * c - cameraRight_ * s) * (q.size.y * 0.5f);
  const uint8_t r = ToByte(q.color.r), g = ToByte(q.color.g), b = ToByte(q.color.b), al = ToByte(q.color.a);
  const auto shape = static_cast<float>(q.shape);
  static constexpr float kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& k : kCorner) {
    const Vec3 p = q.position + right * k[0] + up * k[1];
    fxVertices_.push_back(FxVertex{p.x, p.y, p.z, r, g, b, al, shape, k[0], k[1], 0});
  }
}

void GlRenderDevice::AddTrail(const FrameDesc& f, const TrailStrip& strip) {
  if (strip.pointCount < 2 || strip.firstPoint + strip.pointCount > f.trailPoints.size()) return;
  const TrailPoint* points = f.trailPoints.data() + strip.firstPoint;
  const int count = static_cast<int>(strip.pointCount);
  // Each point's sideways direction lies across both the ribbon and the view ray.
  auto side = [&](int i) {
    const Vec3 along = points[std::min(i + 1, count - 1)].position - points[std::max(i - 1, 0)].position;
    Vec3 across = Vec3::Cross(along, points[i].position - cameraPos_).Normalized();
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
      fxVertices_.push_back(FxVertex{corners[k].x, corners[k].y, corners[k].z, ToByte(c.r), ToByte(c.g),
                             ToByte(c.b), ToByte(c.a), shape, 0, kAcross[k], 0});
    }
    previousSide = nextSide;
  }
}

void GlRenderDevice::DrawQuads(int quadCount) {
  glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_SHORT, nullptr);
  ++stats_.drawCalls;
}

void GlRenderDevice::DrawEffects(const FrameDesc& f) {
  stats_.particles = static_cast<int>(f.particles.size());
  stats_.trails = static_cast<int>(f.trails.size());
  for (const TrailStrip& t : f.trails) stats_.trailPoints += static_cast<int>(t.pointCount);
  if (f.particles.empty() && f.trails.empty()) return;

  // Alpha-blended quads first (particles farthest first), additive ones after:
  // additive light does not care about order.
  fxVertices_.clear();
  size_t alphaVertices = 0;
  for (BlendMode mode : {BlendMode::Alpha, BlendMode::Additive}) {
    for (const TrailStrip& t : f.trails) {
      if (t.blend == mode) AddTrail(f, t);
    }
    order_.clear();
    for (uint32_t i = 0; i < f.particles.size(); ++i) {
      if (f.particles[i].blend == mode) order_.push_back(i);
    }
    if (mode == BlendMode::Alpha) {
      depth_.resize(f.particles.size());
      for (uint32_t i : order_) depth_[i] = Vec3::Dot(f.particles[i].position - cameraPos_, cameraForward_);
      std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) { return depth_[a] > depth_[b]; });
    }
    for (uint32_t i : order_) AddParticle(f.particles[i]);
    if (mode == BlendMode::Alpha) alphaVertices = fxVertices_.size();
  }

  UseProgram(fx_);
  glUniformMatrix4fv(fx_.viewProj, 1, GL_FALSE, viewProj_.m);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
  SetAttributes(Bit(kPosition) | Bit(kColor) | Bit(kShape));
  const size_t ranges[2][2] = {{0, alphaVertices}, {alphaVertices, fxVertices_.size()}};
  for (int r = 0; r < 2; ++r) {
    if (ranges[r][1] == ranges[r][0]) continue;
    r == 0 ? glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA) : glBlendFunc(GL_SRC_ALPHA, GL_ONE);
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
  glDepthMask(GL_TRUE);
}

void GlRenderDevice::AddSprite(const UiSprite& s) {
  const float hw = s.rect.width * 0.5f, hh = s.rect.height * 0.5f;
  if (hw <= 0.0f || hh <= 0.0f) return;
  const float margin = std::max(s.outlineWidth, 0.0f) + kAntialiasMargin;
  const float ex = hw + margin, ey = hh + margin;
  const Vec2 centre = s.rect.center();
  const float a = s.rotation * Mathf::Deg2Rad, c = std::cos(a), sn = std::sin(a);
  UiVertex v{};
  v.r = ToByte(s.color.r); v.g = ToByte(s.color.g); v.b = ToByte(s.color.b); v.a = ToByte(s.color.a);
  v.or_ = ToByte(s.outlineColor.r); v.og = ToByte(s.outlineColor.g);
  v.ob = ToByte(s.outlineColor.b); v.oa = ToByte(s.outlineColor.a);
  v.shape = static_cast<float>(s.shape);
  v.fill = static_cast<float>(s.fill);
  v.amount = Mathf::Clamp01(s.fillAmount);
  v.outline = std::max(s.outlineWidth, 0.0f);
  v.halfW = hw;
  v.halfH = hh;
  v.radius = std::max(s.cornerRadius, 0.0f);
  static constexpr float kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& k : kCorner) {
    const float dx = k[0] * ex, dy = k[1] * ey;
    v.x = centre.x + dx * c - dy * sn;
    v.y = centre.y + dx * sn + dy * c;
    v.u = dx / hw;
    v.v = dy / hh;
    uiVertices_.push_back(v);
  }
}

void GlRenderDevice::AddText(const FrameDesc& f, const UiText& t) {
  const TextBlock block{f.TextOf(t), t.pixelSize, t.rect, t.align, t.verticalAlign, t.wrap, t.color,
                        f.SpansOf(t)};
  layout_.Layout(font_, block, glyphs_);
  stats_.glyphs += static_cast<int>(glyphs_.size());
  const float size = t.pixelSize;
  const float distanceScale = 255.0f / font_.DistanceScale() * size / font_.BakeSize();
  const float outline = std::max(t.outlineWidth, 0.0f);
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
    v.r = ToByte(g.color.r); v.g = ToByte(g.color.g); v.b = ToByte(g.color.b); v.a = ToByte(g.color.a);
    v.or_ = ToByte(t.outlineColor.r); v.og = ToByte(t.outlineColor.g);
    v.ob = ToByte(t.outlineColor.b); v.oa = ToByte(t.outlineColor.a);
    v.shape = kGlyphShape;
    v.outline = outline;
    v.halfW = v.halfH = 1.0f;
    v.distanceScale = distanceScale;
    const float x0 = g.pen.x + glyph.x0 * size, x1 = g.pen.x + glyph.x1 * size;
    const float y0 = g.pen.y + glyph.y0 * size, y1 = g.pen.y + glyph.y1 * size;
    const float corners[4][4] = {{x0, y0, glyph.u0, glyph.v0}, {x1, y0, glyph.u1, glyph.v0},
                                 {x1, y1, glyph.u1, glyph.v1}, {x0, y1, glyph.u0, glyph.v1}};
    for (const auto& k : corners) {
      v.x = k[0]; v.y = k[1]; v.u = k[2]; v.v = k[3];
      uiVertices_.push_back(v);
    }
  }
}

void GlRenderDevice::FlushUi() {
  if (uiVertices_.empty()) return;
  for (size_t start = 0; start < uiVertices_.size(); start += kMaxQuadsPerDraw * 4) {
    const size_t count = std::min<size_t>(uiVertices_.size() - start, kMaxQuadsPerDraw * 4);
    glBufferData(GL_ARRAY_BUFFER, count * sizeof(UiVertex), uiVertices_.data() + start, GL_STREAM_DRAW);
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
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

void GlRenderDevice::DrawUi(const FrameDesc& f) {
  stats_.uiCommands = static_cast<int>(f.ui.size());
  if (f.ui.empty()) return;
  UseProgram(ui_);
  glUniform2f(ui_.invHalfScreen, 2.0f / width_, 2.0f / height_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
  SetAttributes(Bit(kPosition) | Bit(kLocal) | Bit(kColor) | Bit(kOutline) | Bit(kShape) | Bit(kSize));
  uiVertices_.clear();
  for (const UiCommand& command : f.ui) {
    if (const auto* sprite = std::get_if<UiSprite>(&command)) {
      ++stats_.uiSprites;
      AddSprite(*sprite);
    } else if (const auto* text = std::get_if<UiText>(&command)) {
      ++stats_.uiTexts;
      AddText(f, *text);
    } else if (const auto* clip = std::get_if<UiClip>(&command)) {
      FlushUi();
      if (clip->rect) {
        const Rect& r = *clip->rect;
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::floor(r.x)), static_cast<GLint>(std::floor(r.y)),
                  static_cast<GLsizei>(std::max(0.0f, std::ceil(r.width))),
                  static_cast<GLsizei>(std::max(0.0f, std::ceil(r.height))));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
    }
  }
  FlushUi();
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
}

bool GlRenderDevice::ReadPixels(int& w, int& h, std::vector<uint8_t>& rgba) {
  if (!ready_ || width_ <= 0 || height_ <= 0) return false;
  w = width_;
  h = height_;
  rgba.resize(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return glGetError() == GL_NO_ERROR;
}

}  // namespace tt
