#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/core/ComponentRegistry.h"

namespace Platform {

SR_REGISTER_COMPONENT(VerticalLayoutGroup);

}  // namespace Platform
