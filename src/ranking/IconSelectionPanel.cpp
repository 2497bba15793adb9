/*
 * Gives the grid base its portrait pool and routes the stored choice through PlayerPrefKeys.
 */
#include "ranking/IconSelectionPanel.h"

#include "save/PlayerPrefKeys.h"

namespace Casual::Leaderboard::Scripts {

const std::vector<Platform::Sprite*>& IconSelectionPanel::Pool() const {
    // Needs leaderboardData to be set; the result refers into it, no copy.
    return leaderboardData->playerFakeIcons;
}

int IconSelectionPanel::StoredIndex() const {
    return Save::PlayerPrefKeys::GetSelectedIcon();
}

void IconSelectionPanel::StoreIndex(int index) {
    Save::PlayerPrefKeys::SetSelectedIcon(index);
}

}  // namespace Casual::Leaderboard::Scripts
