#pragma once
// One row of the missions panel: title, description (or "Mission Completed"), a progress
// bar while the mission runs, a claim button once it is complete and unclaimed, the reward
// and a claimed mark. It keeps no state beyond its mission and redraws from the store on
// every change that concerns it; a row without a mission ignores every refresh.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "retention/DailyMission.h"

#include <optional>
#include <string>

namespace Game {

class DailyMissionItem : public Platform::Component {
public:
    Platform::Ref<Platform::TextLabel> titleText;            // none
    Platform::Ref<Platform::TextLabel> descriptionText;      // none
    Platform::Ref<Platform::TextLabel> rewardAmountText;     // none
    Platform::Ref<Platform::Slider> completionSlider;        // 0..1; none
    Platform::Ref<Platform::Button> claimButton;             // none
    Platform::Ref<Platform::UiImage> rewardImage;            // none
    Platform::Ref<Platform::UiImage> claimedImage;           // none
    Platform::Ref<Platform::UiImage> BGImage;                // none
    Platform::ColorRGBA activeColor{1, 1, 1, 1};             // background until claimed; white
    Platform::ColorRGBA deactiveColor{0.8f, 0.8f, 0.8f, 1};  // background once claimed; grey

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    // A row wakes only once its panel is first opened, and misses what happened while the
    // panel was closed: it redraws whenever it is shown.
    void OnEnable() override;
    void OnDestroy() override;

    void SetItem(const DailyMission& mission);
    void UpdateItem();
    void UpdateItemIfNeeded(const std::string& id);
    void OnMissionProgress(DailyMission::MissionType type);
    const DailyMission* Mission() const { return _mission ? &*_mission : nullptr; }

private:
    void Claim();

    std::optional<DailyMission> _mission;
};
SR_DECLARE_COMPONENT(DailyMissionItem);

}  // namespace Game
