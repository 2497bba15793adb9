/*
 * Shows a slice's sprite and amount on its icon and label; a reference that is unset is skipped
 * and the other still updates.
 */
#include "retention/WheelGift.h"

#include "platform/core/Reflection.h"

#include <string>

namespace Game {

void WheelGift::Reflect(Platform::FieldVisitor& v) {
    v("icon", icon);
    v("amountText", amountText);
}

void WheelGift::SetData(Platform::Sprite* giftIcon, int giftAmount) {
    if (icon) {
        icon->sprite = giftIcon;
        icon->preserveAspect = true;
    }
    if (amountText) amountText->SetText(std::to_string(giftAmount));
}

}  // namespace Game
