#include "platform/app/RegisterTypes.h"

#include "platform/anim/RegisterTypes.h"
#include "platform/app/UiAnimatedProperties.h"
#include "platform/app/UiOccluder.h"
#include "platform/app/WorldText.h"
#include "platform/audio/RegisterTypes.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/RegisterTypes.h"
#include "platform/ui/RegisterTypes.h"

namespace Platform {

void RegisterAppTypes() {
    RegisterPhysicsTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterAnimTypes();
    SR_REGISTER_COMPONENT(UiOccluder);
    SR_REGISTER_COMPONENT(WorldText);
    // Clips animate the UI toolkit's properties too (a fade, a slide).
    RegisterUiAnimatedProperties();
}

}  // namespace Platform
