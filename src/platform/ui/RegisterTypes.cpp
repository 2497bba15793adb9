/*
 * Registers the UI component types and the font asset type in a single call, with the render types
 * registered before them.
 */
#include "platform/ui/RegisterTypes.h"

#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/RegisterTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Platform {

void RegisterUiTypes() {
    // Comes first, so the render types are already registered when the UI types follow.
    RegisterRenderTypes();
    // A component type needs its own line here as well as its header above; the list is
    // alphabetical. LayoutGroup and LinearLayoutGroup have no line because they are bases, and the
    // concrete groups built on them are registered instead.
    SR_REGISTER_COMPONENT(Button);
    SR_REGISTER_COMPONENT(Canvas);
    SR_REGISTER_COMPONENT(ContentSizeFitter);
    SR_REGISTER_COMPONENT(Dropdown);
    SR_REGISTER_COMPONENT(FadeGroup);
    SR_REGISTER_COMPONENT(GridLayoutGroup);
    SR_REGISTER_COMPONENT(HorizontalLayoutGroup);
    SR_REGISTER_COMPONENT(LayoutElement);
    SR_REGISTER_COMPONENT(Mask);
    SR_REGISTER_COMPONENT(ScrollView);
    SR_REGISTER_COMPONENT(Slider);
    SR_REGISTER_COMPONENT(TextInput);
    SR_REGISTER_COMPONENT(TextLabel);
    SR_REGISTER_COMPONENT(Toggle);
    SR_REGISTER_COMPONENT(UiImage);
    SR_REGISTER_COMPONENT(UiRect);
    SR_REGISTER_COMPONENT(VerticalLayoutGroup);
    // Font is an asset, not a component, so it goes through the asset macro.
    SR_REGISTER_ASSET(Font);
}

}  // namespace Platform
