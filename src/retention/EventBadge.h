#pragma once
// The mark on the menu's event button while a reward waits on the event page: a complete
// mission or the main reward to claim, a login reward due, or a free spin. Refreshed on the
// main page's once-a-second tick and on the event page's own, straight from the data and
// the store, so it is right before the event page was ever opened and goes as soon as the
// last waiting reward is taken.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "retention/DailyMissionsData.h"
#include "retention/EventPage.h"
#include "retention/LoginRewardsData.h"
#include "retention/WheelData.h"
#include "ui/menu/MainMenu.h"

namespace Game {

class EventBadge : public Platform::Component {
public:
    Platform::Ref<UI::Panels::MainMenu> mainMenu;  // the tick; none
    Platform::Ref<EventPage> eventPage;            // the tick while it is shown; none
    Platform::Ref<Platform::SceneNode> badge;      // the mark; none
    DailyMissionsData* missionsData = nullptr;     // none
    LoginRewardsData* loginRewardsData = nullptr;  // none
    WheelData* wheelData = nullptr;                // none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void Refresh();
    bool IsRewardReady();
};
SR_DECLARE_COMPONENT(EventBadge);

}  // namespace Game
