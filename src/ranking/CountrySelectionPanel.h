#pragma once
// The profile's flag grid, over the board's countryFlags pool; the choice is stored as
// "SelectedCountryIndex".
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "ranking/SpriteGridPanel.h"

namespace Casual::Leaderboard::Scripts {

class CountrySelectionPanel : public SpriteGridPanel {
public:
    Platform::Event<Platform::Sprite*> OnCountrySelected;

protected:
    const std::vector<Platform::Sprite*>& Pool() const override;
    int StoredIndex() const override;
    void StoreIndex(int index) override;
    void Announce(Platform::Sprite* sprite) override { OnCountrySelected.Raise(sprite); }
    void Apply(UI::Leaderboard::LeaderboardItem& row, Platform::Sprite* sprite) override {
        row.SetFlag(sprite);
    }
};
SR_DECLARE_COMPONENT(CountrySelectionPanel);

}  // namespace Casual::Leaderboard::Scripts
