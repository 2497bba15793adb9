#pragma once
// Side attachment: the base lifts to local height 1 while turning a quarter turn about its
// vertical axis, holds the pose one real second, then settles back to rest.
#include "game/UpgradeAnimVirtual.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

namespace RunnerTools::Scripts {

class UpgradeAnimSide : public UpgradeAnimVirtual {
public:
    void Reflect(Platform::FieldVisitor& v) override;
    void UpgradeAnim() override;

protected:
    const char* VariantEvent() const override { return "UpgradeAnimSide"; }

private:
    Platform::Ref<Platform::SceneNode> _shoeBaseTransform;  // the shoe's base node; none by default
};
SR_DECLARE_COMPONENT(UpgradeAnimSide);

}  // namespace RunnerTools::Scripts
