#pragma once
// The wheel's panel. A spin turns the pin by a random 3 to 6 full turns with an in-out ease;
// where it stops picks a slice and its gift is paid, flying in from the wheel. The free
// spin returns once the cool-down since the last spin has run out ("Free" on the spin
// button and on the card); until then both show the countdown, and a spin costs the
// wheel's gem price: with too few gems it is refused with a message and nothing changes.
// Every spin restarts the cool-down and announces the next free spin through
// EventManager::FreeSpinReadyWhen. A card button opens the panel, a quit button closes it;
// it closes itself when created.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "retention/EventPage.h"
#include "retention/WheelData.h"
#include "retention/WheelGift.h"

#include <cstdint>
#include <vector>

namespace Platform {
class Sprite;
}

namespace Game {

class WheelController : public Platform::Component {
public:
    static constexpr const char* kSpinDateKey = "LastWheelRewardDate";
    static constexpr float kMessageSeconds = 2.0f;

    enum class SpinResult : int32_t { Spun, NotEnoughGems, Spinning, NoSlices };

    Platform::Ref<EventPage> eventPage;                     // the tick; none
    WheelData* wheelData = nullptr;                         // gifts, slices, cool-down, price; none
    Platform::Ref<Platform::Button> wheelButton;            // opens the panel (on the card); none
    Platform::Ref<Platform::TextLabel> wheelButtonText;     // "Free" or the countdown; none
    Platform::Ref<Platform::Button> spinButton;             // none
    Platform::Ref<Platform::TextLabel> spinButtonText;      // "Free"; none
    Platform::Ref<Platform::Button> quitButton;             // none
    Platform::Ref<Platform::SceneNode> rwIcon;              // the price, shown while a spin costs gems; none
    Platform::Ref<Platform::TextLabel> priceText;           // the gem price; none
    Platform::Ref<Platform::SceneNode> freeText;            // shown while the spin is free; none
    Platform::Ref<Platform::TextLabel> nextSpinTime;        // the countdown on the panel; none
    Platform::Ref<Platform::SceneNode> nextSpinTimeParent;  // none
    Platform::Ref<Platform::UiRect> pin;                    // the part that turns; none
    Platform::Sprite* gemIcon = nullptr;                    // none
    Platform::Sprite* goldIcon = nullptr;                   // none
    std::vector<Platform::Ref<WheelGift>> wheelGifts;       // slice displays, in gift order
    float rotateDuration = 4;                               // seconds of a spin; 4
    Platform::Vec2 rotateRange{1080, 2160};                 // degrees of a spin's turn; 1080 to 2160
    Platform::Ref<Platform::SceneNode> message;             // shown while a refusal is told; none
    Platform::Ref<Platform::TextLabel> messageText;         // why a spin was refused; none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    SpinResult StartWheel();
    void Spin() { StartWheel(); }
    void SetGifts();
    void UpdateTime();
    void UpdateRemainingTime();
    bool IsFreeSpinReady() const { return _isFreeSpinReady; }
    bool IsSpinning() const { return _spin.IsActive(); }
    float ResultAngle() const { return _resultAngle; }

    // Seconds of cool-down left, from the store (a first read stores three days ago).
    static double RemainingSeconds(const WheelData& data);
    static bool CheckFreeSpinReady(const WheelData& data) { return RemainingSeconds(data) <= 1; }

private:
    void DisableFreeSpin();
    void GiveReward();
    void GetGift(const WheelData::GiftData& gift);
    void ShowMessage(const char* phrase);

    float _resultAngle = 0;
    bool _isFreeSpinReady = false;
    float _time = 1;
    Platform::Tween _spin;
    Platform::DelayedCall _hideMessage;
};
SR_DECLARE_COMPONENT(WheelController);

}  // namespace Game

SR_ENUM(Game::WheelController::SpinResult, Spun, NotEnoughGems, Spinning, NoSlices);
