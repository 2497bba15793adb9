/*
 * Passes the mask's one field to a visitor by name.
 */
#include "platform/ui/Mask.h"

#include "platform/core/Reflection.h"

namespace Platform {

void Mask::Reflect(FieldVisitor& v) {
    v("showMaskGraphic", showMaskGraphic);
}

}  // namespace Platform
