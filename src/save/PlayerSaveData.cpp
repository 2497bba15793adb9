/*
 * Exposes the position to the visitor; renaming the field orphans saved positions.
 */
#include "save/PlayerSaveData.h"

#include "platform/core/Reflection.h"

namespace Save {

void PlayerSaveData::Reflect(Platform::FieldVisitor& v) {
    v("playerPosition", playerPosition);
}

}  // namespace Save
