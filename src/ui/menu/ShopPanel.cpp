/*
 * Builds one card per catalog style and turns presses into purchases or a change of shoe. The
 * cards in _items stand in catalog order, and the index given to each button leads Press to the
 * style. Ownership and selection are not kept here: Press goes through Shop::Buy and
 * ShoeStyleSave, and Refresh reads them back to redraw the cards.
 */
#include "ui/menu/ShopPanel.h"

#include "economy/ShoeStyleSave.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/services/Services.h"
#include "ui/ExtensionMethod.h"

namespace UI::Panels {

using Casual::Scripts::ShoeStyleSave;
using Casual::Scripts::Shop;

void ShopPanel::Reflect(Platform::FieldVisitor& v) {
    UIPanel::Reflect(v);
    v("catalog", catalog);
    v("itemTemplate", itemTemplate);
    v("content", content);
    v("goldCounter", goldCounter);
    v("message", message);
    v("messageText", messageText);
}

void ShopPanel::Awake() {
    Platform::ReportUnsetFields(*this, {{"catalog", catalog != nullptr},
                                        {"itemTemplate", itemTemplate != nullptr},
                                        {"content", static_cast<bool>(content)},
                                        {"goldCounter", static_cast<bool>(goldCounter)}});
    HideMessage();
    Platform::Services::Localization().LanguageChanged.Subscribe(this, &ShopPanel::OnLanguageChanged);
    if (!catalog || !itemTemplate || !content) return;
    for (size_t i = 0; i < catalog->styles.size(); ++i) {
        Platform::SceneNode* card = Platform::Instantiate(*itemTemplate, &content->Node());
        ShopItem* item = card ? card->GetComponent<ShopItem>() : nullptr;
        if (!item) {
            // All cards come from the same template, so the first one without a ShopItem ends the
            // loop. Stopping rather than skipping also keeps _items[i] matched to styles[i].
            Platform::ErrorOn(*this, "itemTemplate has no ShopItem on its root");
            if (card) Platform::Destroy(card);
            return;
        }
        card->SetName("Style_" + catalog->styles[i].id);
        if (item->button) {
            item->button->onClick.Subscribe(this, [this, i] { Press(i); });
            ExtensionMethod::PlayButtonClickSound(item->button.Get());
        }
        _items.emplace_back(item);
    }
    Refresh();
}

void ShopPanel::OnDestroy() {
    // Neither the pending hide nor a language change may call into a page that is gone.
    _hideMessage.Kill();
    Platform::Services::Localization().LanguageChanged.Unsubscribe(this, &ShopPanel::OnLanguageChanged);
}

void ShopPanel::OnLanguageChanged(const std::string&) {
    Refresh();
}

void ShopPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    HideMessage();
    Refresh();
}

Shop::Result ShopPanel::Press(size_t index) {
    if (!catalog || index >= catalog->styles.size()) {
        Platform::ErrorOn(*this, "no style " + std::to_string(index) + " to sell; nothing is bought");
        return Shop::Result::NoSuchStyle;
    }
    const Casual::Scripts::ShoeStyle& style = catalog->styles[index];
    // Owned cards take this path too: AlreadyOwned is handled like Bought, so one press handler
    // both sells and wears.
    const Shop::Result result = Shop::Buy(*catalog, style, goldCounter.Get());
    switch (result) {
        case Shop::Result::Bought:
        case Shop::Result::AlreadyOwned:
            ShoeStyleSave::SetSelected(style.id);
            break;
        case Shop::Result::NotEnoughGold:
            ShowMessage("Not enough gold");
            break;
        case Shop::Result::NoGoldCounter:
        case Shop::Result::NoSuchStyle:
            ShowMessage("The shop is closed right now");
            break;
    }
    // After the selection is stored, since a press can change two cards: with style 0 worn, buying
    // style 2 makes 2 Worn and turns 0 back to Owned.
    Refresh();
    return result;
}

void ShopPanel::Refresh() {
    if (!catalog) return;
    const Casual::Scripts::ShoeStyle* worn = ShoeStyleSave::Selected(*catalog);
    // Both limits count: there are fewer cards than styles if Awake stopped early.
    for (size_t i = 0; i < _items.size() && i < catalog->styles.size(); ++i) {
        ShopItem* item = _items[i].Get();
        if (!item) continue;
        const Casual::Scripts::ShoeStyle& style = catalog->styles[i];
        // Worn is tested before owned, as a worn style can be both. Comparing addresses marks at
        // most one card, even if two styles shared an id.
        const ShopItem::State state = &style == worn                               ? ShopItem::State::Worn
                                      : ShoeStyleSave::IsOwned(*catalog, style.id) ? ShopItem::State::Owned
                                                                                   : ShopItem::State::ForSale;
        item->Show(style, state);
    }
}

void ShopPanel::ShowMessage(const char* phrase) {
    if (messageText) messageText->SetText(Platform::Services::Localization().TranslateOr(phrase));
    if (!message) return;
    message->SetActive(true);
    // Each refusal gets its full time: a second one 1.5 seconds after the first stays until 3.5,
    // where the old call would have hidden it at 2.
    _hideMessage.Kill();
    _hideMessage = Platform::DelayedCall(kMessageSeconds, [this] { HideMessage(); }).SetLink(this);
}

void ShopPanel::HideMessage() {
    _hideMessage.Kill();
    if (message) message->SetActive(false);
}

}  // namespace UI::Panels
