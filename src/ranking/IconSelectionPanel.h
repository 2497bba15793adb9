#pragma once
// The profile's portrait grid, over the board's playerFakeIcons pool; the choice is stored as
// "SelectedIconIndex".
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "ranking/SpriteGridPanel.h"

namespace Casual::Leaderboard::Scripts {

class IconSelectionPanel : public SpriteGridPanel {
public:
    Platform::Event<Platform::Sprite*> OnIconSelected;

protected:
    const std::vector<Platform::Sprite*>& Pool() const override;
    int StoredIndex() const override;
    void StoreIndex(int index) override;
    void Announce(Platform::Sprite* sprite) override { OnIconSelected.Raise(sprite); }
    void Apply(UI::Leaderboard::LeaderboardItem& row, Platform::Sprite* sprite) override {
        row.SetIcon(sprite);
    }
};
SR_DECLARE_COMPONENT(IconSelectionPanel);

}  // namespace Casual::Leaderboard::Scripts
