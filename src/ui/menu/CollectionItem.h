#pragma once
// One level's target shoe on the inventory page: the picture and the best match for a won
// level, a dark silhouette and a question mark for one still to win.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflection.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

namespace Platform {
class Sprite;
}

namespace UI::Panels {

class CollectionItem : public Platform::Component {
public:
    Platform::Ref<Platform::UiImage> picture;      // the target shoe; none
    Platform::Ref<Platform::TextLabel> levelText;  // "Level 3"; none
    Platform::Ref<Platform::TextLabel> matchText;  // "Best 75%", or "?"; none

    void Reflect(Platform::FieldVisitor& v) override;

    void Show(int levelNumber, Platform::Sprite* target, bool won, int bestMatch);
    bool ShowsWon() const { return _won; }

private:
    bool _won = false;
};
SR_DECLARE_COMPONENT(CollectionItem);

}  // namespace UI::Panels
