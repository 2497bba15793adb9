#pragma once
// A profile page that is a grid of pictures from one pool of the board's data (the flags,
// the portraits), one cell per picture. The stored choice is marked and put on the
// player's row and the preview row; a tap on a cell moves the mark, stores its index and
// changes both rows at once. A stored index outside the pool marks nothing and changes no
// row; the first tap then works as usual.
#include "platform/core/NodeTemplate.h"
#include "ranking/CountryButton.h"
#include "ranking/CustomizationPanelSubBase.h"
#include "ranking/LeaderboardData.h"
#include "ranking/LeaderboardItem.h"

#include <vector>

namespace Casual::Leaderboard::Scripts {

class SpriteGridPanel : public CustomizationPanelSubBase {
public:
    UI::Leaderboard::LeaderboardData* leaderboardData = nullptr;          // the pools; none
    Platform::NodeTemplate* countryButton = nullptr;                      // the cell; none
    Platform::Ref<UI::Leaderboard::LeaderboardItem> leaderboardItem;      // the player's row; none
    Platform::Ref<UI::Leaderboard::LeaderboardItem> leaderboardItemFake;  // the preview row; none

    void Reflect(Platform::FieldVisitor& v) override;

    const std::vector<Platform::Ref<CountryButton>>& Cells() const { return _cells; }
    CountryButton* Selected() const { return _selected.Get(); }

protected:
    void OnLoad() override;
    void Choose(CountryButton& cell);

    virtual const std::vector<Platform::Sprite*>& Pool() const = 0;
    virtual int StoredIndex() const = 0;
    virtual void StoreIndex(int index) = 0;
    virtual void Announce(Platform::Sprite* sprite) = 0;
    virtual void Apply(UI::Leaderboard::LeaderboardItem& row, Platform::Sprite* sprite) = 0;

private:
    void ApplyToRows(Platform::Sprite* sprite);

    std::vector<Platform::Ref<CountryButton>> _cells;
    Platform::Ref<CountryButton> _selected;
};

}  // namespace Casual::Leaderboard::Scripts
