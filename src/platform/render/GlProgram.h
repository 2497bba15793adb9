#pragma once
// One linked GLSL program and the uniform locations the renderer sets on it (-1 for the
// ones a variant leaves out, which GL then ignores).
#include <cstdint>
#include <string>

namespace Platform {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles with `defines` ("#define UNLIT\n") after the version line.
    bool Build(const std::string& name, const char* vertex, const char* fragment, const std::string& defines,
               std::string* error);
    void Release();
    // Lets go of the program without deleting it: for a context that has closed and took
    // the program with it.
    void Forget() { id_ = 0; }
    unsigned Id() const { return id_; }
    int Uniform(const char* name) const;

    // The uniforms of every program kind, looked up once.
    struct Locations {
        int model = -1, normalMatrix = -1, viewProj = -1, shadowMatrix = -1, normalBias = -1;
        int dissolve = -1, dissolveEdgeColor = -1;
        int mainTex = -1, color = -1, emission = -1, cameraPos = -1, fogColor = -1;
        int rimColor = -1, gloss = -1, lightDir = -1, lightColor = -1;
        int ambientSky = -1, ambientGround = -1, shadowTint = -1;
        int shadowMap = -1, shadowFade = -1, twoSided = -1, fog = -1, halfDir = -1;
        int invViewProj = -1, top = -1, bottom = -1, sunDir = -1, sunColor = -1, textured = -1, grid = -1,
            viewZ = -1, viewDir = -1, texel = -1;
    };
    const Locations& Loc() const { return loc_; }

    // The frame whose shared uniforms were last set on this program.
    uint64_t frameStamp = 0;

private:
    unsigned id_ = 0;
    Locations loc_;
};

}  // namespace Platform
