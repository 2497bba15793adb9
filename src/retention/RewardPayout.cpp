/*
 * Pays a reward by announcing it to the currency hub, together with a start point and an icon
 * count for the flight.
 */
#include "retention/RewardPayout.h"

#include "economy/CurrencyManager.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSpace.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace Game {

int RewardPayout::AnimatedCount(int amount) {
    // 60 gives 20 icons; 9 gives 3, raised to 5; 300 gives 100, cut to 30.
    return std::max(std::min(amount / 3, 30), 5);
}

Platform::Vec2 RewardPayout::ViewportPointOf(const Platform::SceneNode* from) {
    const Platform::UiRect* rect = from ? from->GetComponent<Platform::UiRect>() : nullptr;
    if (!rect || !from->ActiveInHierarchy()) return {0.5f, 0.5f};
    // The bounds are read only after the layout is brought up to date, or the point could be an
    // old one.
    Platform::UiSystem::Get().UpdateLayout();
    return Platform::UiSpace::ScreenToViewportPoint(rect->WorldBounds().Center());
}

void RewardPayout::Pay(CurrencyType currency, int amount, const Platform::SceneNode* from) {
    if (amount <= 0) return;
    Casual::Scripts::CurrencyManager::OnCurrencyEarned(currency, ViewportPointOf(from), AnimatedCount(amount),
                                                       static_cast<float>(amount));
}

}  // namespace Game
