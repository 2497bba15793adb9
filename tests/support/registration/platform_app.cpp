/*
 * Routes the shared test main to the platform app module's types.
 */
#include "support/RegisterTestedTypes.h"

#include "platform/app/RegisterTypes.h"

void TestSupport::RegisterTestedTypes() {
    Platform::RegisterAppTypes();
}
