#pragma once
// The card that shows what a spin of the upgrade page won: the upgrade's picture, name and
// description and its value before and after the new level. Showing it raises the level
// (through OnItemUpgraded, which the level store listens to). A tap closes it, but only
// half a second of real time after it opened, so the tap that was still on its way when it
// appeared does not close it unseen.
#include "economy/UpgradeItem.h"
#include "economy/UpgradeType.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/tween/DelayedCall.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

namespace Casual::Scripts {

class UpgradeSaveData;

class UpgradeResultPanel : public Platform::Component, public Platform::IPointerDownHandler {
public:
    // True when the card opens, false when it closes.
    Platform::Event<bool> OnPanelStateChanged;
    // Once per result, after the old value was read and before the new one is.
    Platform::Event<UpgradeType> OnItemUpgraded;

    Platform::Ref<UpgradeSaveData> upgradeSaveData;         // the levels; none
    Platform::Ref<Platform::UiImage> upgradeImage;          // the won upgrade's picture; none
    Platform::Ref<Platform::TextLabel> upgradeText;         // its name; none
    Platform::Ref<Platform::TextLabel> upgradeDescription;  // its description; none
    Platform::Ref<Platform::TextLabel> oldValueText;        // the value before; none
    Platform::Ref<Platform::TextLabel> newValueText;        // the value after; none
    Platform::Ref<Platform::Animator> animator;             // plays "Open" as the card appears; none

    void Reflect(Platform::FieldVisitor& v) override;

    void Show(UpgradeItem* lastItem);
    // Off at once, without the closing notification.
    void HideStatic();
    void OnPointerDown(Platform::PointerEventData& eventData) override;

    bool CanExit() const { return _canExit; }

private:
    static constexpr float kExitGuardSeconds = 0.5f;

    bool _canExit = false;
    Platform::DelayedCall _exitGuard;
};
SR_DECLARE_COMPONENT(UpgradeResultPanel);

}  // namespace Casual::Scripts
