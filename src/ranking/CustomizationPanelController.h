#pragma once
// The player's profile: three pages (name, flag, portrait), one shown at a time, switched
// by their buttons; apply closes the profile. Every choice is stored and shown at once, so
// there is nothing to confirm. At start-up it loads all three pages (the player's row gets
// the stored identity) and closes itself; the board's profile button opens it again.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Button.h"
#include "ranking/CountrySelectionPanel.h"
#include "ranking/IconSelectionPanel.h"
#include "ranking/NameSelectionPanel.h"

namespace Casual::Leaderboard::Scripts {

class CustomizationPanelController : public Platform::Component {
public:
    Platform::Ref<Platform::Button> nameButton;               // shows the name page; none
    Platform::Ref<Platform::Button> iconButton;               // shows the portrait page; none
    Platform::Ref<Platform::Button> flagButton;               // shows the flag page; none
    Platform::Ref<Platform::Button> applyButton;              // closes the profile; none
    Platform::Ref<NameSelectionPanel> nameSelectionPanel;     // none
    Platform::Ref<IconSelectionPanel> iconSelectionPanel;     // none
    Platform::Ref<CountrySelectionPanel> flagSelectionPanel;  // none
    Platform::Ref<CustomizationPanelSubBase> selectedPanel;   // the page shown first; none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    // The preview row shows the player's rank and points as the board does.
    void OnEnable() override;

    void ShowNamePage() { Select(nameSelectionPanel.Get(), true); }
    void ShowIconPage() { Select(iconSelectionPanel.Get(), false); }
    void ShowFlagPage() { Select(flagSelectionPanel.Get(), false); }

private:
    void Select(CustomizationPanelSubBase* page, bool openKeyboard);
    void Close();
};
SR_DECLARE_COMPONENT(CustomizationPanelController);

}  // namespace Casual::Leaderboard::Scripts
