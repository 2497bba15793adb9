/*
 * Gives the grid base its flag pool and routes the stored choice through PlayerPrefKeys.
 */
#include "ranking/CountrySelectionPanel.h"

#include "save/PlayerPrefKeys.h"

namespace Casual::Leaderboard::Scripts {

const std::vector<Platform::Sprite*>& CountrySelectionPanel::Pool() const {
    // Needs leaderboardData to be set; the result refers into it and is no copy.
    return leaderboardData->countryFlags;
}

int CountrySelectionPanel::StoredIndex() const {
    return Save::PlayerPrefKeys::GetSelectedCountry();
}

void CountrySelectionPanel::StoreIndex(int index) {
    Save::PlayerPrefKeys::SetSelectedCountry(index);
}

}  // namespace Casual::Leaderboard::Scripts
