#pragma once
// Front attachment: the base lifts to local height 1 while turning by (6, 140, 0) degrees,
// holds the pose one real second, then settles back to rest.
#include "game/UpgradeAnimVirtual.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

namespace RunnerTools::Scripts {

class UpgradeAnimFront : public UpgradeAnimVirtual {
public:
    void Reflect(Platform::FieldVisitor& v) override;
    void UpgradeAnim() override;

protected:
    const char* VariantEvent() const override { return "UpgradeAnimFront"; }

private:
    Platform::Ref<Platform::SceneNode> _shoeBaseTransform;  // the shoe's base node; none by default
};
SR_DECLARE_COMPONENT(UpgradeAnimFront);

}  // namespace RunnerTools::Scripts
