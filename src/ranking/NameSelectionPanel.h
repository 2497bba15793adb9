#pragma once
// The profile's name page: a text field with the stored name. Every keystroke stores the
// cleaned name (PlayerName) and puts it on the player's row and the preview row; when the
// editing ends the field shows the cleaned name too (empty for the default name, so its
// placeholder reads "You"). Opening the page brings up the
// platform's text input (the on-screen keyboard on phones).
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/ui/TextInput.h"
#include "ranking/CustomizationPanelSubBase.h"
#include "ranking/LeaderboardItem.h"

#include <string>

namespace Casual::Leaderboard::Scripts {

class NameSelectionPanel : public CustomizationPanelSubBase {
public:
    Platform::Ref<Platform::TextInput> inputField;                        // the name field; none
    Platform::Ref<UI::Leaderboard::LeaderboardItem> leaderboardItem;      // the player's row; none
    Platform::Ref<UI::Leaderboard::LeaderboardItem> leaderboardItemFake;  // the preview row; none
    Platform::Event<const std::string&> OnNameChanged;

    void Reflect(Platform::FieldVisitor& v) override;

    void SetPlayerName(const std::string& typed);
    void OpenNameSelection();

protected:
    void OnLoad() override;

private:
    void ShowOnRows(const std::string& shown);
    void EndEdit(const std::string& typed);
    static std::string FieldText(const std::string& typed);
};
SR_DECLARE_COMPONENT(NameSelectionPanel);

}  // namespace Casual::Leaderboard::Scripts
