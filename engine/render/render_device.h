#pragma once
// The drawing half of the engine, without any graphics API. Whoever reads
// the scene fills one FrameDesc per frame and hands it to a RenderDevice;
// the GLES2 device draws it, the null device only counts it.
//
// Allocation: keep one FrameDesc alive and call Clear() at the start of each
// frame. Clear() empties the lists but keeps their capacity, so once the
// lists have grown to a frame's size nothing more is allocated.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "engine/render/mesh_data.h"
#include "engine/render/text_layout.h"

namespace tt {

using MeshId = uint32_t;
inline constexpr MeshId kNoMesh = 0;

enum class ShaderKind : uint8_t { Lit, Unlit };

struct MaterialParams {
  // The float properties the game animates by name.
  static constexpr std::string_view kAmbientPower = "_AmbientPower";  // extra glow, 0 = none
  static constexpr std::string_view kFade = "_Fade";                  // opacity, 1 = opaque

  ShaderKind shader = ShaderKind::Lit;
  Color baseColor = Color::White();  // multiplies the vertex colours
  Color emission = Color::Black();   // added after lighting (rgb)
  float ambientPower = 0.0f;
  float fade = 1.0f;
  float specular = 0.0f;  // the lit shader's shine, from the material's "_Specular"
  bool doubleSided = false;

  // False (and nothing changes) for a name this material does not have.
  bool SetFloat(std::string_view name, float value);
  std::optional<float> GetFloat(std::string_view name) const;
  // Transparent draws go after the opaque ones, farthest first.
  bool IsTransparent() const { return fade < 1.0f || baseColor.a < 1.0f; }
};

struct MeshDraw {
  MeshId mesh = kNoMesh;
  Mat4 model = Mat4::Identity();
  MaterialParams material;
};

// Vertical gradient behind everything, by view direction: the horizon colour
// at eye level, blending to `top` (or `bottom`) at the elevation whose sine
// is `blendHeight`.
struct SkyGradient {
  bool enabled = true;
  Color top{0.35f, 0.65f, 1.0f, 1};
  Color horizon{0.85f, 0.93f, 1.0f, 1};
  Color bottom{0.75f, 0.85f, 0.95f, 1};
  float blendHeight = 0.5f;
};

// Linear fog by distance from the camera.
struct Fog {
  bool enabled = false;
  Color color{0.85f, 0.93f, 1.0f, 1};
  float start = 20.0f;
  float end = 60.0f;
};

struct DirectionalLight {
  Vec3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels
  Color color = Color::White();
  float intensity = 1.0f;
};

enum class BlendMode : uint8_t { Alpha, Additive };
enum class ParticleShape : uint8_t { SoftDot, Round, Square };

// A camera-facing quad.
struct ParticleQuad {
  Vec3 position;
  Vec2 size{1, 1};
  float rotation = 0.0f;  // degrees about the view axis
  Color color = Color::White();
  BlendMode blend = BlendMode::Alpha;
  ParticleShape shape = ParticleShape::SoftDot;
};

// A camera-facing ribbon through points, oldest first. Its points are
// FrameDesc::trailPoints[firstPoint, firstPoint + pointCount).
struct TrailPoint {
  Vec3 position;
  float width = 0.1f;
  Color color = Color::White();
};
struct TrailStrip {
  uint32_t firstPoint = 0;
  uint32_t pointCount = 0;
  BlendMode blend = BlendMode::Alpha;
};

// --- UI: framebuffer pixels, origin bottom-left, drawn in list order on top.

enum class SpriteShape : uint8_t {
  RoundedRect,
  Circle,
  Coin,
  Play,
  Pause,
  Star,
  Heart,
  Lock,
  Gear,
  SoundOn,
  SoundOff,
  Blade,
  Ring,  // a circle outline `cornerRadius` pixels wide
  Chest,
  Restart,
  Gift,
  Wheel,
  ShopBag,
  Snowflake,    // slower animals
  DoubleBlade,  // double damage
};
enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial };

struct UiSprite {
  Rect rect;
  Color color = Color::White();
  SpriteShape shape = SpriteShape::RoundedRect;
  float cornerRadius = 0.0f;  // pixels
  FillMethod fill = FillMethod::None;
  float fillAmount = 1.0f;  // 0..1: left to right, bottom to top, or clockwise from 12
  float rotation = 0.0f;    // degrees counter-clockwise about the rect's centre
  Color outlineColor = Color::Black();
  float outlineWidth = 0.0f;  // pixels, drawn outside the shape
  float softness = 0.0f;      // pixels over which the edge fades (shadows)
};

struct UiText {
  Rect rect;
  float pixelSize = 32.0f;
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  TextVAlign verticalAlign = TextVAlign::Middle;
  bool wrap = false;  // break lines at spaces to fit the rect's width
  Color outlineColor = Color::Black();
  float outlineWidth = 0.0f;              // pixels
  Color coinColor{1.0f, 0.8f, 0.15f, 1};  // inline coin icons (kInlineCoin)
  // Filled in by FrameDesc::AddText.
  uint32_t textOffset = 0, textLength = 0;
  uint32_t firstSpan = 0, spanCount = 0;
};

// Scissor for the commands that follow; an empty optional clears it.
struct UiClip {
  std::optional<Rect> rect;
};

// A lit mesh drawn into a rect of the UI (model icons), over what the UI drew
// before it. `model` places the mesh in the icon's own space (x right, y up,
// z away from the viewer) and `projection` maps that space onto the rect;
// the light is the icon's own, from the upper left and in front.
struct UiMesh {
  Rect rect;  // framebuffer pixels
  MeshId mesh = kNoMesh;
  Mat4 model = Mat4::Identity();
  Mat4 projection = Mat4::Identity();
  MaterialParams material;
  bool clearDepth = true;  // the icon's first sub-mesh starts a fresh depth
};

using UiCommand = std::variant<UiSprite, UiText, UiClip, UiMesh>;

struct FrameDesc {
  int viewportWidth = 0, viewportHeight = 0;  // pixels
  // Where the viewport sits on a wider surface (the play field of a
  // landscape window), and the surface's width; 0 when they are the same.
  int viewportX = 0, surfaceWidth = 0;
  Color marginColor{0.16f, 0.27f, 0.4f, 1};  // the surface beside the field
  Mat4 view = Mat4::Identity();
  Mat4 projection = Mat4::Identity();
  Color clearColor = Color::Black();  // seen only when the sky is off
  SkyGradient sky;
  Fog fog;
  DirectionalLight light;
  Color ambient{0.45f, 0.45f, 0.5f, 1};

  std::vector<MeshDraw> meshes;
  std::vector<ParticleQuad> particles;
  std::vector<TrailPoint> trailPoints;
  std::vector<TrailStrip> trails;
  std::vector<UiCommand> ui;
  std::string textChars;  // every run's UTF-8, back to back
  std::vector<TextColorSpan> textSpans;

  // Empties the lists, keeping their capacity; camera, sky, fog and light stay.
  void Clear();
  // Room for a busy frame of the game, so that the frame a burst of debris
  // or a row of pop-ups first appears in does not grow the lists.
  void Reserve();

  void AddMesh(MeshId mesh, const Mat4& model, const MaterialParams& material) {
    meshes.push_back(MeshDraw{mesh, model, material});
  }
  void AddParticle(const ParticleQuad& quad) { particles.push_back(quad); }
  void AddTrail(std::span<const TrailPoint> points, BlendMode blend = BlendMode::Alpha);
  void AddSprite(const UiSprite& sprite) { ui.emplace_back(sprite); }
  // Copies the text; `style` gives everything but the text and span fields.
  void AddText(std::string_view utf8, const UiText& style, std::span<const TextColorSpan> spans = {});
  void AddUiMesh(const UiMesh& mesh) { ui.emplace_back(mesh); }
  void SetClip(const Rect& rect) { ui.emplace_back(UiClip{rect}); }
  void ClearClip() { ui.emplace_back(UiClip{}); }

  std::string_view TextOf(const UiText& text) const {
    return std::string_view(textChars).substr(text.textOffset, text.textLength);
  }
  std::span<const TextColorSpan> SpansOf(const UiText& text) const {
    return std::span<const TextColorSpan>(textSpans).subspan(text.firstSpan, text.spanCount);
  }
};

// What the device was asked to draw last frame; for tests and the debug overlay.
struct FrameStats {
  uint64_t frame = 0;  // frames rendered so far
  int viewportWidth = 0, viewportHeight = 0;
  int meshDraws = 0;  // draws whose mesh exists
  int opaqueDraws = 0, transparentDraws = 0;
  int missingMeshes = 0;  // draws naming a mesh that does not exist
  int particles = 0;
  int trails = 0, trailPoints = 0;
  int uiCommands = 0, uiSprites = 0, uiTexts = 0, uiMeshes = 0;
  int glyphs = 0;     // laid-out characters, inline coins included
  int drawCalls = 0;  // GPU draw calls (0 on the null device)
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  // Uploads a mesh; kNoMesh when it is empty or does not fit. Meshes live
  // until destroyed: scene reloads do not touch them.
  virtual MeshId CreateMesh(const MeshData& mesh) = 0;
  virtual void DestroyMesh(MeshId id) = 0;
  virtual bool HasMesh(MeshId id) const = 0;

  virtual void Render(const FrameDesc& frame) = 0;
  // The frame just rendered, rows bottom first, 4 bytes a pixel. False when
  // the device has no pixels (headless).
  virtual bool ReadPixels(int& w, int& h, std::vector<uint8_t>& rgba) = 0;
  virtual const FrameStats& LastFrame() const = 0;

  // The metrics the device lays text out with, so that measuring and drawing agree.
  virtual const GlyphMetrics& Metrics() const = 0;

  // Size in pixels of the text's box: widest line by line count x line height.
  // With a wrap width, lines break at spaces as a wrapped UiText would.
  Vec2 MeasureText(std::string_view utf8, float pixelSize, float wrapWidth = 0.0f) const {
    return tt::MeasureText(Metrics(), utf8, pixelSize, wrapWidth);
  }
};

}  // namespace tt
