#pragma once
// The inventory page of the menu: the collection of target shoes, one card per level of
// the play order in a scrolling grid. Won levels show their shoe and the best match
// reached on it; the others show a silhouette. The levels come from the run's level
// catalogue; the cards are rebuilt from `itemTemplate` every time the page is shown, so
// a win shows up on the next visit, and refilled when the language changes.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/NodeTemplate.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "ui/UIPanel.h"
#include "ui/menu/CollectionItem.h"

#include <string>
#include <vector>

namespace UI::Panels {

class InventoryPanel : public UIPanel {
public:
    Platform::NodeTemplate* itemTemplate = nullptr;  // a card, with a CollectionItem on its root; none
    Platform::Ref<Platform::UiRect> content;         // where the cards go (a grid); none
    Platform::Ref<Platform::TextLabel> countText;    // "3 / 10"; none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    const std::vector<Platform::Ref<CollectionItem>>& Items() const { return _items; }

protected:
    void OnShowPanel() override;

private:
    void Rebuild();
    void OnLanguageChanged(const std::string& language);

    std::vector<Platform::Ref<CollectionItem>> _items;
};
SR_DECLARE_COMPONENT(InventoryPanel);

}  // namespace UI::Panels
