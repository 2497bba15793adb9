#pragma once
// Back attachment: the node this sits on lifts to local height 1 while spinning once about
// its vertical axis, and drops straight back to rest; the full spin ends where it began.
#include "game/UpgradeAnimVirtual.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

namespace RunnerTools::Scripts {

class UpgradeAnimBack : public UpgradeAnimVirtual {
public:
    void Reflect(Platform::FieldVisitor& v) override;
    void UpgradeAnim() override;

protected:
    const char* VariantEvent() const override { return "UpgradeAnimBack"; }

private:
    // Authored like the other variants' but not used, as this one animates its own node;
    // none by default.
    Platform::Ref<Platform::SceneNode> _shoeBaseTransform;
};
SR_DECLARE_COMPONENT(UpgradeAnimBack);

}  // namespace RunnerTools::Scripts
