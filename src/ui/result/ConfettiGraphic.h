#pragma once
// Draws the particles of the effect on the same node as paper confetti on the UI canvas,
// above the panel behind it: each particle a small strip that turns as it falls and seems
// to flip (it narrows and widens with its spin). Canvas space is screen pixels, so the
// effect's own world positions are where the pieces show.
#include "platform/anim/ParticleSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Graphic.h"

namespace UI::Panels {

class ConfettiGraphic : public Platform::Graphic {
public:
    float aspect = 0.55f;  // a piece's height as a share of its width; 0.55
    float flipSpeed = 2;   // how many times faster a piece flips than it turns; 2

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    void PopulateMesh(Platform::UiMesh& mesh, const Platform::Mat4& toWorld, const Platform::Rect& rect,
                      float alpha) override;
    // Paper never takes a touch.
    bool HitTest(Platform::Vec2, const Platform::Rect&) const override { return false; }

private:
    Platform::Ref<Platform::ParticleSystem> _particles;
};
SR_DECLARE_COMPONENT(ConfettiGraphic);

}  // namespace UI::Panels
