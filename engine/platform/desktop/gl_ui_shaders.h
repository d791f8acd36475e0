#pragma once
// GLSL ES 1.00 sources of the UI pass: one short program per kind of quad.
// A software renderer runs every branch of a shader at every pixel, so no
// program here chooses between shapes; the pass sorts quads into batches by
// kind instead (gl_ui_pass.cpp): flat rects, panels, and atlas quads (glyphs
// and icons).
//
// Every program reads the same vertex (UiVertex in gl_render_device.h):
//   aPosition  framebuffer pixels, origin bottom-left
//   aLocal     panels: pixels from the rect's centre, along its own axes;
//              atlas quads: texture uv
//   aColor, aOutline
//   aShape     x: where along a linear fill the vertex lies (0..1, -1 for
//              none), y: the fill's amount, z: outline px, w: softness px
//   aSize      panels: the box's half size px (a circle's is its radius
//              both ways), corner radius px, ring width px (0: filled);
//              atlas quads: x is px of distance per atlas step

namespace tt::gl_ui_shaders {

#define TT_UI_PRECISION \
  "#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump float;\n#endif\n"

inline constexpr const char* kVertex = R"(
attribute vec2 aPosition;
attribute vec2 aLocal;
attribute vec4 aColor;
attribute vec4 aOutline;
attribute vec4 aShape;
attribute vec4 aSize;
uniform vec2 uInvHalfScreen;
varying vec2 vLocal;
varying vec4 vColor;
varying vec4 vOutline;
varying vec4 vShape;
varying vec4 vSize;
void main() {
  vLocal = aLocal;
  vColor = aColor;
  vOutline = aOutline;
  vShape = aShape;
  vSize = aSize;
  gl_Position = vec4(aPosition * uInvHalfScreen - 1.0, 0.0, 1.0);
}
)";

// The edge, the outline outside it and a linear fill, shared by the
// programs below once each has its distance `d` in pixels.
#define TT_UI_COVER                                                        \
  "  if (vShape.x > vShape.y) discard;\n"                                  \
  "  float soft = max(vShape.w, 1.0);\n"                                   \
  "  float inside = clamp(0.5 - d / soft, 0.0, 1.0);\n"                    \
  "  float covered = clamp(0.5 - (d - vShape.z) / soft, 0.0, 1.0);\n"      \
  "  vec4 color = vShape.z > 0.0 ? mix(vOutline, fill, inside) : fill;\n"  \
  "  gl_FragColor = vec4(color.rgb, color.a * covered);\n"

// Rounded rects, circles (a rounded rect that is all corner) and rings. A
// radial fill (timers, the wheel's slices) is cut by the quads the pass
// builds, so no program here works out an angle.
#define TT_UI_PANEL_DISTANCE                                                     \
  "  vec2 q = abs(vLocal) - (vSize.xy - vSize.z);\n"                             \
  "  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vSize.z;\n"       \
  "  d = vSize.w > 0.0 ? abs(d + vSize.w * 0.5) - vSize.w * 0.5 : d;\n"

inline constexpr const char* kPanelFragment = TT_UI_PRECISION R"(
varying vec2 vLocal;
varying vec4 vColor;
varying vec4 vOutline;
varying vec4 vShape;
varying vec4 vSize;
void main() {
  vec4 fill = vColor;
)" TT_UI_PANEL_DISTANCE TT_UI_COVER "}\n";

// Plain rects on pixel lines (dims, backdrops): only their colour.
inline constexpr const char* kFlatFragment = TT_UI_PRECISION R"(
varying vec4 vColor;
void main() {
  gl_FragColor = vColor;
}
)";

// Glyphs and icons: a distance read from the one atlas both live in. The
// texel's red is the fill's shade and green a glint on top (the coin's face);
// glyphs and flat icons have 1 and 0 there.
inline constexpr const char* kAtlasFragment = TT_UI_PRECISION R"(
varying vec2 vLocal;
varying vec4 vColor;
varying vec4 vOutline;
varying vec4 vShape;
varying vec4 vSize;
uniform sampler2D uAtlas;
void main() {
  vec4 texel = texture2D(uAtlas, vLocal);
  float d = (0.50196 - texel.a) * vSize.x;
  vec4 fill = vec4(vColor.rgb * texel.r + texel.g, vColor.a);
)" TT_UI_COVER "}\n";

#undef TT_UI_PANEL_DISTANCE
#undef TT_UI_COVER
#undef TT_UI_PRECISION

}  // namespace tt::gl_ui_shaders
