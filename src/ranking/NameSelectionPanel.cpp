/*
 * Links a text field to the stored name and the two rows that show it. OnLoad fills the rows and
 * the field before it subscribes; after that, each change goes through SetPlayerName to the store,
 * the event's listeners and the rows, and the end of editing tidies the field. While the player
 * types, the field keeps the raw text, whereas the store gets the cleaned name.
 */
#include "ranking/NameSelectionPanel.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Reflection.h"
#include "ranking/PlayerName.h"
#include "save/PlayerPrefKeys.h"

namespace Casual::Leaderboard::Scripts {

void NameSelectionPanel::Reflect(Platform::FieldVisitor& v) {
    CustomizationPanelSubBase::Reflect(v);
    v("inputField", inputField);
    v("leaderboardItem", leaderboardItem);
    v("leaderboardItemFake", leaderboardItemFake);
}

void NameSelectionPanel::OnLoad() {
    const std::string stored = PlayerName::Clean(Save::PlayerPrefKeys::GetPlayerName());
    const std::string shown = PlayerName::Display(stored);
    ShowOnRows(shown);
    // The rows are filled before this check, so they show the name even without a field.
    if (!inputField) {
        Platform::ErrorOn(*this, "inputField is not set; the name cannot be changed");
        return;
    }
    inputField->characterLimit = PlayerName::kMaxCharacters;
    inputField->SetTextWithoutNotify(FieldText(stored));
    inputField->onValueChanged.Subscribe(this, &NameSelectionPanel::SetPlayerName);
    inputField->onEndEdit.Subscribe(this, &NameSelectionPanel::EndEdit);
}

void NameSelectionPanel::SetPlayerName(const std::string& typed) {
    PlayerName::Store(typed);
    const std::string shown = PlayerName::Display(typed);
    OnNameChanged.Raise(shown);
    ShowOnRows(shown);
}

void NameSelectionPanel::EndEdit(const std::string& typed) {
    // Set without notifying, as the last change has already stored this name. Tidying waits until
    // now because trimming at each keystroke would take away the space after "Ann" before "Lee"
    // could follow.
    if (inputField) inputField->SetTextWithoutNotify(FieldText(typed));
}

std::string NameSelectionPanel::FieldText(const std::string& typed) {
    // The default name is the field's placeholder, so typing starts from an empty field.
    const std::string name = PlayerName::Clean(typed);
    return name == PlayerName::kDefaultPhrase ? std::string() : name;
}

void NameSelectionPanel::OpenNameSelection() {
    if (inputField) inputField->ActivateInputField();
}

void NameSelectionPanel::ShowOnRows(const std::string& shown) {
    if (leaderboardItem) leaderboardItem->SetPlayerName(shown);
    if (leaderboardItemFake) leaderboardItemFake->SetPlayerName(shown);
}

}  // namespace Casual::Leaderboard::Scripts
