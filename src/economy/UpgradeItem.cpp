/*
 * Fills one grid cell from an upgrade entry and switches its highlight by enabling or disabling an
 * image. Unset images are skipped.
 */
#include "economy/UpgradeItem.h"

namespace Casual::Scripts {

void UpgradeItem::Reflect(Platform::FieldVisitor& v) {
    v("icon", icon);
    v("focus", focus);
    v("upgradeInfo", upgradeInfo);
}

void UpgradeItem::SetItem(const UpgradeData::UpgradeInfo& info) {
    // The cell keeps its own copy of the entry.
    upgradeInfo = info;
    if (Platform::UiImage* image = icon.Get()) {
        image->sprite = info.icon;
        // Must follow the sprite assignment, since the size comes from the sprite.
        image->SetNativeSize();
    }
}

void UpgradeItem::ShowFocus() {
    if (Platform::UiImage* image = focus.Get()) image->SetEnabled(true);
}

void UpgradeItem::HideFocus() {
    if (Platform::UiImage* image = focus.Get()) image->SetEnabled(false);
}

bool UpgradeItem::IsFocused() const {
    const Platform::UiImage* image = focus.Get();
    return image && image->Enabled();
}

}  // namespace Casual::Scripts
