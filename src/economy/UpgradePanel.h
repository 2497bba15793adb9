#pragma once
// The upgrade page of the menu: a grid with one cell per entry of the upgrade table, built
// once when the page is created, and a free spin button. A spin is a lottery: the highlight
// jumps between random cells sixteen times, settles, blinks, and the result card then shows
// the upgrade won (4.18 seconds of game time from press to card). Nothing guards the button:
// every press runs one more lottery, and each one that ends gives one result. The page
// starts hidden.
#include "economy/UpgradeData.h"
#include "economy/UpgradeItem.h"
#include "economy/UpgradeResultPanel.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "ui/UIPanel.h"

#include <vector>

namespace Casual::Scripts {

class UpgradePanel : public UI::Panels::UIPanel {
public:
    // The lottery's timing, in seconds of game time.
    static constexpr int kPicks = 16;
    static constexpr float kPickSeconds = 0.17f;
    static constexpr int kBlinks = 4;
    static constexpr float kBlinkHalfSeconds = 0.12f;
    static constexpr float kResultDelaySeconds = 0.5f;

    Platform::Ref<Platform::Button> upgradeButton;          // starts a spin; none
    UpgradeData* upgradeData = nullptr;                     // the entries the grid shows; none
    std::vector<Platform::Ref<UpgradeItem>> upgradeItems;   // the grid's cells, made at creation; empty
    Platform::Ref<Platform::SceneNode> parent;              // where the cells are made; none
    Platform::NodeTemplate* upgradeItemTemplate = nullptr;  // one cell; none
    Platform::Ref<UpgradeResultPanel> upgradeResultPanel;   // the result card; none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    // A page left mid-spin stops its lottery; no cell stays lit.
    void OnDisable() override;

    // The spin button's handler: one more lottery.
    void SelectUpgrade();

private:
    Platform::Routine SelectUpgradeRoutine();
    void CreateItems();
};
SR_DECLARE_COMPONENT(UpgradePanel);

}  // namespace Casual::Scripts
