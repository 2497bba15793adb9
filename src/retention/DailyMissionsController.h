#pragma once
// The daily missions panel. A card button opens it and a close button closes it; it closes
// itself when created. On every tick of the event page it clears all progress once the
// period since the last clear has passed (restarting the period from that moment, so a
// player back after several periods gets one clear) and shows the countdown to the next
// clear on the panel and on the card. Rows are pre-placed: row i shows mission i.
//
// The rules that do not need the panel are static, so that progress counted during runs
// and the menu's badge work before the event page was ever opened.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "retention/DailyMissionItem.h"
#include "retention/DailyMissionsData.h"
#include "retention/EventPage.h"

#include <vector>

namespace Game {

class DailyMissionsController : public Platform::Component {
public:
    static constexpr const char* kResetDateKey = "LastDailyMissionsResetDate";

    Platform::Ref<EventPage> eventPage;                                // the tick; none
    DailyMissionsData* missionsData = nullptr;                         // none
    std::vector<Platform::Ref<DailyMissionItem>> missionItems;         // row i shows mission i
    Platform::Ref<Platform::Button> dailyMissionsButton;               // opens the panel; none
    Platform::Ref<Platform::Button> closeButton;                       // none
    Platform::Ref<Platform::TextLabel> timeRemainingText;              // countdown on the panel; none
    Platform::Ref<Platform::TextLabel> dailyMissionsButtonText;        // countdown on the card; none
    Platform::Ref<Platform::Button> mainRewardClaimButton;             // none
    Platform::Ref<Platform::Slider> mainRewardSlider;                  // share of missions claimed; none
    Platform::Ref<Platform::UiImage> mainRewardImage;                  // none
    Platform::Ref<Platform::UiImage> mainRewardClaimedImage;           // none
    Platform::Ref<Platform::UiImage> mainRewardBG;                     // none
    Platform::Ref<Platform::TextLabel> mainRewardAmountText;           // none
    Platform::ColorRGBA mainRewardActiveColor{1, 1, 1, 1};             // before the claim; white
    Platform::ColorRGBA mainRewardDeactiveColor{0.8f, 0.8f, 0.8f, 1};  // after it; grey

    static inline Platform::Event<DailyMission::MissionType> OnMissionProgress;
    static inline Platform::Event<> OnDailyMissionsReset;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void UpdateMissions();
    void CreateMissions();
    void SetMainReward();
    // False (and nothing paid) unless every mission is claimed and the main reward is not.
    bool ClaimMainReward();

    // Every mission of `type` gets `amount` units; OnMissionProgress follows if one matched.
    static void ProgressOnMission(const DailyMissionsData& data, DailyMission::MissionType type, int amount);
    static void ProgressOnMission(const DailyMissionsData& data, DailyMission::MissionType type,
                                  float percent);
    // Clears everything when the period has run out. Returns the seconds since the last
    // clear (0 right after one).
    static double ResetIfDue(const DailyMissionsData& data);
    static void ResetMissions(const DailyMissionsData& data);
    static float ClaimedShare(const DailyMissionsData& data);
    // A mission or the main reward waits to be claimed.
    static bool HasRewardReady(const DailyMissionsData& data);

private:
    void OpenPanel();
    void ClosePanel();
};
SR_DECLARE_COMPONENT(DailyMissionsController);

}  // namespace Game
