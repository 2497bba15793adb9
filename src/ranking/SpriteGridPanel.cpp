/*
 * Fills a page with one cell per picture and keeps the chosen picture in step with the store and
 * two board rows. OnLoad builds the cells and shows the stored choice; each cell's callback leads
 * to Choose, which saves and shows a new one. Derived classes supply the pool, the storage and the
 * way a picture is put on a row.
 */
#include "ranking/SpriteGridPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

namespace Casual::Leaderboard::Scripts {

void SpriteGridPanel::Reflect(Platform::FieldVisitor& v) {
    CustomizationPanelSubBase::Reflect(v);
    v("leaderboardData", leaderboardData);
    v("countryButton", countryButton);
    v("leaderboardItem", leaderboardItem);
    v("leaderboardItemFake", leaderboardItemFake);
}

void SpriteGridPanel::OnLoad() {
    if (!leaderboardData || !countryButton || !content) {
        Platform::ErrorOn(*this, "needs leaderboardData, countryButton and content; the grid stays empty");
        return;
    }
    // Cells are added without clearing earlier ones, so this expects to run once per panel.
    const int chosen = StoredIndex();
    const auto& pool = Pool();
    for (int i = 0; i < static_cast<int>(pool.size()); ++i) {
        Platform::SceneNode* node = Platform::Instantiate(*countryButton, &content->Node());
        CountryButton* cell = node ? node->GetComponent<CountryButton>() : nullptr;
        if (!cell) {
            Platform::ErrorOn(*this, "countryButton has no CountryButton; the grid stays empty");
            // A node made from the wrong template would otherwise stay under content as a stray
            // child.
            if (node) Platform::Destroy(node);
            return;
        }
        node->SetName("Cell" + std::to_string(i));
        cell->SetIcon(pool[static_cast<size_t>(i)]);
        cell->SetIndex(i);
        cell->SetActive(i == chosen);
        // The callback holds a Ref instead of a bare this, so a tap that arrives after the panel
        // is gone does nothing.
        Platform::Ref<SpriteGridPanel> self(this);
        cell->onSelected = [self](CountryButton& picked) {
            if (SpriteGridPanel* grid = self.Get()) grid->Choose(picked);
        };
        _cells.emplace_back(cell);
        // The choice came from the store, so it is announced and applied but not stored again.
        if (i == chosen) {
            _selected = cell;
            Announce(pool[static_cast<size_t>(i)]);
            ApplyToRows(pool[static_cast<size_t>(i)]);
        }
    }
}

void SpriteGridPanel::Choose(CountryButton& cell) {
    // Tapping the chosen cell again must not clear its mark, as nothing in this method would set
    // it back.
    if (CountryButton* previous = _selected.Get(); previous && previous != &cell) previous->SetActive(false);
    StoreIndex(cell.index);
    _selected = &cell;
    Announce(cell.Sprite());
    ApplyToRows(cell.Sprite());
}

void SpriteGridPanel::ApplyToRows(Platform::Sprite* sprite) {
    if (leaderboardItem) Apply(*leaderboardItem, sprite);
    if (leaderboardItemFake) Apply(*leaderboardItemFake, sprite);
}

}  // namespace Casual::Leaderboard::Scripts
