/*
 * Fills one collection card from the values passed to Show; it looks nothing up itself except the
 * translated words, so a language change needs another Show.
 */
#include "ui/menu/CollectionItem.h"

#include "platform/services/Services.h"

#include <string>

namespace UI::Panels {

namespace {
// A shoe still to win shows only its outline: a tint of black flattens every colour.
constexpr Platform::ColorRGBA kSilhouette{0, 0, 0, 0.55f};
// The tint multiplies the picture's colours, so white leaves them as they are.
constexpr Platform::ColorRGBA kShown{1, 1, 1, 1};
}  // namespace

void CollectionItem::Reflect(Platform::FieldVisitor& v) {
    v("picture", picture);
    v("levelText", levelText);
    v("matchText", matchText);
}

void CollectionItem::Show(int levelNumber, Platform::Sprite* target, bool won, int bestMatch) {
    _won = won;
    const auto& localization = Platform::Services::Localization();
    if (picture) {
        picture->sprite = target;
        picture->color = won ? kShown : kSilhouette;
    }
    if (levelText) levelText->SetText(localization.TranslateOr("Level") + " " + std::to_string(levelNumber));
    // bestMatch is used for a won level only; otherwise the text is "?" whatever was passed.
    if (matchText)
        matchText->SetText(won ? localization.TranslateOr("Best") + " " + std::to_string(bestMatch) + "%"
                               : "?");
}

}  // namespace UI::Panels
