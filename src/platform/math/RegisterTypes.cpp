/*
 * Registers SplinePath as a component when RegisterMathTypes is called.
 */
#include "platform/math/RegisterTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/math/SplinePath.h"

namespace Platform {

void RegisterMathTypes() {
    SR_REGISTER_COMPONENT(SplinePath);
}

}  // namespace Platform
