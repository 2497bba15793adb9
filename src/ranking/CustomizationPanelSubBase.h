#pragma once
// The base of the profile's three pages (name, flag, portrait). Only one page's content is
// shown at a time. Load fills the page from the store and puts the stored choice on the
// rows; the profile calls it at start-up, before the page was ever shown, so the player's
// row carries the stored identity from the first showing of the board. It runs once.
#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/UiRect.h"

namespace Casual::Leaderboard::Scripts {

class CustomizationPanelSubBase : public Platform::Component {
public:
    Platform::Ref<Platform::UiRect> content;  // the page's visible part; none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    void Activate();
    void DeActivate();
    void Load();
    bool IsLoaded() const { return _loaded; }

protected:
    virtual void OnLoad() = 0;

private:
    bool _loaded = false;
};

}  // namespace Casual::Leaderboard::Scripts
