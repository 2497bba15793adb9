/*
 * A tap runs SelectCountry, which shows the mark first and then hands this cell to onSelected; the
 * marks of other cells are left as they are.
 */
#include "ranking/CountryButton.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "ui/ExtensionMethod.h"

namespace Casual::Leaderboard::Scripts {

void CountryButton::Reflect(Platform::FieldVisitor& v) {
    v("selected", selected);
    v("icon", icon);
    v("button", button);
    v("index", index);
}

void CountryButton::Awake() {
    // _wired keeps a repeated Awake from subscribing twice. Without a button it stays false, so a
    // later call can still wire one.
    if (_wired || !button) return;
    _wired = true;
    button->onClick.Subscribe(this, &CountryButton::SelectCountry);
    UI::Panels::ExtensionMethod::PlayButtonClickSound(button.Get());
}

void CountryButton::SelectCountry() {
    SetActive(true);
    if (onSelected) onSelected(*this);
}

void CountryButton::SetActive(bool active) {
    if (selected) selected->SetActive(active);
}

void CountryButton::SetIcon(Platform::Sprite* sprite) {
    if (icon) icon->sprite = sprite;
}

void CountryButton::SetIndex(int newIndex) {
    index = newIndex;
}

}  // namespace Casual::Leaderboard::Scripts
