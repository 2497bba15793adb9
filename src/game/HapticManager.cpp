/*
 * Plays a vibration pattern if the setting allows it; the cast goes by number, so HapticType must
 * keep its values matched to Platform::HapticPattern.
 */
#include "game/HapticManager.h"

#include "game/GameManager.h"
#include "platform/services/Services.h"

namespace Game {

void HapticManager::Haptic(HapticType type) {
    if (!GameManager::IsVibrationEnabled()) return;
    Platform::Services::Haptics().Play(static_cast<Platform::HapticPattern>(type));
}

}  // namespace Game
