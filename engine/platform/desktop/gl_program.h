#pragma once
// Shader programs of the GLES2 device and the one vertex attribute layout
// they all share.

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>

#include "engine/math/mathf.h"

namespace tt {

// Bound to the same slots in every program, so switching programs never
// needs the arrays re-described.
enum GlAttribute : GLuint { kPosition, kNormal, kColor, kShape, kLocal, kOutline, kSize, kGlAttributeCount };
constexpr int AttributeBit(GlAttribute a) { return 1 << a; }

// 16-bit indices cap one draw at 65536 vertices: 16384 quads.
inline constexpr int kMaxQuadsPerDraw = 16384;

// Colour channels travel as normalised bytes.
inline uint8_t ToUnorm8(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

// A linked program and its uniform locations (-1 for those it lacks).
struct GlProgram {
  GLuint id = 0;
  GLint viewProj = -1, model = -1, normalMatrix = -1;
  GLint baseColor = -1, emission = -1, ambientPower = -1, fade = -1;
  GLint toLight = -1, lightColor = -1, ambient = -1, cameraPos = -1, fogColor = -1, fog = -1;
  GLint invViewProj = -1, top = -1, horizon = -1, bottom = -1, blendHeight = -1;
  GLint invHalfScreen = -1, atlas = -1;
  GLint skyTint = -1, groundTint = -1, specular = -1;
};

// Compiles and links; on failure leaves the driver's log in `error`.
bool BuildGlProgram(GlProgram& p, const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace tt
