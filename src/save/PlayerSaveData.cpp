#include "save/PlayerSaveData.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflection.h"

namespace Save {

SR_REGISTER_COMPONENT(PlayerSaveData);

void PlayerSaveData::Reflect(Platform::FieldVisitor& v) {
    v("playerPosition", playerPosition);
}

}  // namespace Save
