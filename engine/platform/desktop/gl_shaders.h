#pragma once
// GLSL ES 1.00 sources for the GLES2 device. ES 1.00 is what WebGL 1 accepts
// too, so these must stay free of derivatives, texture LOD and dynamic loops.

namespace tt::gl_shaders {

// Precision preamble: highp where the driver has it, since fog needs world
// distances that mediump rounds too coarsely.
#define TT_GLSL_PRECISION \
  "#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump float;\n#endif\n"

inline constexpr const char* kMeshVertex = R"(
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
varying vec3 vNormal;
varying vec4 vColor;
varying vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// The lit surfaces are lit per vertex (the meshes are low-poly and flat
// shaded, so a vertex stands for its face) and fogged per vertex, which keeps
// the fragment work to a multiply-add on a software renderer:
// - ambient from the hemisphere: the zone's sky tint from above, its fog
//   (ground bounce) tint from below;
// - Lambert for the one directional light;
// - a rim of sky light on edges turned from the eye, so silhouettes read on
//   any ground;
// - a soft specular of the light, as strong as the material's "_Specular"
//   (gold, coins, boss bands, blades).
// _AmbientPower adds the surface's own colour on top, which is how flashes
// make a trunk glow without a second pass.
inline constexpr const char* kLitVertex = R"(
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSkyTint;
uniform vec3 uGroundTint;
uniform float uSpecular;
uniform vec3 uCameraPos;
uniform vec3 uFog;   // start, 1 / (end - start), on
varying vec4 vColor;
varying vec3 vLight;
varying vec3 vShine;
varying float vFog;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec3 eye = uCameraPos - world.xyz;
  float dist = length(eye);
  vec3 toEye = eye / max(dist, 1e-4);
  // A two-sided face seen from behind is lit as its front.
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 sky = mix(vec3(1.0), uSkyTint, 0.35) * 1.1;
  vec3 ground = mix(vec3(1.0), uGroundTint, 0.5) * 0.7;
  vec3 ambient = uAmbient * mix(ground, sky, n.y * 0.5 + 0.5);
  float diffuse = max(dot(n, uToLight), 0.0);
  float edge = 1.0 - max(dot(n, toEye), 0.0);
  float rim = edge * edge * edge * 0.3;
  float spec = pow(max(dot(n, normalize(uToLight + toEye)), 0.0), 18.0) * uSpecular;
  vLight = ambient + uLightColor * diffuse + sky * rim;
  vShine = uLightColor * spec;
  vFog = clamp((dist - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = TT_GLSL_PRECISION R"(
varying vec4 vColor;
varying vec3 vLight;
varying vec3 vShine;
varying float vFog;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform float uAmbientPower;
uniform float uFade;
uniform vec3 uFogColor;
void main() {
  vec4 albedo = vColor * uBaseColor;
  vec3 color = albedo.rgb * (vLight + uAmbientPower) + vShine + uEmission;
  gl_FragColor = vec4(mix(color, uFogColor, vFog), albedo.a * uFade);
}
)";

inline constexpr const char* kUnlitFragment = TT_GLSL_PRECISION R"(
varying vec3 vNormal;
varying vec4 vColor;
varying vec3 vWorld;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform float uAmbientPower;
uniform float uFade;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;
void main() {
  vec4 albedo = vColor * uBaseColor;
  vec3 color = albedo.rgb * (1.0 + uAmbientPower) + uEmission;
  float fog = clamp((distance(vWorld, uCameraPos) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
  gl_FragColor = vec4(mix(color, uFogColor, fog), albedo.a * uFade);
}
)";

// A full-screen quad; the inverse of the camera's rotation and projection
// turns each corner into a view ray, so the horizon stays where the camera
// sees it rather than at mid-screen.
inline constexpr const char* kSkyVertex = R"(
attribute vec2 aPosition;
uniform mat4 uInvViewProj;
varying vec3 vRay;
void main() {
  vec4 far = uInvViewProj * vec4(aPosition, 1.0, 1.0);
  vRay = far.xyz / far.w;
  gl_Position = vec4(aPosition, 1.0, 1.0);   // on the far plane, behind everything
}
)";

inline constexpr const char* kSkyFragment = TT_GLSL_PRECISION R"(
varying vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uBlendHeight;
uniform vec3 uFogColor;
uniform vec3 uFog;   // only z is read: fog on
void main() {
  float elevation = normalize(vRay).y;
  float y = elevation / uBlendHeight;
  float up = clamp(y, 0.0, 1.0);
  float down = clamp(-y, 0.0, 1.0);
  vec3 color = y > 0.0 ? mix(uHorizon, uTop, up * (2.0 - up))
                       : mix(uHorizon, uBottom, down * (2.0 - down));
  // The far ground has faded wholly into the fog; the sky's foot does the
  // same, so ground and sky meet in one colour, and it clears over a band
  // above the horizon instead of at a line.
  float haze = uFog.z * (1.0 - smoothstep(0.0, 0.2, elevation));
  gl_FragColor = vec4(mix(color, uFogColor, haze), 1.0);
}
)";

// Particles and trails share one program: aShape.x picks the footprint
// (0 soft dot, 1 round, 2 square, 3 trail ribbon), aShape.yz is the corner.
inline constexpr const char* kParticleVertex = R"(
attribute vec3 aPosition;
attribute vec4 aColor;
attribute vec4 aShape;
uniform mat4 uViewProj;
varying vec4 vColor;
varying vec3 vShape;
void main() {
  vColor = aColor;
  vShape = aShape.xyz;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kParticleFragment = TT_GLSL_PRECISION R"(
varying vec4 vColor;
varying vec3 vShape;
void main() {
  vec2 p = vShape.yz;
  float r = length(p);
  float a;
  if (vShape.x < 0.5) {
    a = clamp(1.0 - r, 0.0, 1.0);
    a = a * a * (3.0 - 2.0 * a);
  } else if (vShape.x < 1.5) {
    a = clamp((1.0 - r) * 8.0, 0.0, 1.0);
  } else if (vShape.x < 2.5) {
    a = 1.0;
  } else {
    a = clamp((1.0 - abs(p.y)) * 2.5, 0.0, 1.0);
  }
  gl_FragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// UI in framebuffer pixels, origin bottom-left. Every sprite shape is a
// signed distance (pixels, negative inside), so one batch draws panels,
// icons and glyphs in order with crisp edges at any scale.
inline constexpr const char* kUiVertex = R"(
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

inline constexpr const char* kUiFragment = TT_GLSL_PRECISION R"(
varying vec2 vLocal;    // shapes: -1..1 across the rect; glyphs: atlas uv
varying vec4 vColor;
varying vec4 vOutline;  // outline colour
varying vec4 vShape;    // shape id, fill method, fill amount, outline width px
varying vec4 vSize;     // half size px, corner radius (or ring width) px, glyph distance scale (a sprite: its softness px)
uniform sampler2D uAtlas;

float sdBox(vec2 p, vec2 b) {
  vec2 d = abs(p) - b;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float sdTriangle(vec2 p, float r) {
  const float k = 1.7320508;
  p.x = abs(p.x) - r;
  p.y = p.y + r / k;
  if (p.x + k * p.y > 0.0) p = vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0;
  p.x -= clamp(p.x, -2.0 * r, 0.0);
  return -length(p) * sign(p.y);
}
// Star and heart after Inigo Quilez's 2D distance functions.
float sdStar5(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994, -0.587785252);
  const vec2 k2 = vec2(-0.809016994, -0.587785252);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float sdHeart(vec2 p) {
  p.x = abs(p.x);
  if (p.y + p.x > 1.0) return length(p - vec2(0.25, 0.75)) - 0.35355339;
  vec2 a = p - vec2(0.0, 1.0);
  vec2 b = p - 0.5 * max(p.x + p.y, 0.0);
  return sqrt(min(dot(a, a), dot(b, b))) * sign(p.x - p.y);
}
// Keeps the part of a shape inside the wedge |angle| < half-angle around +x.
float sdWedge(vec2 q, float s, float c) {
  return max(dot(q, vec2(-s, c)), dot(q, vec2(-s, -c)));
}
float sdSpeaker(vec2 p) {
  float box = sdBox(p - vec2(-0.6, 0.0), vec2(0.16, 0.24));
  float halfHeight = 0.24 + clamp(p.x + 0.46, 0.0, 0.4) * 1.1;
  float cone = max(abs(p.y) - halfHeight, abs(p.x + 0.25) - 0.21) * 0.67;
  return min(box, cone);
}
float sdArc(vec2 q, float radius, float width) {
  return max(abs(length(q) - radius) - width, sdWedge(q, 0.6816, 0.7317));
}
float sdBladeIcon(vec2 p) {
  vec2 r = vec2(p.x + p.y, p.y - p.x) * 0.70710678;   // along the diagonal
  float tip = 0.95;
  float halfWidth = 0.2 * clamp((tip - r.y) / 1.05, 0.0, 1.0);
  float blade = max(abs(r.x) - halfWidth, max(r.y - tip, -0.1 - r.y)) * 0.9;
  float guard = sdBox(r - vec2(0.0, -0.16), vec2(0.3, 0.06)) - 0.02;
  float handle = sdBox(r - vec2(0.0, -0.58), vec2(0.08, 0.34)) - 0.04;
  return min(blade, min(guard, handle));
}
float sdLock(vec2 p) {
  float body = sdBox(p - vec2(0.0, -0.32), vec2(0.58, 0.44)) - 0.1;
  vec2 q = p - vec2(0.0, 0.16);
  float legs = max(abs(abs(q.x) - 0.38) - 0.11, -q.y - 0.3);   // down into the body
  float shackle = q.y > 0.0 ? abs(length(q) - 0.38) - 0.11 : legs;
  float keyhole = length(p - vec2(0.0, -0.28)) - 0.12;
  return max(min(body, shackle), -keyhole);
}
float sdGear(vec2 p) {
  const float sector = 0.78539816;   // eight teeth
  float r = length(p);
  float a = atan(p.y, p.x);
  float f = mod(a + sector * 0.5, sector) - sector * 0.5;
  vec2 q = r * vec2(cos(f), sin(f));
  float teeth = sdBox(q - vec2(0.8, 0.0), vec2(0.16, 0.14)) - 0.03;
  return max(min(r - 0.68, teeth), 0.3 - r);
}

vec2 rotate(vec2 p, float a) {
  float c = cos(a), s = sin(a);
  return vec2(c * p.x + s * p.y, -s * p.x + c * p.y);
}
// A circular arrow with its head pointing anticlockwise into the gap.
float sdRestart(vec2 p) {
  float ring = abs(length(p) - 0.58) - 0.13;
  float gap = sdWedge(rotate(p, 0.8), 0.5646, 0.8253);
  float head = sdTriangle(rotate(p - vec2(0.58, 0.16), 0.0), 0.3);
  return min(max(ring, -gap), head);
}
float sdGift(vec2 p) {
  float body = sdBox(p - vec2(0.0, -0.32), vec2(0.66, 0.5)) - 0.04;
  float lid = sdBox(p - vec2(0.0, 0.3), vec2(0.8, 0.15)) - 0.04;
  float box = max(min(body, lid), -sdBox(p - vec2(0.0, -0.1), vec2(0.11, 1.0)));
  box = max(box, -sdBox(p - vec2(0.0, 0.1), vec2(1.0, 0.04)));
  vec2 q = vec2(abs(p.x) - 0.25, p.y - 0.66);
  float bow = abs(length(q) - 0.18) - 0.07;
  return min(box, bow);
}
float sdWheel(vec2 p) {
  float rim = abs(length(p - vec2(0.0, -0.08)) - 0.78) - 0.1;
  vec2 c = p - vec2(0.0, -0.08);
  float spokes = min(min(sdBox(c, vec2(0.7, 0.05)), sdBox(c, vec2(0.05, 0.7))),
                     min(sdBox(rotate(c, 0.7853982), vec2(0.7, 0.05)), sdBox(rotate(c, -0.7853982), vec2(0.7, 0.05))));
  float hub = length(c) - 0.17;
  float pointer = sdTriangle(vec2(p.x, -(p.y - 0.86)), 0.2);
  return min(min(rim, spokes), min(hub, pointer));
}
float sdShopBag(vec2 p) {
  float body = sdBox(p - vec2(0.0, -0.28), vec2(0.64, 0.58)) - 0.1;
  vec2 q = p - vec2(0.0, 0.32);
  float handle = q.y > 0.0 ? abs(length(q) - 0.3) - 0.08 : 1.0;
  float eyes = length(vec2(abs(p.x) - 0.3, p.y - 0.12)) - 0.07;
  return max(min(body, handle), -eyes);
}
float sdChestIcon(vec2 p) {
  float base = sdBox(p - vec2(0.0, -0.3), vec2(0.84, 0.42)) - 0.06;
  float lid = sdBox(p - vec2(0.0, 0.34), vec2(0.84, 0.2)) - 0.12;
  float chest = max(min(base, lid), -sdBox(p - vec2(0.0, 0.1), vec2(1.0, 0.035)));
  float plate = sdBox(p - vec2(0.0, 0.08), vec2(0.13, 0.17)) - 0.03;
  return max(chest, -plate);
}

void main() {
  float shape = vShape.x;
  vec2 halfSize = vSize.xy;
  float unit = min(halfSize.x, halfSize.y);   // pixels per shape unit
  vec2 p = vLocal * halfSize / unit;            // aspect-correct, smaller side spans -1..1
  vec4 fillColor = vColor;
  float d;
  if (shape > 99.5) {
    float coverage = texture2D(uAtlas, vLocal).a;
    d = (0.50196 - coverage) * vSize.w;
  } else if (shape < 0.5) {
    float radius = min(vSize.z, unit);
    d = sdBox(vLocal * halfSize, halfSize - radius) - radius;
  } else if (shape < 1.5) {
    d = (length(p) - 1.0) * unit;
  } else if (shape < 2.5) {
    // Coin: gold face, darker rim and engraved ring, a glint top-left.
    float r = length(p);
    d = (r - 1.0) * unit;
    float engraving = abs(r - 0.62) - 0.07;
    float shade = r > 0.82 ? 0.78 : (engraving < 0.0 ? 0.82 : 1.0);
    float glint = clamp(1.0 - length(p - vec2(-0.35, 0.35)) * 3.0, 0.0, 1.0);
    fillColor.rgb = fillColor.rgb * shade + vec3(0.45) * glint * glint;
  } else if (shape < 3.5) {
    d = (sdTriangle(vec2(p.y, p.x + 0.18), 0.82) - 0.08) * unit;
  } else if (shape < 4.5) {
    vec2 q = vec2(abs(p.x) - 0.36, p.y);
    d = (sdBox(q, vec2(0.16, 0.72)) - 0.06) * unit;
  } else if (shape < 5.5) {
    d = (sdStar5(p - vec2(0.0, -0.06), 1.0, 0.45) - 0.03) * unit;
  } else if (shape < 6.5) {
    d = sdHeart(p * 0.62 + vec2(0.0, 0.58)) / 0.62 * unit;
  } else if (shape < 7.5) {
    d = sdLock(p) * unit;
  } else if (shape < 8.5) {
    d = sdGear(p) * unit;
  } else if (shape < 9.5) {
    float waves = min(sdArc(p - vec2(-0.2, 0.0), 0.45, 0.07), sdArc(p - vec2(-0.2, 0.0), 0.75, 0.07));
    d = min(sdSpeaker(p), waves) * unit;
  } else if (shape < 10.5) {
    vec2 q = p - vec2(0.5, 0.0);
    q = vec2(q.x + q.y, q.x - q.y) * 0.70710678;
    float cross = min(sdBox(q, vec2(0.3, 0.07)), sdBox(q, vec2(0.07, 0.3)));
    d = min(sdSpeaker(p), cross) * unit;
  } else if (shape < 11.5) {
    d = sdBladeIcon(p) * unit;
  } else if (shape < 12.5) {
    float width = max(vSize.z, 1.0);
    d = abs((length(p) - 1.0) * unit + width * 0.5) - width * 0.5;
  } else if (shape < 13.5) {
    d = sdChestIcon(p) * unit;
  } else if (shape < 14.5) {
    d = sdRestart(p) * unit;
  } else if (shape < 15.5) {
    d = sdGift(p) * unit;
  } else if (shape < 16.5) {
    d = sdWheel(p) * unit;
  } else {
    d = sdShopBag(p) * unit;
  }

  // Gauges: horizontal, vertical, or clockwise from twelve o'clock.
  float method = vShape.y;
  if (method > 0.5) {
    vec2 t = vLocal * 0.5 + 0.5;
    float along = method < 1.5 ? t.x
                : method < 2.5 ? t.y
                : fract(atan(vLocal.x, vLocal.y) * 0.15915494 + 1.0);
    if (along > vShape.z) discard;
  }

  float outlineWidth = vShape.w;
  // A soft sprite fades over its softness instead of one pixel.
  float soft = shape > 99.5 ? 1.0 : max(vSize.w, 1.0);
  float inside = clamp(0.5 - d / soft, 0.0, 1.0);
  float covered = clamp(0.5 - (d - outlineWidth) / soft, 0.0, 1.0);
  vec4 color = outlineWidth > 0.0 ? mix(vOutline, fillColor, inside) : fillColor;
  gl_FragColor = vec4(color.rgb, color.a * covered);
}
)";

#undef TT_GLSL_PRECISION

}  // namespace tt::gl_shaders
