/*
 * Builds the collection page from the level catalogue and the stored win records. Showing the
 * page, or changing the language while it is shown, leads to Rebuild, which makes cards only when
 * their number no longer fits and then refills each one. Cards and levels are matched by index, so
 * _items must keep the order of the level list.
 */
#include "ui/menu/InventoryPanel.h"

#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "levels/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/services/Services.h"
#include "ui/menu/CollectionRecords.h"

#include <set>
#include <string>

namespace UI::Panels {

namespace {
// The levels in the order the player meets them, each once.
std::vector<const RunnerTools::Scripts::LevelData*> CollectableLevels() {
    std::vector<const RunnerTools::Scripts::LevelData*> levels;
    Game::GameManager* manager = Game::GameManager::Instance();
    Game::GameplayController* gameplay = manager ? manager->gameplayController.Get() : nullptr;
    RunnerTools::Scripts::LevelController* catalogue = gameplay ? gameplay->levelController.Get() : nullptr;
    // With any link of the chain missing the list is empty, and the page shows no cards and "0 /
    // 0".
    if (!catalogue) return levels;
    std::set<int> seen;
    // insert reports whether the id is new, so ids 4, 7, 4 give the levels 4 and 7, each at its
    // first place.
    for (const RunnerTools::Scripts::LevelData* level : catalogue->OrderedLevelData())
        if (level && seen.insert(level->levelID).second) levels.push_back(level);
    return levels;
}
}  // namespace

void InventoryPanel::Reflect(Platform::FieldVisitor& v) {
    UIPanel::Reflect(v);
    v("itemTemplate", itemTemplate);
    v("content", content);
    v("countText", countText);
}

void InventoryPanel::Awake() {
    if (!itemTemplate) Platform::ErrorOn(*this, "itemTemplate is not set");
    if (!content) Platform::ErrorOn(*this, "content is not set");
    Platform::Services::Localization().LanguageChanged.Subscribe(this, &InventoryPanel::OnLanguageChanged);
}

void InventoryPanel::OnDestroy() {
    Platform::Services::Localization().LanguageChanged.Unsubscribe(this, &InventoryPanel::OnLanguageChanged);
}

void InventoryPanel::OnLanguageChanged(const std::string&) {
    // A hidden page can wait, since OnShowPanel refills it with the new language anyway.
    if (IsShown()) Rebuild();
}

void InventoryPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    Rebuild();
}

void InventoryPanel::Rebuild() {
    if (!itemTemplate || !content) return;
    const auto levels = CollectableLevels();
    // The catalogue does not change during a game, so the cards are made once and only
    // refilled; a different count (a test, a developer tool) builds them again.
    if (_items.size() != levels.size()) {
        for (const auto& ref : _items)
            if (CollectionItem* item = ref.Get()) Platform::Destroy(&item->Node());
        _items.clear();
        for (const auto* level : levels) {
            Platform::SceneNode* card = Platform::Instantiate(*itemTemplate, &content->Node());
            CollectionItem* item = card ? card->GetComponent<CollectionItem>() : nullptr;
            if (!item) {
                Platform::ErrorOn(*this, "itemTemplate has no CollectionItem on its root");
                if (card) Platform::Destroy(card);
                // Leaves the list empty, so its size differs from the level count and the next
                // Rebuild tries again instead of indexing past the end.
                _items.clear();
                return;
            }
            card->SetName("Level_" + std::to_string(level->levelID));
            _items.emplace_back(item);
        }
    }
    int won = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const int id = levels[i]->levelID;
        const bool isWon = CollectionRecords::IsWon(id);
        won += isWon ? 1 : 0;
        // The number shown is the place in the play order, not the level id: the first card reads
        // 1 even if its id is 7.
        if (CollectionItem* item = _items[i].Get())
            item->Show(static_cast<int>(i) + 1, levels[i]->targetShoeSprite, isWon,
                       CollectionRecords::BestMatch(id));
    }
    // Won levels against distinct levels, so a level that comes round twice counts once on both
    // sides.
    if (countText) countText->SetText(std::to_string(won) + " / " + std::to_string(levels.size()));
}

}  // namespace UI::Panels
