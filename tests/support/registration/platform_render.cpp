/*
 * Connects the shared test main to the render module's type registration.
 */
#include "support/RegisterTestedTypes.h"

#include "platform/render/RegisterTypes.h"

void TestSupport::RegisterTestedTypes() {
    Platform::RegisterRenderTypes();
}
