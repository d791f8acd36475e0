#pragma once
// GLSL ES 1.00 sources for the GLES2 device. ES 1.00 is what WebGL 1 accepts
// too, so these must stay free of derivatives, texture LOD and dynamic loops.

namespace tt::gl_shaders {

// Precision preamble: highp where the driver has it, since fog needs world
// distances that mediump rounds too coarsely.
#define TT_GLSL_PRECISION \
  "#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump float;\n#endif\n"

// Goes through world space instead of straight to the screen because the fragment stage needs the
// world position to measure fog distance per pixel. A model moved by (5, 0, 0) puts vertex (1, 0,
// 0) at (6, 0, 0), while its normal stays put since the normal matrix has no translation. The
// normal is passed on at whatever length the matrix gives it: interpolating across a triangle
// changes the length anyway, so the lit stage normalises it per pixel. Floats default to highp in
// a vertex shader, so this source needs no precision preamble.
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

// Uses the same vertex stage, material and fog as the lit version but no light, so the light
// uniforms have no location here and setting them does nothing. Ambient power brightens the
// surface's own colour: 0.4 with a power of 0.5 gives 0.4 * 1.5 = 0.6 before emission is added.
// For fog from 20 to 70, uFog is (20, 0.02, 1), and a point 45 away gets (45 - 20) * 0.02 = 0.5,
// half fog colour. A zero in z turns that off. Fog changes colour but not alpha, and uFade shows
// only while blending is on.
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

// The ray is normalised per pixel because interpolation changes its length; its y is then the sine
// of the angle above the horizon. The curve t * (2 - t) changes fastest at the horizon and levels
// off at full height: with a blend height of 0.4, an elevation of 0.2 gives t = 0.5 and a mix of
// 0.75 towards the top colour. With fog on, haze is complete at and below the horizon, so uBottom
// shows only with fog off. It is half at elevation 0.1 and gone from 0.2 up. uBlendHeight must be
// positive, which DrawSky ensures.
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

#undef TT_GLSL_PRECISION

}  // namespace tt::gl_shaders
