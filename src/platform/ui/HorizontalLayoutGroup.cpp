#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/core/ComponentRegistry.h"

namespace Platform {

SR_REGISTER_COMPONENT(HorizontalLayoutGroup);

}  // namespace Platform
