#include "platform/ui/Mask.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflection.h"

namespace Platform {

SR_REGISTER_COMPONENT(Mask);

void Mask::Reflect(FieldVisitor& v) {
    v("showMaskGraphic", showMaskGraphic);
}

}  // namespace Platform
