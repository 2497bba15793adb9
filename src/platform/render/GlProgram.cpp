/*
 * Compiles a vertex and a fragment shader under one shared header, links them and records where
 * the uniforms are. Build drops the previous program first, so after a failure id_ is 0 and
 * Uniform answers -1. Shaders returned by Compile belong to Build, which deletes them on every
 * path, and a failure's log travels up as text with the program's name in front.
 */
#include "platform/render/GlProgram.h"

#include <GLES3/gl3.h>

#include <vector>

namespace Platform {
namespace {

// Returns 0 on failure, with the shader already deleted and the driver's log in `error`.
GLuint Compile(GLenum kind, const std::string& source, std::string* error) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
        // The length GL reports includes the closing null. A length of 0 still gets one zeroed
        // byte, so the log reads as an empty string.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
        glGetShaderInfoLog(shader, len, nullptr, log.data());
        if (error)
            *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    Release();
}

// Clearing id_ lets a second call, such as the destructor's after a failed link, delete nothing.
void GlProgram::Release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

// GL also answers -1 for a uniform the linked program does not use, and glUniform calls ignore
// that location.
int GlProgram::Uniform(const char* name) const {
    return id_ ? glGetUniformLocation(id_, name) : -1;
}

bool GlProgram::Build(const std::string& name, const char* vertex, const char* fragment,
                      const std::string& defines, std::string* error) {
    Release();
    // The version line has to come first in the source, so the defines follow it. They must end in
    // a line break, because the shader text is joined straight on.
    const std::string header = "#version 300 es\n" + defines;
    std::string err;
    GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, &err);
    // Skipped when the vertex shader failed, so `err` keeps that first log.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, header + fragment, &err) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (error) *error = "program '" + name + "': " + err;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Only marks the shaders for deletion: GL keeps them while they are attached and frees them
    // with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
        glGetProgramInfoLog(id_, len, nullptr, log.data());
        if (error) *error = "program '" + name + "': link: " + log.data();
        Release();
        return false;
    }
    // Locations hold for one link only, so each successful build looks them up again.
    auto& l = loc_;
    l.model = Uniform("uModel");
    l.normalMatrix = Uniform("uNormalMatrix");
    l.viewProj = Uniform("uViewProj");
    l.shadowMatrix = Uniform("uShadowMatrix");
    l.normalBias = Uniform("uNormalBias");
    l.dissolve = Uniform("uDissolve");
    l.dissolveEdgeColor = Uniform("uDissolveEdgeColor");
    l.mainTex = Uniform("uMainTex");
    l.color = Uniform("uColor");
    l.emission = Uniform("uEmission");
    l.cameraPos = Uniform("uCameraPos");
    l.fogColor = Uniform("uFogColor");
    l.fog = Uniform("uFog");
    l.rimColor = Uniform("uRimColor");
    l.gloss = Uniform("uGloss");
    l.lightDir = Uniform("uLightDir");
    l.lightColor = Uniform("uLightColor");
    l.ambientSky = Uniform("uAmbientSky");
    l.ambientGround = Uniform("uAmbientGround");
    l.shadowTint = Uniform("uShadowTint");
    l.shadowMap = Uniform("uShadowMap");
    l.shadowFade = Uniform("uShadowFade");
    l.twoSided = Uniform("uTwoSided");
    l.halfDir = Uniform("uHalfDir");
    l.invViewProj = Uniform("uInvViewProj");
    l.top = Uniform("uTop");
    l.bottom = Uniform("uBottom");
    l.sunDir = Uniform("uSunDir");
    l.sunColor = Uniform("uSunColor");
    l.textured = Uniform("uTextured");
    l.grid = Uniform("uGrid");
    l.viewZ = Uniform("uViewZ");
    l.viewDir = Uniform("uViewDir");
    l.texel = Uniform("uTexel");
    // Samplers never move: the main texture on unit 0, the shadow map on unit 1.
    glUseProgram(id_);
    // glUniform writes into the program in use, which is why it is bound just before. The program
    // remembers the units, but a caller must bind its program again after Build, which leaves none
    // in use.
    if (l.mainTex >= 0) glUniform1i(l.mainTex, 0);
    if (l.shadowMap >= 0) glUniform1i(l.shadowMap, 1);
    glUseProgram(0);
    return true;
}

}  // namespace Platform
