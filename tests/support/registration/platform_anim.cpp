/*
 * Makes the animation module's types known before its tests run.
 */
#include "support/RegisterTestedTypes.h"

#include "platform/anim/RegisterTypes.h"

void TestSupport::RegisterTestedTypes() {
    Platform::RegisterAnimTypes();
}
