#pragma once
// One cell of the profile's flag or portrait grid: a picture, a "chosen" mark and its
// place in the pool. A tap shows the mark and tells the grid.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

#include <cstdint>
#include <functional>

namespace Casual::Leaderboard::Scripts {

class CountryButton : public Platform::Component {
public:
    std::function<void(CountryButton&)> onSelected;
    Platform::Ref<Platform::SceneNode> selected;  // the "chosen" mark; none
    Platform::Ref<Platform::UiImage> icon;        // the picture; none
    Platform::Ref<Platform::Button> button;       // taps choose the cell; none
    int32_t index = 0;                            // the place in its pool; 0

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    void SelectCountry();
    // Shows or hides the mark only.
    void SetActive(bool active);
    void SetIcon(Platform::Sprite* sprite);
    void SetIndex(int newIndex);
    Platform::Sprite* Sprite() const { return icon ? icon->sprite : nullptr; }

private:
    bool _wired = false;
};
SR_DECLARE_COMPONENT(CountryButton);

}  // namespace Casual::Leaderboard::Scripts
