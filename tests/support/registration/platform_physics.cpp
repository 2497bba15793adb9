/*
 * Lets the physics tests start with that module's types registered.
 */
#include "support/RegisterTestedTypes.h"

#include "platform/physics/RegisterTypes.h"

void TestSupport::RegisterTestedTypes() {
    Platform::RegisterPhysicsTypes();
}
