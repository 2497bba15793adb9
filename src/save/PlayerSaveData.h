#pragma once
// The player's last position, kept across sessions.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "save/SaveData.h"

namespace Save {

class PlayerSaveData : public SaveData {
public:
    // Where the player stood; default the origin.
    Platform::Vec3 playerPosition{0, 0, 0};

    void Reflect(Platform::FieldVisitor& v) override;
};
SR_DECLARE_COMPONENT(PlayerSaveData);

}  // namespace Save
