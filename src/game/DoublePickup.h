#pragma once
// A trigger behind a group of pickups: when the shoe passes it, the pickups of the group
// that were not taken are hidden.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

#include <vector>

namespace RunnerTools::Scripts {

class UpgradePickup;

class DoublePickup : public Platform::Component {
public:
    void Reflect(Platform::FieldVisitor& v) override;
    void OnTriggerEnter(Platform::Collider& other) override;

private:
    std::vector<Platform::Ref<UpgradePickup>> _pickups;  // the pickups of the group; empty by default
};
SR_DECLARE_COMPONENT(DoublePickup);

}  // namespace RunnerTools::Scripts
