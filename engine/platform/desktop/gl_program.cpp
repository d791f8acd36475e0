/*
 * Compiles a vertex and a fragment shader, links them into one program and looks up its uniform
 * locations. Each failing stage puts a prefix and the driver's log in `error` and ends the build.
 * The attribute slots are fixed between attaching and linking, which lets every program read the
 * same vertex layout.
 */
#include "engine/platform/desktop/gl_program.h"

#include <algorithm>

namespace tt {
namespace {

// The order must follow GlAttribute, because a name's position here is the slot it is bound to.
constexpr const char* kAttributeNames[kGlAttributeCount] = {"aPosition", "aNormal",  "aColor", "aShape",
                                                            "aLocal",    "aOutline", "aSize"};

std::string ShaderLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one character is allocated, so there is a buffer even when the driver reports no log.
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
    // GL never gives a shader the name 0, so it can stand for failure.
    return 0;
  }
  return shader;
}

}  // namespace

bool BuildGlProgram(GlProgram& p, const char* vs, const char* fs, std::string& error) {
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
  for (GLuint a = 0; a < kGlAttributeCount; ++a) glBindAttribLocation(p.id, a, kAttributeNames[a]);
  // Attribute bindings take effect only when the program is linked, so they have to be made before
  // this.
  glLinkProgram(p.id);
  // An attached shader is only marked for deletion here and goes when the program does.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = GL_FALSE;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = "link: " + ShaderLog(p.id, true);
    return false;
  }
  // A name the linked program does not use gives -1, which the glUniform calls ignore, so one
  // struct serves every program.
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
  p.skyTint = at("uSkyTint");
  p.groundTint = at("uGroundTint");
  p.specular = at("uSpecular");
  return true;
}

}  // namespace tt
