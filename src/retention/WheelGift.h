#pragma once
// The display of one slice of the wheel: its icon and amount.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

namespace Platform {
class Sprite;
}

namespace Game {

class WheelGift : public Platform::Component {
public:
    Platform::Ref<Platform::UiImage> icon;          // none
    Platform::Ref<Platform::TextLabel> amountText;  // none

    void Reflect(Platform::FieldVisitor& v) override;
    void SetData(Platform::Sprite* giftIcon, int giftAmount);
};
SR_DECLARE_COMPONENT(WheelGift);

}  // namespace Game
