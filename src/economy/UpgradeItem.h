#pragma once
// One cell of the upgrade page's grid: the picture of one upgrade and the highlight the
// lottery moves over the cells.
#include "economy/UpgradeData.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/UiImage.h"

namespace Casual::Scripts {

class UpgradeItem : public Platform::Component {
public:
    using UpgradeType = Casual::Scripts::UpgradeType;

    Platform::Ref<Platform::UiImage> icon;   // shows the upgrade's picture; none
    Platform::Ref<Platform::UiImage> focus;  // the highlight, drawn while enabled; none
    UpgradeData::UpgradeInfo upgradeInfo;    // the entry this cell shows; set by SetItem

    void Reflect(Platform::FieldVisitor& v) override;

    // Shows `info`'s picture at the picture's own size.
    void SetItem(const UpgradeData::UpgradeInfo& info);
    void ShowFocus();
    void HideFocus();
    bool IsFocused() const;
};
SR_DECLARE_COMPONENT(UpgradeItem);

}  // namespace Casual::Scripts
