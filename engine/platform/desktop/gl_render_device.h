#pragma once
// RenderDevice on OpenGL ES 2.0 (the subset WebGL 1 shares). Needs a
// current context, such as the one GlfwWindow::Open leaves behind.
//
// A frame draws in this order: opaque meshes (sorted to save state
// changes), the sky behind them, transparent meshes farthest first, trails and particles (alpha,
// then additive), then the UI in list order (batched by kind of quad where
// quads do not overlap). Particles, trails and UI each go
// through one growing vertex buffer, so their cost is a few draw calls a
// frame however many quads there are.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/desktop/gl_program.h"
#include "engine/render/font_atlas.h"
#include "engine/render/icon_atlas.h"
#include "engine/render/render_device.h"
#include "engine/render/text_layout.h"

namespace tt {

class GlRenderDevice final : public RenderDevice {
 public:
  GlRenderDevice();
  ~GlRenderDevice() override;
  GlRenderDevice(const GlRenderDevice&) = delete;
  GlRenderDevice& operator=(const GlRenderDevice&) = delete;

  // The atlas the build baked (TT_FONT_ATLAS, set by CMake).
  static std::filesystem::path DefaultFontAtlas();

  // Compiles the shaders and loads the baked font atlas. On failure returns
  // false with the reason (a shader log, a missing atlas) and the device
  // draws nothing.
  bool Init(std::string& error, const std::filesystem::path& fontAtlas = DefaultFontAtlas());

  MeshId CreateMesh(const MeshData& mesh) override;
  void DestroyMesh(MeshId id) override;
  bool HasMesh(MeshId id) const override;

  void Render(const FrameDesc& frame) override;
  // Reads the back buffer, so call it after Render and before swapping.
  bool ReadPixels(int& w, int& h, std::vector<uint8_t>& rgba) override;
  const FrameStats& LastFrame() const override { return stats_; }
  const GlyphMetrics& Metrics() const override { return font_; }
  // Samples a pixel of the framebuffer it draws to (0 or 1: no multisampling).
  int Samples() const { return samples_; }

 private:
  struct GpuMesh {
    unsigned vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  // Billboards and ribbons: world position, colour, footprint.
  struct FxVertex {
    float x, y, z;
    uint8_t r, g, b, a;
    float shape, u, v, pad;
  };
  // One layout for every UI program; what each field means per kind of
  // quad is written beside the shaders (gl_ui_shaders.h).
  struct UiVertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
    uint8_t or_, og, ob, oa;
    float along, amount, outline, softness;
    float s0, s1, s2, s3;
  };
  // The UI's kinds of quad, one program each.
  enum class UiKind : uint8_t { Flat, Panel, Atlas };
  static constexpr int kUiKinds = 3;
  // Quads of one kind drawn by one call. A quad joins the latest batch of
  // its kind unless a batch after that one overlaps it, so list order holds
  // wherever quads overlap.
  struct UiBatch {
    UiKind kind;
    uint32_t quads = 0, first = 0;
    uint32_t firstQuad = 0;  // the first of its quads in list order
    float x0, y0, x1, y1;    // bounds of its quads, pixels
  };

  // The fixed-function state one kind of draw wants; every pass sets it
  // through ApplyState, so none depends on what the pass before left.
  struct DrawState {
    bool depthTest = false;
    bool depthWrite = false;
    bool cull = false;
    bool blend = false;  // source alpha over what is there
  };

  void UseProgram(const GlProgram& p);
  void SetAttributes(int mask);
  void ApplyState(const DrawState& s);
  // The mesh's buffers and its position, normal and colour arrays.
  void BindMesh(const GpuMesh& gpu);
  // The per-draw uniforms of the mesh programs: model, normals, material.
  static void SetDrawUniforms(const GlProgram& p, const Mat4& model, const MaterialParams& mat);
  // Scissors to a rect in field pixels, wherever the field sits on the surface.
  void ScissorTo(const Rect& r) const;
  void DrawSky(const FrameDesc& f);
  void DrawMeshes(const FrameDesc& f);
  void DrawEffects(const FrameDesc& f);
  void DrawUi(const FrameDesc& f);
  void AddParticle(const ParticleQuad& q);
  void AddTrail(const FrameDesc& f, const TrailStrip& strip);
  void AddSprite(const UiSprite& s);
  void AddIcon(const UiSprite& s);
  void AddQuad(UiKind kind, const UiVertex (&corners)[4]);
  const GlProgram& UiProgram(UiKind kind) const;
  void AddText(const FrameDesc& f, const UiText& t);
  void FlushUi();
  void DrawUiMesh(const UiMesh& m, const std::optional<Rect>& clip);
  void BeginUi();
  void DrawQuads(int quadCount);

  bool ready_ = false;
  int samples_ = 0;
  GlProgram lit_, unlit_, sky_, fx_, uiFlat_, uiPanel_, uiAtlas_;
  const GlProgram* current_ = nullptr;
  int enabledAttributes_ = 0;
  unsigned skyVbo_ = 0, quadIbo_ = 0, streamVbo_ = 0, atlasTexture_ = 0;
  size_t streamCapacity_ = 0;
  std::vector<GpuMesh> meshes_;  // by id - 1; destroyed slots are zero
  FontAtlas font_;
  IconAtlas icons_;
  float fontV_ = 1.0f;  // the font's share of the atlas texture's height
  int iconsTop_ = 0;    // texel row where the icons start in it
  int atlasWidth_ = 1, atlasHeight_ = 1;
  TextLayout layout_;

  // Per-frame scratch, kept between frames so steady frames do not allocate.
  std::vector<uint32_t> order_;
  std::vector<float> depth_;
  std::vector<FxVertex> fxVertices_;
  std::vector<UiVertex> uiVertices_;  // in list order
  std::vector<uint16_t> uiQuadBatch_;  // the batch of each of them
  std::vector<std::array<float, 4>> uiQuadBounds_;  // and its bounds, pixels
  std::vector<UiBatch> uiBatches_;
  std::vector<UiVertex> uiOrdered_;  // batch by batch, as uploaded
  std::vector<PlacedGlyph> glyphs_;
  Vec3 cameraPos_{}, cameraRight_{}, cameraUp_{}, cameraForward_{};
  Mat4 viewProj_ = Mat4::Identity();
  bool viewMirrored_ = false;
  int width_ = 0, height_ = 0;
  int offsetX_ = 0, surfaceWidth_ = 0;  // the field on a wider surface
  FrameStats stats_;
};

}  // namespace tt
