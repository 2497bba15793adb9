#pragma once
// The login ladder's panel. The first reward can be claimed at once and each later one a
// period after the previous claim; a missed day does not break the ladder, and a player
// back after a week gets the next single reward. Once every reward is claimed the ladder
// stays finished. A card button opens the panel and a close button closes it; it closes
// itself when created. Each claim pays, sends "DailyLoginRewardClaimedDay<n>" to analytics
// and announces the next reminder 24 hours ahead through EventManager::LoginRewardWhen.
//
// The rules that do not need the panel are static, for the menu's badge and for the
// announcement at start-up, before the event page was ever opened.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/core/NodeTemplate.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "retention/EventPage.h"
#include "retention/LoginRewardItem.h"
#include "retention/LoginRewardsData.h"

#include <vector>

namespace Game {

class LoginRewardsController : public Platform::Component {
public:
    static constexpr const char* kClaimDateKey = "LastLoginRewardClaimDate";

    Platform::Ref<EventPage> eventPage;                         // the tick; none
    LoginRewardsData* loginRewardsData = nullptr;               // none
    Platform::Ref<Platform::Button> loginRewardsButton;         // opens the panel; none
    Platform::Ref<Platform::Button> closeButton;                // none
    Platform::Ref<Platform::Button> claimButton;                // none
    Platform::Ref<Platform::TextLabel> loginRewardsButtonText;  // "Ready" or the countdown; none
    Platform::NodeTemplate* loginRewardItem = nullptr;          // a row, LoginRewardItem on its root; none
    Platform::Ref<Platform::UiRect> contentParent;              // where the rows go; none
    Platform::Ref<Platform::TextLabel> allRewardsClaimedText;   // none
    Platform::Ref<Platform::TextLabel> timeRemainingText;       // none
    Platform::Ref<Platform::UiRect> timeRemainingRect;          // shown only while waiting; none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    void CheckRewardsStatus();
    void CreateRewards();
    // False (and nothing paid) unless the next reward is due.
    bool ClaimReward();
    bool IsRewardClaimable() const { return _isRewardReady; }
    void SetRewardEvent();
    const std::vector<Platform::Ref<LoginRewardItem>>& RewardItems() const { return _rewardItems; }

    static bool IsFinished(const LoginRewardsData& data);
    static bool IsRewardDue(const LoginRewardsData& data);
    // Seconds since the last claim, from the store (a first read stores now).
    static double SecondsSinceClaim(const LoginRewardsData& data);
    // Raises LoginRewardWhen with the time left of the 24 hours since the last claim (negative
    // once they have passed).
    static void AnnounceNextReward(const LoginRewardsData& data);

private:
    bool _isRewardReady = false;
    std::vector<Platform::Ref<LoginRewardItem>> _rewardItems;
};
SR_DECLARE_COMPONENT(LoginRewardsController);

}  // namespace Game
