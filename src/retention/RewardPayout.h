#pragma once
// How the daily features pay: an amount of gold or gems announced through the currency hub
// with a burst of icons flying into the counter from where the reward was claimed. The
// burst has a third of the amount in icons, at least 5 and at most 30.
#include "economy/CurrencySaveController.h"
#include "platform/core/Math.h"

namespace Platform {
class SceneNode;
}

namespace Game {

class RewardPayout {
public:
    using CurrencyType = Casual::Scripts::CurrencySaveController::CurrencyType;

    static int AnimatedCount(int amount);
    // The centre of `from`'s rect as a viewport point; the screen's centre without one.
    static Platform::Vec2 ViewportPointOf(const Platform::SceneNode* from);
    // A non-positive amount pays nothing.
    static void Pay(CurrencyType currency, int amount, const Platform::SceneNode* from);
};

}  // namespace Game
