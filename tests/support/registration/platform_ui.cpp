/*
 * Brings in the UI module's types ahead of its tests.
 */
#include "support/RegisterTestedTypes.h"

#include "platform/ui/RegisterTypes.h"

void TestSupport::RegisterTestedTypes() {
    Platform::RegisterUiTypes();
}
