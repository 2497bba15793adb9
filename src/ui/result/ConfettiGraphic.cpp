/*
 * Turns the particles of the effect on its own node into tinted quads on the UI canvas. Awake
 * finds the effect, and each mesh build reads its billboards afresh, so nothing about a piece is
 * kept here between builds. Place, size, turn and colour come from the particle, while the two
 * reflected fields shape the strip and pace its flip.
 */
#include "ui/result/ConfettiGraphic.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/UiMesh.h"

#include <cmath>
#include <cstring>

namespace UI::Panels {

void ConfettiGraphic::Reflect(Platform::FieldVisitor& v) {
    Graphic::Reflect(v);
    v("aspect", aspect);
    v("flipSpeed", flipSpeed);
}

void ConfettiGraphic::Awake() {
    raycastTarget = false;
    _particles = Node().GetComponent<Platform::ParticleSystem>();
    if (!_particles) Platform::ErrorOn(*this, "has no ParticleSystem beside it");
}

void ConfettiGraphic::PopulateMesh(Platform::UiMesh& mesh, const Platform::Mat4& /*toWorld*/,
                                   const Platform::Rect& /*rect*/, float alpha) {
    const Platform::ParticleSystem* particles = _particles.Get();
    if (!particles) return;
    const auto pieces = particles->Billboards();
    if (pieces.empty()) return;
    const Platform::ColorRGBA tint = DrawColor(alpha);
    // Prepare comes before the first quad because the mode it returns is written into each vertex
    // below.
    const auto mode = static_cast<uint8_t>(mesh.Prepare(nullptr, nullptr, material));
    for (const Platform::Billboard& piece : pieces) {
        Platform::ColorRGBA c = piece.color * tint;
        // The tint carries the graphic's own alpha, so fading the graphic to zero drops the quads
        // as well.
        if (c.a <= 0) continue;
        uint8_t fill[4];
        Platform::SetColor(fill, c);
        const float turn = piece.rotation * Platform::kDegToRad;
        const Platform::Vec2 along(std::cos(turn), std::sin(turn));
        // A quarter turn from `along`: at 90 degrees `along` is (0, 1) and `across` is (-1, 0).
        const Platform::Vec2 across(-along.y, along.x);
        // The flip keeps a sliver of the piece, so it never vanishes edge-on.
        const float flip = 0.2f + 0.8f * std::abs(std::cos(turn * flipSpeed));
        // Only the width flips. A piece of size 20 at aspect 0.55 is 20 wide face-on and 4 at its
        // narrowest, while its height stays 11.
        const Platform::Vec2 halfW = along * (piece.size * 0.5f * flip);
        const Platform::Vec2 halfH = across * (piece.size * 0.5f * aspect);
        const Platform::Vec2 centre(piece.position);
        const Platform::Vec2 corners[4] = {centre - halfW - halfH, centre - halfW + halfH,
                                           centre + halfW + halfH, centre + halfW - halfH};
        Platform::UiVertex* q = mesh.AddQuad();
        for (int i = 0; i < 4; ++i) {
            Platform::UiVertex& vertex = q[i];
            vertex.position = corners[i];
            vertex.uv = Platform::Vec2(0.5f);
            vertex.local = Platform::Vec2(0.5f);
            std::memcpy(vertex.color, fill, 4);
            std::memset(vertex.outline, 0, 4);
            vertex.params[0] = mode;
            vertex.params[1] = vertex.params[2] = vertex.params[3] = 0;
        }
    }
}

}  // namespace UI::Panels
